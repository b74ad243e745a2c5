#include "frmAddOwner.h"

frmAddOwner::frmAddOwner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAddOwner"));
}
