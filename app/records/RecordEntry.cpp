/*
 * Makes the object names of a side's controls and puts together a side's RecordWindow::Area from
 * the virtual methods each record kind implements.
 */
#include "RecordEntry.h"

QString EntrySide::name(const char* kind, int element) const
{
    // With suffix "Add", name("txt", 2) gives "txtAdd[2]", and a negative element adds no
    // brackets.
    QString text = QLatin1String(kind) + suffix;
    if (element >= 0)
        text += QStringLiteral("[%1]").arg(element);
    return text;
}

RecordEntry::~RecordEntry() = default;

RecordWindow::Area RecordEntry::area(bool add, QAbstractButton* cmdClear, QWidget* clearFocus,
                                     QWidget* anotherFocus) const
{
    RecordWindow::Area area;
    area.clears = clears(add);
    area.checks = checks(add);
    area.elements = elements();
    area.keyElement = keyElement();
    // The lambda captures this, so the area must not outlive the entry.
    area.completeArray = [this](QStringList& strText) { completeArray(strText); };
    area.clearFocus = clearFocus;
    area.anotherFocus = anotherFocus;
    area.cmdClear = cmdClear;
    return area;
}
