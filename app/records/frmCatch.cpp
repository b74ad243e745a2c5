#include "frmCatch.h"

frmCatch::frmCatch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCatch"));
}
