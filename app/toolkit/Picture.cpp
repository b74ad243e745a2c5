/*
 * Loads pictures by a path relative to the application folder. Names ending in .wmf, in any letter
 * case, are drawn through WmfPicture, and everything else goes through QImageReader. loadIcon
 * gathers every image of a multi-image file into one QIcon and draws a metafile at 48 by 48.
 */
#include "Picture.h"

#include "AppFolder.h"
#include "WmfPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>

namespace shell {

namespace {

// Upper bound on either side of a drawn metafile, and also the room assumed when there is no
// primary screen.
constexpr int MaxPictureSide = 8192;

bool isMetafile(const QString& path)
{
    return path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive);
}

QPixmap renderMetafile(const QString& path, const QSize& size)
{
    WmfPicture picture;
    if (!picture.load(path))
        return {};
    QSize out = size;
    if (out.isEmpty()) {
        // Its own size, but never larger than the screen it could be shown on.
        out = picture.naturalSize();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize room = screen ? screen->size() : QSize(MaxPictureSide, MaxPictureSide);
        // An empty natural size is left as it is; otherwise the aspect ratio is kept, so 4000x1000
        // on a 1920x1080 screen becomes 1920x480.
        if (!out.isEmpty() && (out.width() > room.width() || out.height() > room.height()))
            out.scale(room, Qt::KeepAspectRatio);
    }
    // This bound applies to a requested size too, side by side without keeping the aspect ratio:
    // 10000x100 becomes 8192x100.
    return picture.render(out.boundedTo(QSize(MaxPictureSide, MaxPictureSide)));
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
