#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The pick lists the record windows share. Every copy of a list has the same entries in the
// same order; no combo box sorts its list.
namespace PickLists {

const QStringList& trapTypes();
const QStringList& trapBrands();
const QStringList& trapSizes();
const QStringList& animals();
const QStringList& peltGrades();

// The text an add-area combo box shows until its first Clear; it counts as not chosen.
inline QString placeholder()
{
    return QStringLiteral("Select");
}

// An editable drop-down list over `entries`: the user may pick an entry or type any text,
// which is kept exactly as typed (no completion, nothing inserted into the list).
QComboBox* makeCombo(const QStringList& entries, const QString& objectName, QWidget* parent,
                     const QString& initialText = QString());

} // namespace PickLists
