#pragma once

#include <QByteArray>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

namespace shell {

// Plays a Windows metafile (.wmf, with or without the placeable header) onto any QPainter.
// Pens, brushes, fonts, lines, filled shapes and text are drawn; records it does not know are
// passed over. The bytes are never trusted: a damaged or cut-off file draws what could be read
// before the damage, or nothing.
class WmfPlayer
{
public:
    // Reads the headers. False when `data` is not a metafile; the player is then empty.
    bool load(const QByteArray& data);
    bool isValid() const { return m_valid; }

    // The picture's own size in pixels at 96 per inch, empty when the file does not say.
    QSize naturalSize() const { return m_naturalSize; }
    // The logical rectangle that is mapped onto the target.
    QRect frame() const { return m_frame; }

    // Draws the picture stretched into `target` (in the painter's current coordinates).
    void play(QPainter& painter, const QRectF& target) const;

private:
    QByteArray m_data;
    int m_recordsStart = 0;
    QRect m_frame;
    QSize m_naturalSize;
    bool m_valid = false;
};

} // namespace shell
