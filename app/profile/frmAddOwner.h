#pragma once

#include <QWidget>

class frmAddOwner : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddOwner(QWidget* parent = nullptr);
};
