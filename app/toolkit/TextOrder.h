#pragma once

#include <QCollator>
#include <QString>

#include <functional>
#include <vector>

// The one order in which the lists and the reports put text: the order of the user's language,
// letter case ignored, accented letters beside their base letter, digits before letters, and
// digits compared one by one as characters (BN-10 before BN-2). Under the C or POSIX locale,
// which names no language, the language-neutral Unicode order is used, never the byte order.
namespace TextOrder {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare(const QString& a, const QString& b);

// A key that compares as `text` does; made once per row, it keeps sorting a long list quick.
QCollatorSortKey sortKey(const QString& text);

// The positions 0 to rowCount - 1 in the order of their texts; `textOf(row, level)` gives each
// row's texts for levels 0 to levels - 1, the most significant first. The sort is stable: rows
// whose texts all compare equal keep their order.
std::vector<int> sortedRows(int rowCount, int levels, const std::function<QString(int row, int level)>& textOf,
                            Qt::SortOrder order = Qt::AscendingOrder);

// The same for texts already gathered: `textOfRow[row * levels + level]` is the place of that
// row's text in `texts` (a text may stand there more than once).
std::vector<int> sortedRowsByText(std::vector<int> textOfRow, int levels, std::vector<QString> texts,
                                  Qt::SortOrder order = Qt::AscendingOrder);

} // namespace TextOrder
