#pragma once

#include <QWidget>

class frmTrap : public QWidget
{
    Q_OBJECT

public:
    explicit frmTrap(QWidget* parent = nullptr);
};
