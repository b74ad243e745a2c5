/*
 * Holds the rows of a record list as a copy of the record set plus m_order, which maps each list
 * row to its record-set row. fill resolves each column's field index once, and value and text read
 * cells only when the view asks for them. Sorting only rearranges m_order. sortOnce also moves the
 * persistent indexes, such as the selection, to wherever their records went, finding each record
 * again by its key. keepSortedBy makes every later fill sort ascending by that column.
 */
#include "RecordModel.h"

#include "NumberText.h"
#include "Recordset.h"
#include "TextOrder.h"

#include <QHash>

RecordModel::RecordModel(QString keyField, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_keyField(std::move(keyField)), m_columns(std::move(columns))
{
}

void RecordModel::fill(const Recordset* records)
{
    beginResetModel();
    m_records = Recordset();
    m_order.clear();
    // Every column starts without a field, so a null or closed record set leaves no rows and empty
    // cells.
    m_fieldIndex.assign(size_t(m_columns.size()), -1);
    m_keyIndex = -1;
    if (records && records->IsOpen()) {
        m_keyIndex = records->fieldIndex(m_keyField);
        for (int c = 0; c < m_columns.size(); ++c)
            m_fieldIndex[size_t(c)] = records->fieldIndex(m_columns.at(c).field);
        m_records = *records;
        // Rows start in the record set's order: three records give 0, 1, 2.
        m_order.resize(size_t(m_records.RecordCount()));
        for (size_t r = 0; r < m_order.size(); ++r)
            m_order[r] = int(r);
    }
    // The kept sort runs on every fill, including an empty one.
    if (m_keptColumn >= 0)
        sortRows(m_keptColumn, Qt::AscendingOrder);
    endResetModel();
}

void RecordModel::clear()
{
    fill(nullptr);
}

void RecordModel::sortOnce(int column, Qt::SortOrder order)
{
    // An out-of-range column changes nothing and sends no layout signals.
    if (column < 0 || column >= m_columns.size())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index is noted by its record's key before the order changes.
    const QModelIndexList before = persistentIndexList();
    std::vector<QString> keys;
    keys.reserve(before.size());
    for (const QModelIndex& index : before)
        keys.push_back(key(index.row()));
    sortRows(column, order);
    QModelIndexList after;
    after.reserve(before.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const int row = rowOfKey(keys[i]);
        // A key no longer found gives an invalid index, and where keys repeat the first matching
        // row wins.
        after.append(row < 0 ? QModelIndex() : index(row, before.at(qsizetype(i)).column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RecordModel::sortRows(int column, Qt::SortOrder order)
{
    // By the text the list shows, in the order a reader expects: letter case ignored, accents
    // beside their letters, and text order for numbers (BN-10 sorts before BN-2). Stored texts
    // are the text shown; each distinct one is found where it lies in the record set and made
    // into a string once. Other values go by the text made for them.
    const int field = column >= 0 && size_t(column) < m_fieldIndex.size() ? m_fieldIndex[size_t(column)] : -1;
    std::vector<int> textOfRow(m_order.size());
    std::vector<QString> texts;
    // Stored and shown texts are made unique in separate tables but share one texts vector, so
    // each row holds a single index into it.
    QHash<QByteArrayView, int> stored;
    QHash<QString, int> shown;
    for (size_t r = 0; r < m_order.size(); ++r) {
        QUtf8StringView utf8;
        // Where storedText gives the stored UTF-8 bytes, equal bytes are matched without making a
        // string for every row.
        if (field >= 0 && m_records.storedText(m_order[r], field, &utf8)) {
            const QByteArrayView bytes(utf8.data(), utf8.size());
            auto found = stored.constFind(bytes);
            if (found == stored.constEnd()) {
                found = stored.insert(bytes, int(texts.size()));
                texts.push_back(utf8.toString());
            }
            textOfRow[r] = *found;
            continue;
        }
        // Row r here is a list row, which text maps through m_order just as the stored case does.
        const QString shownText = text(int(r), column);
        auto found = shown.constFind(shownText);
        if (found == shown.constEnd()) {
            found = shown.insert(shownText, int(texts.size()));
            texts.push_back(shownText);
        }
        textOfRow[r] = *found;
    }
    const std::vector<int> rows = TextOrder::sortedRowsByText(std::move(textOfRow), 1, std::move(texts), order);
    std::vector<int> sorted;
    sorted.reserve(m_order.size());
    // rows are positions in the old order; with m_order {2, 0, 1} and rows {1, 2, 0}, the new
    // order is {0, 1, 2}.
    for (const int row : rows)
        sorted.push_back(m_order[size_t(row)]);
    m_order = std::move(sorted);
}

QString RecordModel::key(int row) const
{
    if (row < 0 || size_t(row) >= m_order.size() || m_keyIndex < 0)
        return QString();
    // The key is the shown text of the key field, or empty for a row out of range or when the set
    // has no key field.
    return NumberText::cellText(m_records.value(m_order[size_t(row)], m_keyIndex));
}

QVariant RecordModel::value(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_order.size() || column < 0 || size_t(column) >= m_fieldIndex.size())
        return QVariant();
    const int field = m_fieldIndex[size_t(column)];
    return field < 0 ? QVariant() : m_records.value(m_order[size_t(row)], field);
}

QString RecordModel::text(int row, int column) const
{
    return NumberText::cellText(value(row, column));
}

int RecordModel::rowOfKey(const QString& wanted) const
{
    // Stored texts are compared where they lie; only then other keys by the text the list shows.
    for (size_t r = 0; r < m_order.size(); ++r) {
        // A first pass compares each record's stored key text with the wanted key.
        if (m_records.textEquals(m_order[r], m_keyIndex, wanted))
            return int(r);
    }
    // A second pass, for keys that are not stored text, compares the text key() makes.
    for (size_t r = 0; r < m_order.size(); ++r) {
        if (key(int(r)) == wanted)
            return int(r);
    }
    return -1;
}

int RecordModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_order.size());
}

int RecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The column's alignment, always vertically centred.
        return QVariant::fromValue(m_columns.at(index.column()).alignment | Qt::AlignVCenter);
    // UserRole gives the raw record value, not the shown text.
    case Qt::UserRole:
        return value(index.row(), index.column());
    default:
        return QVariant();
    }
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers within the columns have data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(section).alignment | Qt::AlignVCenter);
    return QVariant();
}
