/*
 * Plays metafile records onto a QPainter. record offers each record to setState, then makeObject,
 * then draw, and the first that recognises the function handles it. The device context m_dc holds
 * the window mapping, pen, brush, font, colours, text alignment and current position, and SaveDc
 * and RestoreDc keep copies of it in m_saved. Created objects sit in slots of m_objects, and
 * SelectObject copies one into m_dc. Every drawing step calls prepare first, which rebuilds the
 * painter's transform, pen and brush from m_dc.
 */
#include "WmfPlayback.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shell::wmf {

namespace {

// These caps bound memory: a SaveDc beyond the limit is ignored, and a new object is dropped when
// the table is full with no empty slot.
constexpr int MaxSavedStates = 256;
constexpr int MaxObjects = 65535;
constexpr int MapIsotropic = 7;
// The masks overlap. AlignCenter 6 contains AlignRight's bit 2, and AlignBaseline 24 contains
// AlignBottom's bit 8, so drawText tests the full mask first and the single bit second.
constexpr quint16 AlignUpdateCp = 1, AlignRight = 2, AlignCenter = 6, AlignBottom = 8, AlignBaseline = 24;
constexpr quint16 TextOpaque = 2, TextClipped = 4;

// Bits 0-7 give red, 8-15 green and 16-23 blue; the top byte is ignored.
QColor colorRef(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

// m_base keeps the painter's transform from construction, so each prepare composes onto it instead
// of stacking onto the previous record's mapping.
Playback::Playback(QPainter& painter, const QRectF& target, const QRect& frame)
    : m_painter(painter), m_target(target), m_base(painter.worldTransform())
{
    // Without a frame the logical units are the target's own.
    const bool framed = frame.width() != 0 && frame.height() != 0;
    // A frame at (10, 20) sized 100 x 50 gives origin (10, 20) and extent 100 x 50, until
    // SetWindowOrg or SetWindowExt replace them.
    m_dc.windowOrg = framed ? QPointF(frame.topLeft()) : QPointF();
    m_dc.windowExt = framed ? QSizeF(frame.size()) : target.size();
    // A cosmetic pen stays one device pixel wide whatever the scale.
    m_dc.pen.setCosmetic(true);
}

bool Playback::prepare(bool withPen, bool withBrush)
{
    const QSizeF ext = m_dc.windowExt;
    // A zero extent would divide by zero, so the caller skips drawing.
    if (ext.width() == 0 || ext.height() == 0)
        return false;
    // A 200 x 100 target over a 1000 x 1000 extent gives sx 0.2 and sy 0.1. Isotropic mode takes
    // 0.1 for both and keeps each sign, so a negative extent still flips its axis.
    double sx = m_target.width() / ext.width();
    double sy = m_target.height() / ext.height();
    if (m_dc.mapMode == MapIsotropic) {
        const double s = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(s, sx);
        sy = std::copysign(s, sy);
    }
    // Applied to a point, these subtract windowOrg, scale, then add the target's corner, so
    // windowOrg lands on the target's top-left. The result is applied before m_base.
    QTransform mapping;
    mapping.translate(m_target.x(), m_target.y());
    mapping.scale(sx, sy);
    mapping.translate(-m_dc.windowOrg.x(), -m_dc.windowOrg.y());
    m_painter.setWorldTransform(mapping * m_base);
    // Pen and brush are set on every call, so a shape that should not be outlined or filled gets
    // NoPen or NoBrush instead of the previous record's.
    m_painter.setPen(withPen ? m_dc.pen : QPen(Qt::NoPen));
    m_painter.setBrush(withBrush ? m_dc.brush : QBrush(Qt::NoBrush));
    m_painter.setBackgroundMode(m_dc.opaqueBk ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_dc.bkColor);
    return true;
}

// Slots freed by DeleteObject are reused lowest first. With slots 0-2 filled and slot 1 deleted,
// the next object goes to slot 1, matching the indices later SelectObject records use.
void Playback::addObject(const Object& object)
{
    // A new object takes the lowest free slot of the table.
    for (auto& slot : m_objects) {
        if (slot.kind == Object::Empty) {
            slot = object;
            return;
        }
    }
    if (m_objects.size() < MaxObjects)
        m_objects.push_back(object);
}

void Playback::selectObject(int index)
{
    // An index beyond the table is ignored, and Empty or Other slots change nothing.
    if (index < 0 || index >= int(m_objects.size()))
        return;
    const Object& object = m_objects[size_t(index)];
    switch (object.kind) {
    case Object::Pen:
        m_dc.pen = object.pen;
        break;
    case Object::Brush:
        m_dc.brush = object.brush;
        break;
    case Object::Font:
        m_dc.font = object.font;
        // The rotation travels with the font, so selecting another font also replaces it.
        m_dc.escapement = object.escapement;
        break;
    default:
        break;
    }
}

// Height 0 gives 12 pixels, -16 gives 16, and 16 gives 14 (16 * 7 / 8). Weight 0 becomes 400, and
// all weights are clamped to 100-900.
QFont Playback::readFont(const Params& p, double* escapement) const
{
    QFont font;
    const int height = std::abs(int(p.s(0)));
    // A negative height is the character height, a positive one the cell height.
    const int pixels = height == 0 ? 12 : (p.s(0) < 0 ? height : std::max(1, height * 7 / 8));
    font.setPixelSize(std::clamp(pixels, 1, 2000));
    const int weight = p.s(4);
    font.setWeight(QFont::Weight(std::clamp(weight == 0 ? 400 : weight, 100, 900)));
    const quint16 flags = p.u(5);
    font.setItalic(flags & 0xFF);
    font.setUnderline(flags >> 8);
    font.setStrikeOut(p.u(6) & 0xFF);
    QByteArray face;
    // The face name is at most 32 bytes from byte 18, stops at the first zero and never reads past
    // p.bytes.
    for (int i = 18; i < std::min(p.bytes, 18 + 32) && p.data[i] != 0; ++i)
        face.append(char(p.data[i]));
    if (!face.isEmpty())
        font.setFamily(QString::fromLatin1(face));
    *escapement = p.s(2) / 10.0;
    return font;
}

void Playback::drawText(QPointF at, const QByteArray& text, quint16 options, const QRectF& box)
{
    if (!prepare(false, false))
        return;
    // With this flag the text starts at the current position, which then advances by the text's
    // width for left-aligned text and stays put for right or centred text.
    if (m_dc.textAlign & AlignUpdateCp)
        at = m_dc.position;
    const QString string = QString::fromLatin1(text);
    const QFontMetricsF metrics(m_dc.font);
    const double width = metrics.horizontalAdvance(string);
    double x = 0;
    if ((m_dc.textAlign & AlignCenter) == AlignCenter)
        x = -width / 2;
    else if (m_dc.textAlign & AlignRight)
        x = -width;
    // The anchor is the text's top unless the flags say otherwise. With ascent 12 and descent 3,
    // the baseline sits 12 below the anchor for top, 0 for baseline, and -3 for bottom.
    double baseline = metrics.ascent();
    if ((m_dc.textAlign & AlignBaseline) == AlignBaseline)
        baseline = 0;
    else if (m_dc.textAlign & AlignBottom)
        baseline = -metrics.descent();
    if (m_dc.textAlign & AlignUpdateCp)
        m_dc.position = at + QPointF((m_dc.textAlign & (AlignRight | AlignCenter)) ? 0 : width, 0);

    // save and restore keep this record's clip, translation and rotation from leaking into later
    // records.
    m_painter.save();
    if (options & TextOpaque)
        m_painter.fillRect(box, m_dc.bkColor);
    if (options & TextClipped)
        m_painter.setClipRect(box, Qt::IntersectClip);
    m_painter.translate(at);
    // The text rotates about its anchor point by the escapement, negated.
    m_painter.rotate(-m_dc.escapement);
    const QRectF inked(x, baseline - metrics.ascent(), width, metrics.height());
    // In opaque background mode the text's own cell is filled, unless the option box was filled
    // already.
    if (m_dc.opaqueBk && !(options & TextOpaque))
        m_painter.fillRect(inked, m_dc.bkColor);
    m_painter.setFont(m_dc.font);
    m_painter.setPen(m_dc.textColor);
    m_painter.drawText(QPointF(x, baseline), string);
    m_painter.restore();
}

void Playback::drawArc(quint16 function, const Params& p)
{
    if (!p.has(8))
        return;
    const QPointF end = p.point(0), start = p.point(2);
    const QRectF box = p.rect(4);
    if (box.isEmpty())
        return;
    // Angles on the ellipse, counter-clockwise as seen, from the radials through the two points.
    const QPointF c = box.center();
    const auto angle = [&](QPointF q) {
        return std::atan2(-(q.y() - c.y()) / box.height(), (q.x() - c.x()) / box.width()) * 180.0 / std::numbers::pi;
    };
    const double from = angle(start);
    double span = angle(end) - from;
    // From 90 to 0 degrees the span becomes -90 + 360 = 270. Equal start and end points give a
    // full 360.
    if (span <= 0)
        span += 360;
    QPainterPath path;
    // A pie starts at the centre, so closing it draws both radii. A chord closes with one straight
    // line, and an arc stays open and unfilled.
    if (function == Pie)
        path.moveTo(c);
    else
        path.arcMoveTo(box, from);
    path.arcTo(box, from, span);
    if (function != Arc)
        path.closeSubpath();
    if (prepare(true, function != Arc))
        m_painter.drawPath(path);
}

void Playback::record(quint16 function, const Params& p)
{
    if (!setState(function, p) && !makeObject(function, p))
        draw(function, p);
}

// Records that change the device context; false for any other record.
bool Playback::setState(quint16 function, const Params& p)
{
    switch (function) {
    case SetWindowOrg:
        if (p.has(2))
            m_dc.windowOrg = p.point(0);
        break;
    case SetWindowExt:
        if (p.has(2))
            m_dc.windowExt = QSizeF(p.s(1), p.s(0));
        break;
    case SetMapMode:
        if (p.has(1))
            m_dc.mapMode = p.u(0);
        break;
    case SetBkMode:
        // Mode 2 is opaque, and any other value is transparent.
        if (p.has(1))
            m_dc.opaqueBk = p.u(0) == 2;
        break;
    case SetBkColor:
        if (p.has(2))
            m_dc.bkColor = colorRef(p.u32(0));
        break;
    case SetTextColor:
        if (p.has(2))
            m_dc.textColor = colorRef(p.u32(0));
        break;
    case SetPolyFillMode:
        if (p.has(1))
            m_dc.fillRule = p.u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case SetTextAlign:
        if (p.has(1))
            m_dc.textAlign = p.u(0);
        break;
    case SaveDc:
        if (m_saved.size() < MaxSavedStates)
            m_saved.push_back(m_dc);
        break;
    // With three states saved, -1 restores m_saved[2] and keeps two. 1 restores the first and
    // clears the stack. 0, or any level out of range, changes nothing.
    case RestoreDc: {
        if (!p.has(1))
            break;
        const int n = p.s(0);
        // Negative: that many states back; positive: the state saved at that level.
        const int keep = n < 0 ? int(m_saved.size()) + n : n - 1;
        if (keep >= 0 && keep < int(m_saved.size())) {
            m_dc = m_saved[size_t(keep)];
            m_saved.resize(size_t(keep));
        }
        break;
    }
    default:
        return false;
    }
    return true;
}

// Records that create, select or delete objects; false for any other record.
bool Playback::makeObject(quint16 function, const Params& p)
{
    switch (function) {
    case CreatePenIndirect: {
        if (!p.has(5))
            break;
        Object o(Object::Pen);
        static const Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
        // The low four bits index the table, and 7 or above gives a solid line. Width 0 becomes a
        // one-pixel cosmetic pen.
        const int style = p.u(0) & 0x0F;
        const int width = std::abs(int(p.s(1)));
        o.pen = QPen(colorRef(p.u32(3)), width, style < 7 ? styles[style] : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        o.pen.setCosmetic(width == 0);
        addObject(o);
        break;
    }
    case CreateBrushIndirect: {
        if (!p.has(4))
            break;
        Object o(Object::Brush);
        const quint16 style = p.u(0);
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                                 Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // Style 1 gives no brush and 2 a hatch, with the hatch index capped at 5. Any other style
        // gives a solid brush.
        if (style == 1)
            o.brush = Qt::NoBrush;
        else if (style == 2)
            o.brush = QBrush(colorRef(p.u32(1)), hatches[std::min<int>(p.u(3), 5)]);
        else
            o.brush = QBrush(colorRef(p.u32(1)));
        addObject(o);
        break;
    }
    case CreateFontIndirect: {
        if (!p.has(9))
            break;
        Object o(Object::Font);
        o.font = readFont(p, &o.escapement);
        addObject(o);
        break;
    }
    case DibCreatePatternBrush:
    case CreatePatternBrush: {
        Object o(Object::Brush);
        // Pattern brushes are not decoded, so they become plain gray fills.
        o.brush = QBrush(Qt::gray);
        addObject(o);
        break;
    }
    case CreatePalette:
    case CreateRegion:
        // Palettes and regions still take a slot, so later object indices stay aligned with the
        // file's.
        addObject(Object(Object::Other));
        break;
    case SelectObject:
        if (p.has(1))
            selectObject(p.u(0));
        break;
    case DeleteObject:
        // Resetting to Empty lets addObject reuse the slot; an index beyond the table is ignored.
        if (p.has(1) && p.u(0) < m_objects.size())
            m_objects[p.u(0)] = Object{};
        break;
    default:
        return false;
    }
    return true;
}

void Playback::draw(quint16 function, const Params& p)
{
    switch (function) {
    case MoveTo:
        if (p.has(2))
            m_dc.position = p.point(0);
        break;
    case LineTo:
        if (p.has(2)) {
            const QPointF to = p.point(0);
            if (prepare(true, false))
                m_painter.drawLine(m_dc.position, to);
            // The position moves even when prepare fails.
            m_dc.position = to;
        }
        break;
    case Rectangle:
        if (p.has(4) && prepare(true, true))
            m_painter.drawRect(p.rect(0));
        break;
    case RoundRect:
        if (p.has(6) && prepare(true, true))
            m_painter.drawRoundedRect(p.rect(2), std::abs(p.s(1)) / 2.0, std::abs(p.s(0)) / 2.0);
        break;
    case Ellipse:
        if (p.has(4) && prepare(true, true))
            m_painter.drawEllipse(p.rect(0));
        break;
    case Arc:
    case Pie:
    case Chord:
        drawArc(function, p);
        break;
    case Polygon:
    case Polyline: {
        const int count = p.s(0);
        // Fewer than two points are skipped, and has confirms all vertices exist before any is
        // read.
        if (count < 2 || !p.has(1 + 2 * count))
            break;
        QPolygonF points;
        points.reserve(count);
        for (int i = 0; i < count; ++i)
            points.append(p.vertex(1 + 2 * i));
        if (function == Polyline && prepare(true, false))
            m_painter.drawPolyline(points);
        else if (function == Polygon && prepare(true, true))
            m_painter.drawPolygon(points, m_dc.fillRule);
        break;
    }
    case PolyPolygon: {
        // Layout: the polygon count, then each polygon's point count, then all vertices. With
        // counts 3 and 4, vertices start at word 3, and the second polygon starts at 3 + 6 = 9.
        const int polys = p.u(0);
        if (polys == 0 || !p.has(1 + polys))
            break;
        QPainterPath path;
        path.setFillRule(m_dc.fillRule);
        int word = 1 + polys;
        for (int i = 0; i < polys; ++i) {
            const int count = p.u(1 + i);
            if (!p.has(word + 2 * count))
                return;
            QPolygonF points;
            for (int k = 0; k < count; ++k)
                points.append(p.vertex(word + 2 * k));
            path.addPolygon(points);
            path.closeSubpath();
            word += 2 * count;
        }
        if (prepare(true, true))
            m_painter.drawPath(path);
        break;
    }
    case TextOut: {
        const int length = p.s(0);
        // Text bytes are padded to whole words. Length 5 takes 3 words, so the point is at index 4
        // and the record needs 6 words.
        const int words = (length + 1) / 2;
        if (length <= 0 || !p.has(1 + words + 2))
            break;
        drawText(p.point(1 + words), QByteArray(reinterpret_cast<const char*>(p.data) + 2, length), 0, {});
        break;
    }
    case ExtTextOut: {
        const int length = p.s(2);
        const quint16 options = p.u(3);
        // The box takes four words only when one of these options is set. With length 3 and
        // clipping, the text starts at byte (4 + 4) * 2 = 16.
        const int rectWords = (options & (TextOpaque | TextClipped)) ? 4 : 0;
        const int words = (length + 1) / 2;
        // Length 0 is allowed, so an opaque box is still filled with no text.
        if (length < 0 || !p.has(4 + rectWords + words))
            break;
        QRectF box;
        if (rectWords) // stored as left, top, right, bottom
            box = QRectF(QPointF(p.s(4), p.s(5)), QPointF(p.s(6), p.s(7))).normalized();
        const auto* text = reinterpret_cast<const char*>(p.data) + (4 + rectWords) * 2;
        drawText(p.point(0), QByteArray(text, length), options & (TextOpaque | TextClipped), box);
        break;
    }
    default:
        // Other functions are ignored, without error.
        break; // records that change nothing we draw
    }
}

} // namespace shell::wmf
