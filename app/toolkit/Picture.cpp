#include "Picture.h"

#include "AppFolder.h"
#include "WmfPlayer.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace shell {

namespace {

// No picture we ship comes near this; a larger file is not read into memory.
constexpr qint64 MaxMetafileBytes = 16 * 1024 * 1024;
constexpr int MaxPictureSide = 8192;

bool isMetafile(const QString& path)
{
    return path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive);
}

QPixmap renderMetafile(const QString& path, const QSize& size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxMetafileBytes)
        return {};
    WmfPlayer player;
    if (!player.load(file.readAll()))
        return {};
    const QSize out = (size.isEmpty() ? player.naturalSize() : size).boundedTo(QSize(MaxPictureSide, MaxPictureSide));
    if (out.isEmpty())
        return {};
    QImage image(out, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    player.play(painter, QRectF(QPointF(0, 0), out));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap loadPicture(const QString& relativePath, const QSize& size)
{
    const QString path = corvane::appPath(relativePath);
    if (isMetafile(path))
        return renderMetafile(path, size);
    QImageReader reader(path);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon loadIcon(const QString& relativePath)
{
    const QString path = corvane::appPath(relativePath);
    if (isMetafile(path)) {
        const QPixmap picture = renderMetafile(path, QSize(48, 48));
        return picture.isNull() ? QIcon() : QIcon(picture);
    }
    // Every size an .ico holds, so the window system can pick the one it wants.
    QIcon icon;
    QImageReader reader(path);
    QImage image;
    while (reader.read(&image)) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage())
            break;
    }
    return icon;
}

} // namespace shell
