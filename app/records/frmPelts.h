#pragma once

#include <QWidget>

class frmPelts : public QWidget
{
    Q_OBJECT

public:
    explicit frmPelts(QWidget* parent = nullptr);
};
