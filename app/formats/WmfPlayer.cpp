/*
 * Reads a metafile's headers once and keeps the bytes, then replays every record onto a painter
 * each time it is drawn. load checks the optional placeable header and the standard header, then
 * takes the logical frame and natural size from the placeable bounds or, failing that, from the
 * first window extent the records set. play hands each record in order to a fresh Playback that
 * carries the drawing state for that one pass.
 */
#include "WmfPlayer.h"

#include "WmfPlayback.h"

#include <QPainter>

#include <algorithm>

namespace shell {

using namespace wmf;

// Resetting first means a failed load leaves the player empty rather than holding an earlier file.
bool WmfPlayer::load(const QByteArray& data)
{
    *this = WmfPlayer();
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    int header = 0;
    bool placeable = false;
    if (data.size() >= PlaceableSize && qFromLittleEndian<quint32>(bytes) == PlaceableKey) {
        placeable = true;
        header = PlaceableSize;
    }
    if (data.size() < header + HeaderSize)
        return false;
    const Params h{bytes + header, HeaderSize};
    const quint16 type = h.u(0), headerWords = h.u(1), version = h.u(2);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return false;

    m_data = data;
    m_recordsStart = header + HeaderSize;
    m_valid = true;

    if (placeable) {
        const Params box{bytes + 6, 10}; // left, top, right, bottom, units per inch
        m_frame = QRect(QPoint(box.s(0), box.s(1)), QSize(box.s(2) - box.s(0), box.s(3) - box.s(1))).normalized();
        // Example: bounds 2880 units wide at 1440 units per inch give 2880 * 96 / 1440 = 192
        // pixels; zero units per inch is taken as 1440.
        const int perInch = box.u(4) == 0 ? 1440 : box.u(4);
        m_naturalSize = QSize(std::clamp(m_frame.width() * 96 / perInch, 0, 8192),
                              std::clamp(m_frame.height() * 96 / perInch, 0, 8192));
    }
    if (!placeable || m_frame.width() == 0 || m_frame.height() == 0) {
        // Take the logical frame from the first window the records set.
        QPoint org;
        QSize ext;
        forEachRecord(m_data, m_recordsStart, [&](quint16 function, const Params& p) {
            if (function == SetWindowOrg && p.has(2))
                org = p.point(0).toPoint();
            if (function == SetWindowExt && p.has(2)) {
                // The extent is stored height first, so word 1 is the width; the walk stops here,
                // keeping the last origin set before it.
                ext = QSize(p.s(1), p.s(0));
                return false;
            }
            return true;
        });
        m_frame = QRect(org, ext);
        m_naturalSize = QSize(std::clamp(std::abs(ext.width()), 0, 8192), std::clamp(std::abs(ext.height()), 0, 8192));
    }
    return true;
}

void WmfPlayer::play(QPainter& painter, const QRectF& target) const
{
    if (!m_valid || !painter.isActive() || target.isEmpty())
        return;
    // Saving and restoring around playback keeps the render hints and the clip to the target from
    // outliving this call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(target, Qt::IntersectClip);
    Playback playback(painter, target, m_frame);
    forEachRecord(m_data, m_recordsStart, [&](quint16 function, const Params& p) {
        playback.record(function, p);
        return true;
    });
    painter.restore();
}

} // namespace shell
