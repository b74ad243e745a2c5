#pragma once

#include <QWidget>

class frmEditOwner : public QWidget
{
    Q_OBJECT

public:
    explicit frmEditOwner(QWidget* parent = nullptr);
};
