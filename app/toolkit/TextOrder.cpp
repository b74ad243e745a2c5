#include "TextOrder.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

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

// Under the English order (the language-neutral one: no letters joined or moved), text of
// printable ASCII characters compares character by character by each character's place; the
// places are taken from the collator itself, letters of either case sharing one. Null where the
// chosen order is another language's.
using AsciiPlaces = std::array<quint8, 128>;

const AsciiPlaces* asciiPlaces()
{
    static const std::optional<AsciiPlaces> places = []() -> std::optional<AsciiPlaces> {
        if (collationLocale().language() != QLocale::English)
            return std::nullopt;
        std::vector<QString> characters;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            characters.emplace_back(QChar(c));
        std::stable_sort(characters.begin(), characters.end(),
                         [](const QString& a, const QString& b) { return collator().compare(a, b) < 0; });
        AsciiPlaces result{};
        quint8 place = 1;
        for (size_t i = 0; i < characters.size(); ++i) {
            if (i > 0 && collator().compare(characters[i - 1], characters[i]) != 0)
                ++place;
            result[characters[i].at(0).unicode()] = place;
        }
        return result;
    }();
    return places ? &*places : nullptr;
}

bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// The rank of each text (texts that compare equal share one) and the number of ranks.
int rankTexts(std::vector<QString>& texts, std::vector<int>& rank)
{
    rank.assign(texts.size(), 0);
    std::vector<int> byText(texts.size());
    for (size_t i = 0; i < byText.size(); ++i)
        byText[i] = int(i);
    int ranks = 0;
    const AsciiPlaces* places = asciiPlaces();
    if (places && std::all_of(texts.cbegin(), texts.cend(), isPrintableAscii)) {
        // Each text as its characters' places, compared byte by byte.
        std::vector<std::string> placed(texts.size());
        for (size_t t = 0; t < texts.size(); ++t) {
            std::string& to = placed[t];
            to.resize(size_t(texts[t].size()));
            for (qsizetype i = 0; i < texts[t].size(); ++i)
                to[size_t(i)] = char((*places)[texts[t].at(i).unicode()]);
            texts[t] = QString();
        }
        std::sort(byText.begin(), byText.end(),
                  [&placed](int a, int b) { return placed[size_t(a)] < placed[size_t(b)]; });
        for (size_t i = 0; i < byText.size(); ++i) {
            if (i > 0 && placed[size_t(byText[i - 1])] != placed[size_t(byText[i])])
                ++ranks;
            rank[size_t(byText[i])] = ranks;
        }
        return ranks + 1;
    }
    // Each text is let go once it has its key: a long list never holds both for every row.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (QString& text : texts) {
        keys.push_back(sortKey(text));
        text = QString();
    }
    std::sort(byText.begin(), byText.end(),
              [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    for (size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && keys[size_t(byText[i - 1])].compare(keys[size_t(byText[i])]) != 0)
            ++ranks;
        rank[size_t(byText[i])] = ranks;
    }
    return ranks + 1;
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
    return sortedRowsByText(std::move(textOfRow), levels, std::move(texts), order);
}

std::vector<int> sortedRowsByText(std::vector<int> textOfRow, int levels, std::vector<QString> texts,
                                  Qt::SortOrder order)
{
    std::vector<int> rows;
    if (levels < 1)
        return rows;
    const size_t rowCount = textOfRow.size() / size_t(levels);
    rows.reserve(rowCount);
    std::vector<int> rank;
    const int ranks = rankTexts(texts, rank);
    texts = {};
    for (int& text : textOfRow)
        text = order == Qt::AscendingOrder ? rank[size_t(text)] : ranks - 1 - rank[size_t(text)];

    // The rows by their ranks, the last level first: each pass a counting sort, which keeps the
    // order of the pass before among equal ranks, so rows equal at every level stay in their
    // first order.
    for (size_t r = 0; r < rowCount; ++r)
        rows.push_back(int(r));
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
