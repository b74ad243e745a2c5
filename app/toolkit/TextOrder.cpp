#include "TextOrder.h"

#include <QLocale>

#include <algorithm>

namespace TextOrder {

namespace {

// The collation locale the user chose. The C locale's own collation is the byte order, so it
// gives way to English, whose collation is the Unicode root order without changes.
QLocale collationLocale()
{
    const QLocale chosen = QLocale::system().collation();
    if (chosen.language() == QLocale::C || chosen.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return chosen;
}

const QCollator& collator()
{
    static const QCollator instance = [] {
        QCollator c(collationLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        // Settle the collator now, so later calls only read it.
        (void)c.compare(QStringLiteral("a"), QStringLiteral("b"));
        return c;
    }();
    return instance;
}

} // namespace

int compare(const QString& a, const QString& b)
{
    return collator().compare(a, b);
}

QCollatorSortKey sortKey(const QString& text)
{
    return collator().sortKey(text);
}

std::vector<int> sortedRows(int rowCount, int levels, const std::function<QString(int row, int level)>& textOf,
                            Qt::SortOrder order)
{
    std::vector<int> rows;
    if (rowCount < 1)
        return rows;
    rows.reserve(size_t(rowCount));
    if (rowCount < 2 || levels < 1) {
        for (int r = 0; r < rowCount; ++r)
            rows.push_back(r);
        return rows;
    }
    // Each text turned into its key once; the first level's key travels with its row, so most
    // comparisons touch only neighbouring entries.
    struct Entry
    {
        QCollatorSortKey key;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(rowCount));
    std::vector<QCollatorSortKey> further; // levels 1 .. levels - 1, row by row
    further.reserve(size_t(rowCount) * size_t(levels - 1));
    for (int r = 0; r < rowCount; ++r) {
        entries.push_back({sortKey(textOf(r, 0)), r});
        for (int level = 1; level < levels; ++level)
            further.push_back(sortKey(textOf(r, level)));
    }
    const size_t stride = size_t(levels - 1);
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        int c = a.key.compare(b.key);
        for (size_t level = 0; c == 0 && level < stride; ++level)
            c = further[size_t(a.row) * stride + level].compare(further[size_t(b.row) * stride + level]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    for (const Entry& entry : entries)
        rows.push_back(entry.row);
    return rows;
}

} // namespace TextOrder
