#pragma once

#include "WmfPlayer.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace shell {

// A metafile drawn at the size it is shown. The file's header may claim any size up to
// 8192 x 8192 pixels; the records are played into the size they are shown at, so a small file
// that claims a huge picture never makes an image of the size it claims.
class WmfPicture
{
public:
    // Reads the file at `path`. False (and an empty picture) when it is missing, too long or not
    // a metafile.
    bool load(const QString& path);
    bool isNull() const { return !m_player.isValid(); }

    // The size the file asks for; empty when it does not say.
    QSize naturalSize() const { return m_player.naturalSize(); }

    // The picture drawn at `size` (transparent where it draws nothing); null for an empty size
    // or an empty picture.
    QPixmap render(const QSize& size) const;

    // Draws the picture into `target`. The drawing at the target's size is kept, so repainting
    // at the same size does not play the records again.
    void draw(QPainter& painter, const QRect& target);
    // The size in pixels of the drawing kept by the last draw; empty before the first.
    QSize shownSize() const { return m_shown.size(); }

private:
    WmfPlayer m_player;
    QPixmap m_shown;
};

} // namespace shell
