#pragma once

#include <QPointF>
#include <QRectF>
#include <QtEndian>

// The record layer of the metafile format: function numbers, bounds-checked parameter access and
// a walk over the records that stops at the first record whose size cannot be right.
namespace shell::wmf {

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableSize = 22;
constexpr int HeaderSize = 18;

enum Function : quint16 {
    EndOfFile = 0x0000,
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    ExtTextOut = 0x0A32,
    // Records that create objects we do not draw with; they still take a slot in the table.
    CreatePalette = 0x00F7,
    DibCreatePatternBrush = 0x0142,
    CreatePatternBrush = 0x01F9,
    CreateRegion = 0x06FF,
};

// One record's parameters, read as little-endian 16-bit words; a word past the record reads as 0.
struct Params
{
    const uchar* data;
    int bytes;

    bool has(int words) const { return words >= 0 && words * 2 <= bytes; }
    qint16 s(int word) const { return has(word + 1) ? qFromLittleEndian<qint16>(data + word * 2) : 0; }
    quint16 u(int word) const { return quint16(s(word)); }
    quint32 u32(int word) const { return quint32(u(word)) | (quint32(u(word + 1)) << 16); }
    QPointF point(int word) const { return QPointF(s(word + 1), s(word)); }  // stored as y, x
    QPointF vertex(int word) const { return QPointF(s(word), s(word + 1)); } // polygons keep x, y
    // Rectangles are stored as bottom, right, top, left.
    QRectF rect(int word) const
    {
        return QRectF(QPointF(s(word + 3), s(word + 2)), QPointF(s(word + 1), s(word))).normalized();
    }
};

// Hands each record from `start` on to `visit` until it returns false. Stops at the end record, at a
// record whose size cannot be right, and at the end of the data.
template <typename Visit> void forEachRecord(const QByteArray& data, int start, Visit visit)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qint64 total = data.size();
    qint64 pos = start;
    while (pos + 6 <= total) {
        const quint32 words = qFromLittleEndian<quint32>(bytes + pos);
        if (words < 3 || qint64(words) > (total - pos) / 2)
            return;
        const quint16 function = qFromLittleEndian<quint16>(bytes + pos + 4);
        if (function == EndOfFile)
            return;
        if (!visit(function, Params{bytes + pos + 6, int(words * 2 - 6)}))
            return;
        pos += qint64(words) * 2;
    }
}

} // namespace shell::wmf
