#include "frmEditOwner.h"

frmEditOwner::frmEditOwner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEditOwner"));
}
