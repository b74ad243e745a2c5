#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Fonts and colours the two profile windows share. Arial is drawn with Liberation Sans and
// Verdana with DejaVu Sans, which have the same metrics or near enough.
namespace profile {

inline const QColor DarkBlue(0x00, 0x00, 0x80);

QFont arial(double pointSize, bool bold);
QFont verdana(double pointSize, bool bold);

// White background for the window and everything on it.
void makeWhite(QWidget* window);
// A bordered, centred title label.
QLabel* titleLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

} // namespace profile
