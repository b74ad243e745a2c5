#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures from the application folder: .jpg and .ico through Qt's readers, .wmf metafiles
// through our own player. A missing or damaged file gives a null pixmap (or an empty icon),
// never a crash.
namespace shell {

// `relativePath` is resolved against the application folder without regard to letter case.
// A metafile is drawn at `size` (when `size` is empty, at its own size but no larger than the
// screen); other pictures are returned as read (callers stretch them).
QPixmap loadPicture(const QString& relativePath, const QSize& size = QSize());
QIcon loadIcon(const QString& relativePath);

} // namespace shell
