#pragma once

#include <QWidget>

class frmEditCatch : public QWidget
{
    Q_OBJECT

public:
    explicit frmEditCatch(QWidget* parent = nullptr);
};
