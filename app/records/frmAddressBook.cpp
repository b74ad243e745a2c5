#include "frmAddressBook.h"

frmAddressBook::frmAddressBook(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAddressBook"));
}
