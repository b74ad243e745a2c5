#include "frmEditCatch.h"

frmEditCatch::frmEditCatch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEditCatch"));
}
