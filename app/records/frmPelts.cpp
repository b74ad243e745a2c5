#include "frmPelts.h"

frmPelts::frmPelts(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPelts"));
}
