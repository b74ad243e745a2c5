/*
 * Builds the shared look of the profile windows: font helpers that set a family, a fractional
 * point size and boldness, a helper that paints a window white, and a framed, centred title label
 * in a chosen text colour.
 */
#include "ProfileLook.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace profile {

namespace {
QFont font(const QString& family, double pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}
} // namespace

QFont arial(double pointSize, bool bold)
{
    return font(QStringLiteral("Liberation Sans"), pointSize, bold);
}

QFont verdana(double pointSize, bool bold)
{
    return font(QStringLiteral("DejaVu Sans"), pointSize, bold);
}

void makeWhite(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    // Without auto-fill the palette's Window colour is not painted behind the widget, so the white
    // would not show.
    window->setAutoFillBackground(true);
}

QLabel* titleLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(4);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace profile
