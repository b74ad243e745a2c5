#include "Recordset.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <new>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

enum Tag : quint8 { Null, Integer, Real, Text, DateTime, Other };
constexpr quint8 kUnset = 0xff;
constexpr qint64 kNullSlot = std::numeric_limits<qint64>::min();
constexpr quint32 kNarrowNull = std::numeric_limits<quint32>::max();

constexpr int kSecondsPerDay = 86400;

// Memory for one record set's values, taken in pieces from the heap (doubling from 4 KiB up to
// 1 MiB) and given back all at once when the set goes. The pages of what is taken are made
// present in one call rather than one fault each: a fault costs about twice as much a page (a
// virtual machine backs each page as it is first touched). Pages already present cost nothing
// more; a column's last piece is taken small, so little is made present that is never written.
class Arena
{
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena()
    {
        for (void* piece : m_pieces)
            std::free(piece);
    }

    void* take(size_t bytes)
    {
        bytes = (bytes + 7) & ~size_t(7);
        if (bytes > m_left)
            grow(bytes);
        void* taken = m_cursor;
        m_cursor += bytes;
        m_left -= bytes;
        if (m_cursor > m_present)
            makePresent();
        return taken;
    }

private:
    static constexpr size_t kSmallest = size_t(4) << 10;
    static constexpr size_t kLargest = size_t(1) << 20;

    void makePresent()
    {
        static const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
        const uintptr_t from = reinterpret_cast<uintptr_t>(m_present) & ~(page - 1);
        const uintptr_t to = (reinterpret_cast<uintptr_t>(m_cursor) + page - 1) & ~(page - 1);
        if (to > from)
            (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
        m_present = reinterpret_cast<char*>(to);
    }

    void grow(size_t bytes)
    {
        const size_t size = std::max(bytes, std::clamp(m_taken, kSmallest, kLargest));
        void* piece = std::malloc(size);
        if (piece == nullptr)
            throw std::bad_alloc();
        m_pieces.push_back(piece);
        m_cursor = static_cast<char*>(piece);
        m_present = m_cursor;
        m_left = size;
        m_taken += size;
    }

    std::vector<void*> m_pieces;
    char* m_present = nullptr; // the current piece's pages are present up to here
    char* m_cursor = nullptr;
    size_t m_left = 0;
    size_t m_taken = 0;
};

// Position `i` of a sequence kept in pieces that double from 2^kFirstBits values up to
// 2^kLastBits and then stay at that size: which piece, and where in it. A long read grows
// without copying what it has read, and a short one takes little.
template <int kFirstBits, int kLastBits> struct Pieces
{
    // The place of the highest set bit of i (i > 0).
    static int top(size_t i) { return int(sizeof(size_t) * 8 - 1) - __builtin_clzl(i); }

    static size_t piece(size_t i)
    {
        if (i >> kLastBits)
            return (i >> kLastBits) + size_t(kLastBits - kFirstBits);
        if (i >> kFirstBits)
            return size_t(top(i) - kFirstBits + 1);
        return 0;
    }
    static size_t offset(size_t i)
    {
        if (i >> kLastBits)
            return i & ((size_t(1) << kLastBits) - 1);
        if (i >> kFirstBits)
            return i ^ (size_t(1) << top(i));
        return i;
    }
    // The size of the piece that starts at `i`, or 0 when `i` starts none.
    static size_t startsAt(size_t i)
    {
        if (i == 0)
            return size_t(1) << kFirstBits;
        if (i >> kLastBits)
            return (i & ((size_t(1) << kLastBits) - 1)) == 0 ? size_t(1) << kLastBits : 0;
        if (i >> kFirstBits)
            return (i & (i - 1)) == 0 ? i : 0;
        return 0;
    }
};

// A column's values, appended in pieces taken from the set's arena.
template <class T> class Values
{
public:
    using Layout = Pieces<6, 11>; // 64 values first, at most 2,048 a piece

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    T operator[](size_t i) const { return m_pieces[Layout::piece(i)][Layout::offset(i)]; }

    Q_ALWAYS_INLINE void push_back(Arena& arena, T value)
    {
        if (m_next == m_end) {
            const size_t size = Layout::startsAt(m_count);
            m_next = static_cast<T*>(arena.take(size * sizeof(T)));
            m_end = m_next + size;
            m_pieces.push_back(m_next);
        }
        *m_next++ = value;
        ++m_count;
    }

private:
    std::vector<T*> m_pieces;
    size_t m_count = 0;
    T* m_next = nullptr; // where the next value goes in the last piece
    T* m_end = nullptr;
};

} // namespace

struct Recordset::Store
{
    Arena arena;

