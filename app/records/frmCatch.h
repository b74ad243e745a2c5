#pragma once

#include <QWidget>

class frmCatch : public QWidget
{
    Q_OBJECT

public:
    explicit frmCatch(QWidget* parent = nullptr);
};
