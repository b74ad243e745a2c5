#include "Recordset.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>
#include <deque>
#include <limits>
#include <vector>

namespace {

enum Tag : quint8 { Null, Integer, Real, Text, DateTime, Other };
constexpr quint8 kUnset = 0xff;
constexpr qint64 kNullSlot = std::numeric_limits<qint64>::min();

constexpr int kSecondsPerDay = 86400;
// Texts sit in blocks of at most 1 MiB; a text slot holds its block, its offset in the block and
// its length (20 bits each for the last two). Longer texts are kept whole among the other values.
constexpr int kOffsetBits = 20;
constexpr qsizetype kLargestBlock = qsizetype(1) << kOffsetBits;
constexpr qsizetype kFirstBlock = 4096;
constexpr qsizetype kLongestText = kLargestBlock / 4;

} // namespace

struct Recordset::Store
{
    // In blocks rather than one array each: a long read grows without copying what it has
    // already read, so it never holds a column twice.
    //
    // A column whose values are all of one kind keeps no tags: `uniform` says the kind. Empty
    // values among texts, dates and other values (whose slots are never negative) are kept as
    // kNullSlot without tags either; the tags are written out when a column stops being uniform.
    struct Column
    {
        std::deque<quint8> tags;
        std::deque<qint64> slots;
        quint8 uniform = kUnset;

        quint8 tagAt(size_t row) const
        {
            if (!tags.empty())
                return tags[row];
            if (uniform == Integer || uniform == Real)
                return uniform;
            return slots[row] == kNullSlot ? quint8(Null) : uniform;
        }

        void push(quint8 tag, qint64 slot)
        {
            // The usual case, kept small enough to be inlined: one more value of the column's kind
            // (`uniform` is never Null, and a slot of a text, date or other value is never kNullSlot).
            if (tag == uniform && tags.empty()) {
                slots.push_back(slot);
                return;
            }
            pushAny(tag, slot);
        }

        Q_NEVER_INLINE void pushAny(quint8 tag, qint64 slot)
        {
            if (tags.empty()) {
                if (tag == uniform && (slot != kNullSlot || uniform == Integer || uniform == Real)) {
                    slots.push_back(slot);
                    return;
                }
                const bool nullsMarked = uniform != Integer && uniform != Real;
                if (tag == Null && nullsMarked) {
                    slots.push_back(kNullSlot);
                    return;
                }
                if (uniform == kUnset && (slots.empty() || (tag != Integer && tag != Real && slot != kNullSlot))) {
                    uniform = tag;
                    slots.push_back(slot);
                    return;
                }
                tags.resize(slots.size());
                for (size_t row = 0; row < slots.size(); ++row)
                    tags[row] = nullsMarked && slots[row] == kNullSlot ? quint8(Null) : uniform;
            }
            tags.push_back(tag);
            slots.push_back(slot);
        }
    };
    std::vector<Column> columns;
    std::vector<QByteArray> blocks; // UTF-8 texts
    // The block being filled: its bytes, size, bytes used and its number as a slot's top bits.
    char* block = nullptr;
    qsizetype blockSize = 0;
    qsizetype blockUsed = 0;
    quint64 blockBits = 0;
    std::vector<QVariant> others;
    int rows = 0;

    const char* textAt(qint64 slot, qsizetype* length) const
    {
        const quint64 bits = quint64(slot);
        *length = qsizetype(bits & (kLargestBlock - 1));
        const qsizetype offset = qsizetype((bits >> kOffsetBits) & (kLargestBlock - 1));
        return blocks[size_t(bits >> (2 * kOffsetBits))].constData() + offset;
    }

    qint64 storeText(const char* utf8, qsizetype length)
    {
        if (block == nullptr || blockSize - blockUsed < length) {
            const qsizetype size = qMin(kLargestBlock, qMax(qMax(kFirstBlock, blockSize * 2), length));
            blocks.emplace_back(size, Qt::Uninitialized);
            block = blocks.back().data();
            blockSize = size;
            blockUsed = 0;
            blockBits = quint64(blocks.size() - 1) << (2 * kOffsetBits);
        }
        if (length > 0)
            std::memcpy(block + blockUsed, utf8, size_t(length));
        const qint64 slot = qint64(blockBits | (quint64(blockUsed) << kOffsetBits) | quint64(length));
        blockUsed += length;
        return slot;
    }
};

Recordset::Recordset(QStringList columns) : m_columns(std::move(columns)), m_store(std::make_shared<Store>())
{
    m_store->columns.resize(size_t(m_columns.size()));
}

Recordset::Recordset(QStringList columns, QList<QVariantList> rows) : Recordset(std::move(columns))
{
    for (const QVariantList& row : rows) {
        for (int i = 0; i < m_columns.size(); ++i)
            appendValue(row.value(i));
        endRow();
    }
}

Recordset::~Recordset() = default;

Recordset::Recordset(const Recordset& other)
    : m_columns(other.m_columns), m_store(other.m_store), m_fillColumn(other.m_fillColumn),
      m_position(other.m_position), m_open(other.m_open)
{
    other.m_fill = nullptr;
}

Recordset& Recordset::operator=(const Recordset& other)
{
    if (this == &other)
        return *this;
    m_columns = other.m_columns;
    m_store = other.m_store;
    m_fill = nullptr;
    other.m_fill = nullptr;
    m_fillColumn = other.m_fillColumn;
    m_position = other.m_position;
    m_open = other.m_open;
    return *this;
}

int Recordset::RecordCount() const
{
    return m_open && m_store ? m_store->rows : 0;
}

void Recordset::MoveFirst()
{
    m_position = 0;
}

void Recordset::MoveNext()
{
    if (m_position < RecordCount())
        ++m_position;
}