    // A column whose values are all of one kind keeps no tags: `uniform` says the kind. Empty
    // values among texts, dates and other values (whose slots are never negative) are kept as
    // kNullSlot without tags either; the tags are written out when a column stops being uniform.
    // A column of texts and empties keeps its slots in four bytes (a text's slot is its place in
    // the set's text store); any other kind widens it to eight.
    struct Column
    {
        std::deque<quint8> tags;
        Values<quint32> narrow;
        Values<qint64> wide;
        bool isWide = false;
        quint8 uniform = kUnset;
        quint8 quick = kUnset; // `uniform` while the column keeps no tags: the kind that goes the short way

        size_t size() const { return isWide ? wide.size() : narrow.size(); }

        qint64 slotAt(size_t row) const
        {
            if (isWide)
                return wide[row];
            const quint32 slot = narrow[row];
            return slot == kNarrowNull ? kNullSlot : qint64(slot);
        }

        quint8 tagAt(size_t row) const
        {
            if (!tags.empty())
                return tags[row];
            if (uniform == Integer || uniform == Real)
                return uniform;
            return slotAt(row) == kNullSlot ? quint8(Null) : uniform;
        }

        void push(Arena& arena, quint8 tag, qint64 slot)
        {
            // The usual case, kept small enough to be inlined: one more text, or one more value
            // of the column's kind (`uniform` is never Null, and a slot of a text, date or other
            // value is never kNullSlot).
            if (tag == quick) {
                if (!isWide) {
                    narrow.push_back(arena, quint32(slot));
                    return;
                }
                wide.push_back(arena, slot);
                return;
            }
            pushAny(arena, tag, slot);
        }

        Q_NEVER_INLINE void pushAny(Arena& arena, quint8 tag, qint64 slot)
        {
            if (!isWide && !(tag == Null || (tag == Text && (uniform == kUnset || uniform == Text))))
                widen(arena);
            if (tags.empty()) {
                const bool nullsMarked = uniform != Integer && uniform != Real;
                if (tag == uniform && (slot != kNullSlot || !nullsMarked)) {
                    pushSlot(arena, slot);
                    return;
                }
                if (tag == Null && nullsMarked) {
                    pushSlot(arena, kNullSlot);
                    return;
                }
                if (uniform == kUnset && (size() == 0 || (tag != Integer && tag != Real && slot != kNullSlot))) {
                    uniform = tag;
                    quick = tag;
                    pushSlot(arena, slot);
                    return;
                }
                if (!isWide)
                    widen(arena);
                quick = kUnset;
                tags.resize(size());
                for (size_t row = 0; row < size(); ++row)
                    tags[row] = nullsMarked && slotAt(row) == kNullSlot ? quint8(Null) : uniform;
            }
            tags.push_back(tag);
            pushSlot(arena, slot);
        }

        void pushSlot(Arena& arena, qint64 slot)
        {
            if (isWide)
                wide.push_back(arena, slot);
            else
                narrow.push_back(arena, slot == kNullSlot ? kNarrowNull : quint32(slot));
        }

        void widen(Arena& arena)
        {
            for (size_t row = 0; row < narrow.size(); ++row)
                wide.push_back(arena, slotAt(row));
            narrow = {};
            isWide = true;
        }
    };

    // Texts as UTF-8, each after its length (seven bits a byte, the last byte under 128), in
    // blocks that double from 4 KiB to 64 KiB; a text's slot is where its length starts, counted
    // over all blocks. A text never spans two blocks; longer ones are kept among the other values.
    using TextLayout = Pieces<12, 16>;
    static constexpr qsizetype kLongestText = (qsizetype(1) << 16) - 4;
    static constexpr quint64 kTextSpace = kNarrowNull; // slots stay below the empty mark

    std::vector<Column> columns;
    std::vector<char*> blocks; // null for a block passed over
    quint64 textEnd = 0;       // where the next text goes
    // The block that holds textEnd: its bytes, where it starts and where it ends (0: none yet;
    // never past the end of the text store).
    char* blockData = nullptr;
    quint64 blockStart = 0;
    quint64 blockEnd = 0;
    std::vector<QVariant> others;
    int rows = 0;

    const char* textAt(qint64 slot, qsizetype* length) const
    {
        const auto* at =
            reinterpret_cast<const uchar*>(blocks[TextLayout::piece(size_t(slot))] + TextLayout::offset(size_t(slot)));
        qsizetype value = 0;
        for (int shift = 0;; shift += 7) {
            const uchar byte = *at++;
            value |= qsizetype(byte & 0x7f) << shift;
            if (byte < 0x80)
                break;
        }
        *length = value;
        return reinterpret_cast<const char*>(at);
    }

