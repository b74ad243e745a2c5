/*
 * Loads a metafile into a WmfPlayer and paints it by playing its records into a transparent ARGB
 * image of the requested pixel size. load resets the player and the kept pixmap first, so a failed
 * load leaves an empty picture. draw renders again only when the device-pixel size it needs
 * changes.
 */
#include "WmfPicture.h"

#include <QFile>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace shell {

namespace {

// No picture we ship comes near this; a larger file is not read into memory.
constexpr qint64 MaxMetafileBytes = 16 * 1024 * 1024;

} // namespace

bool WmfPicture::load(const QString& path)
{
    m_player = WmfPlayer();
    m_shown = QPixmap();
    QFile file(path);
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxMetafileBytes)
        return false;
    return m_player.load(file.readAll());
}

QPixmap WmfPicture::render(const QSize& size) const
{
    if (isNull() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_player.play(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return QPixmap::fromImage(image);
}

void WmfPicture::draw(QPainter& painter, const QRect& target)
{
    if (isNull() || target.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // For example, a 100 x 50 target on a device with ratio 2 needs 200 x 100 pixels. The pixmap
    // is tagged with ratio 2, so it still covers 100 x 50 logical units.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    if (m_shown.size() != pixels) {
        m_shown = render(pixels);
        m_shown.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(target.topLeft(), m_shown);
}

} // namespace shell