bool Recordset::IsBOF() const
{
    return RecordCount() == 0 || m_position < 0;
}

bool Recordset::IsEOF() const
{
    return RecordCount() == 0 || m_position >= RecordCount();
}

QVariant Recordset::Fields(const QString& name) const
{
    if (IsBOF() || IsEOF())
        return {};
    return value(m_position, fieldIndex(name));
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariantList Recordset::rowAt(int row) const
{
    QVariantList values;
    values.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        values.append(value(row, i));
    return values;
}

QVariant Recordset::value(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= m_columns.size())
        return {};
    const Store::Column& column = m_store->columns[size_t(field)];
    if (size_t(row) >= column.slots.size())
        return {};
    const qint64 slot = column.slots[size_t(row)];
    switch (column.tagAt(size_t(row))) {
    case Integer:
        return qlonglong(slot);
    case Real: {
        double number;
        std::memcpy(&number, &slot, sizeof number);
        return number;
    }
    case Text: {
        qsizetype length = 0;
        const char* text = m_store->textAt(slot, &length);
        return QString::fromUtf8(text, length);
    }
    case DateTime:
        return QDateTime(QDate::fromJulianDay(slot / kSecondsPerDay),
                         QTime::fromMSecsSinceStartOfDay(int(slot % kSecondsPerDay) * 1000));
    case Other:
        return m_store->others[size_t(slot)];
    default:
        return {};
    }
}

bool Recordset::isNull(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= m_columns.size())
        return true;
    const Store::Column& column = m_store->columns[size_t(field)];
    if (size_t(row) >= column.slots.size())
        return true;
    const quint8 tag = column.tagAt(size_t(row));
    return tag == Null || (tag == Other && m_store->others[size_t(column.slots[size_t(row)])].isNull());
}

bool Recordset::textEquals(int row, int field, const QString& text) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= m_columns.size())
        return false;
    const Store::Column& column = m_store->columns[size_t(field)];
    if (size_t(row) >= column.slots.size())
        return false;
    const qint64 slot = column.slots[size_t(row)];
    switch (column.tagAt(size_t(row))) {
    case Text: {
        qsizetype length = 0;
        const char* stored = m_store->textAt(slot, &length);
        return QAnyStringView::equal(QUtf8StringView(stored, length), text);
    }
    case Other: {
        const QVariant& other = m_store->others[size_t(slot)];
        return other.typeId() == QMetaType::QString && other.toString() == text;
    }
    default:
        return false;
    }
}

void Recordset::Close()
{
    m_open = false;
    m_fill = nullptr;
    m_store.reset();
    m_position = 0;
}

Recordset::Store& Recordset::store()
{
    if (m_fill)
        return *m_fill;
    if (!m_store)
        m_store = std::make_shared<Store>();
    else if (m_store.use_count() > 1) {
        // Filling a shared set leaves the copies alone: the blocks they share are only read.
        m_store = std::make_shared<Store>(*m_store);
        m_store->block = nullptr;
        m_store->blockSize = 0;
        m_store->blockUsed = 0;
    }
    if (m_store->columns.size() != size_t(m_columns.size()))
        m_store->columns.resize(size_t(m_columns.size()));
    m_fill = m_store.get();
    return *m_fill;
}

namespace {

void put(Recordset::Store& store, int& fillColumn, quint8 tag, qint64 slot)
{
    if (fillColumn >= int(store.columns.size()))
        return; // more values than fields: the extra ones have no field to go to
    store.columns[size_t(fillColumn++)].push(tag, slot);
}

} // namespace

void Recordset::appendNull()
{
    put(store(), m_fillColumn, Null, 0);
}

void Recordset::appendInteger(qint64 value)
{
    put(store(), m_fillColumn, Integer, value);
}

void Recordset::appendReal(double value)
{
    qint64 slot;
    std::memcpy(&slot, &value, sizeof slot);
    put(store(), m_fillColumn, Real, slot);
}

void Recordset::appendText(const char* utf8, qsizetype length)
{
    Store& s = store();
    if (length < 0 || length > kLongestText) {
        appendValue(QString::fromUtf8(utf8, length));
        return;
    }
    put(s, m_fillColumn, Text, s.storeText(utf8, length));
}

void Recordset::appendDateTime(qint64 julianDay, int seconds)
{
    put(store(), m_fillColumn, DateTime, julianDay * kSecondsPerDay + seconds);
}

void Recordset::appendValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        appendNull();
        return;
    case QMetaType::LongLong:
        appendInteger(value.toLongLong());
        return;
    case QMetaType::Double:
        appendReal(value.toDouble());
        return;
    case QMetaType::QString: {
        const QString text = value.toString();
        // A text whose UTF-8 form would not give it back (a lone surrogate) is kept as it is.
        if (!text.isNull() && text.size() <= kLongestText / 3 && text.isValidUtf16()) {
            const QByteArray utf8 = text.toUtf8();
            appendText(utf8.constData(), utf8.size());
            return;
        }
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        const qint64 day = date.date().toJulianDay();
        if (date.timeSpec() == Qt::LocalTime && date.time().msec() == 0 && day > 0 && date.date().year() <= 9999) {
            appendDateTime(day, date.time().msecsSinceStartOfDay() / 1000);
            return;
        }
        break;
    }
    default:
        break;
    }
    Store& s = store();
    s.others.push_back(value);
    put(s, m_fillColumn, Other, qint64(s.others.size() - 1));
}

void Recordset::endRow()
{
    Store& s = store();
    while (m_fillColumn < m_columns.size())
        put(s, m_fillColumn, Null, 0);
    m_fillColumn = 0;
    ++s.rows;
}
