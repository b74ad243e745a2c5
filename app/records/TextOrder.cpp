#include "TextOrder.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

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
    std::vector<int> rows(size_t(std::max(rowCount, 0)));
    std::iota(rows.begin(), rows.end(), 0);
    if (rowCount < 2 || levels < 1)
        return rows;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(rowCount) * size_t(levels));
    for (int r = 0; r < rowCount; ++r) {
        for (int level = 0; level < levels; ++level)
            keys.push_back(sortKey(textOf(r, level)));
    }
    const auto keyOf = [&](int row, int level) -> const QCollatorSortKey& {
        return keys[size_t(row) * size_t(levels) + size_t(level)];
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (int level = 0; level < levels; ++level) {
            const int c = keyOf(a, level).compare(keyOf(b, level));
            if (c != 0)
                return order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });
    return rows;
}

} // namespace TextOrder
