#include "frmTrap.h"

frmTrap::frmTrap(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrap"));
}
