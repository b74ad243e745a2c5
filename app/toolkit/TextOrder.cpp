#include "TextOrder.h"

#include <QHash>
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
    // Each distinct text is turned into its key once and the keys sorted once; a row then
    // carries each level's rank (texts that compare equal share one), so sorting the rows
    // compares whole numbers. Lists repeat texts a great deal (names, kinds, places).
    QHash<QString, int> distinct;
    std::vector<QString> texts;
    std::vector<int> textOfRow(size_t(rowCount) * size_t(levels));
    for (int r = 0; r < rowCount; ++r) {
        for (int level = 0; level < levels; ++level) {
            const QString text = textOf(r, level);
            auto found = distinct.constFind(text);
            if (found == distinct.constEnd()) {
                found = distinct.insert(text, int(texts.size()));
                texts.push_back(text);
            }
            textOfRow[size_t(r) * size_t(levels) + size_t(level)] = *found;
        }
    }
    distinct = {};
    // Each text is let go once it has its key: a long list never holds both for every row.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (QString& text : texts) {
        keys.push_back(sortKey(text));
        text = QString();
    }
    std::vector<int> byKey(texts.size());
    for (size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = int(i);
    std::sort(byKey.begin(), byKey.end(), [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<int> rank(texts.size());
    int ranks = 0;
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && keys[size_t(byKey[i - 1])].compare(keys[size_t(byKey[i])]) != 0)
            ++ranks;
        rank[size_t(byKey[i])] = ranks;
    }
    ++ranks;
    for (int& text : textOfRow)
        text = order == Qt::AscendingOrder ? rank[size_t(text)] : ranks - 1 - rank[size_t(text)];

    // The rows by their ranks, the last level first: each pass a counting sort, which keeps the
    // order of the pass before among equal ranks, so rows equal at every level stay in their
    // first order.
    for (int r = 0; r < rowCount; ++r)
        rows.push_back(r);
    std::vector<int> passed(rows.size());
    std::vector<int> start(size_t(ranks) + 1);
    const size_t stride = size_t(levels);
    for (size_t level = stride; level-- > 0;) {
        std::fill(start.begin(), start.end(), 0);
        for (const int row : rows)
            ++start[size_t(textOfRow[size_t(row) * stride + level]) + 1];
        for (size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (const int row : rows)
            passed[size_t(start[size_t(textOfRow[size_t(row) * stride + level])]++)] = row;
        rows.swap(passed);
    }
    return rows;
}

} // namespace TextOrder