    // The text's slot, or -1 when the text store is full.
    qint64 storeText(const char* utf8, qsizetype length)
    {
        uchar prefix[3];
        int prefixLength = 0;
        for (quint32 rest = quint32(length);; rest >>= 7) {
            prefix[prefixLength++] = uchar(rest & 0x7f) | (rest >= 0x80 ? 0x80 : 0);
            if (rest < 0x80)
                break;
        }
        const size_t needed = size_t(prefixLength) + size_t(length);
        if (textEnd + needed > blockEnd) {
            // The next block with room; the rest of this one is passed over.
            size_t end = size_t(textEnd);
            size_t start = 0;
            size_t stop = 0;
            for (;;) {
                start = end - TextLayout::offset(end);
                stop = start + TextLayout::startsAt(start);
                if (stop - end >= needed)
                    break;
                end = stop;
            }
            if (end + needed > kTextSpace)
                return -1;
            const size_t block = TextLayout::piece(end);
            if (block >= blocks.size())
                blocks.resize(block + 1, nullptr);
            if (blocks[block] == nullptr)
                blocks[block] = static_cast<char*>(arena.take(stop - start));
            blockData = blocks[block];
            blockStart = start;
            blockEnd = std::min<quint64>(stop, kTextSpace);
            textEnd = end;
        }
        char* at = blockData + (textEnd - blockStart);
        std::memcpy(at, prefix, size_t(prefixLength));
        if (length > 0)
            std::memcpy(at + prefixLength, utf8, size_t(length));
        const qint64 slot = qint64(textEnd);
        textEnd += needed;
        return slot;
    }

    void push(int column, quint8 tag, qint64 slot) { columns[size_t(column)].push(arena, tag, slot); }

    // A store with the same rows, for filling a set whose rows are shared with a copy.
    static std::shared_ptr<Store> copyOf(const Store& from)
    {
        auto to = std::make_shared<Store>();
        to->columns.resize(from.columns.size());
        to->others = from.others;
        for (size_t c = 0; c < from.columns.size(); ++c) {
            const Column& column = from.columns[c];
            for (size_t row = 0; row < column.size(); ++row) {
                const quint8 tag = column.tagAt(row);
                qint64 slot = column.slotAt(row);
                if (tag == Text) {
                    qsizetype length = 0;
                    const char* text = from.textAt(slot, &length);
                    slot = to->storeText(text, length);
                }
                to->push(int(c), tag, slot);
            }
        }
        to->rows = from.rows;
        return to;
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
    if (size_t(row) >= column.size())
        return {};
    const qint64 slot = column.slotAt(size_t(row));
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
    if (size_t(row) >= column.size())
        return true;
    const quint8 tag = column.tagAt(size_t(row));
    return tag == Null || (tag == Other && m_store->others[size_t(column.slotAt(size_t(row)))].isNull());
}

bool Recordset::textEquals(int row, int field, const QString& text) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= m_columns.size())
        return false;
    const Store::Column& column = m_store->columns[size_t(field)];
    if (size_t(row) >= column.size())
        return false;
    const qint64 slot = column.slotAt(size_t(row));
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

bool Recordset::storedText(int row, int field, QUtf8StringView* utf8) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= m_columns.size())
        return false;
    const Store::Column& column = m_store->columns[size_t(field)];
    if (size_t(row) >= column.size() || column.tagAt(size_t(row)) != Text)
        return false;
    qsizetype length = 0;
    const char* stored = m_store->textAt(column.slotAt(size_t(row)), &length);
    *utf8 = QUtf8StringView(stored, length);
    return true;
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
    else if (m_store.use_count() > 1)
        m_store = Store::copyOf(*m_store); // filling a shared set leaves the copies alone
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
    store.push(fillColumn++, tag, slot);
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

namespace {

// A text that does not take the short way: the store finds it a place, or keeps it among the
// other values when it is too long or the store is full.
Q_NEVER_INLINE void appendLongText(Recordset::Store& s, int& fillColumn, const char* utf8, qsizetype length)
{
    const qint64 slot = length < 0 || length > Recordset::Store::kLongestText ? -1 : s.storeText(utf8, length);
    if (slot < 0) {
        const QString text = QString::fromUtf8(utf8, length);
        s.others.push_back(text);
        put(s, fillColumn, Other, qint64(s.others.size() - 1));
        return;
    }
    put(s, fillColumn, Text, slot);
}

} // namespace

void Recordset::appendText(const char* utf8, qsizetype length)
{
    Store& s = store();
    // The usual text: short, with room left in the current block, and a field to go to.
    if (quint64(length) < 0x80 && s.textEnd + 1 + quint64(length) <= s.blockEnd &&
        m_fillColumn < int(s.columns.size())) {
        char* at = s.blockData + (s.textEnd - s.blockStart);
        *at = char(length);
        std::memcpy(at + 1, utf8, size_t(length));
        const qint64 slot = qint64(s.textEnd);
        s.textEnd += 1 + quint64(length);
        s.push(m_fillColumn++, Text, slot);
        return;
    }
    appendLongText(s, m_fillColumn, utf8, length);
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
        if (!text.isNull() && text.size() <= Store::kLongestText / 3 && text.isValidUtf16()) {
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
