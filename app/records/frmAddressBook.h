#pragma once

#include <QWidget>

class frmAddressBook : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddressBook(QWidget* parent = nullptr);
};
