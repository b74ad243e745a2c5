/*
 * Shows a red failure message over a record list and keeps the writing buttons disabled. show is
 * the only way in: on each call it disables the buttons it is given, and it makes a label only if
 * the list's viewport has none yet. The label is a child of the viewport, laid over the rows. It
 * watches the viewport's resizes through its event filter and refits itself each time.
 */
#include "ReadFailureLine.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QEvent>

// The static text() can be called before the label exists, so the base class gets its text here.
ReadFailureLine::ReadFailureLine(QWidget* viewport) : QLabel(text(), viewport)
{
    setObjectName(QStringLiteral("lblReadFailed"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // A style sheet, since the record windows' own style sheets outrank a palette.
    setStyleSheet(QStringLiteral("QLabel#lblReadFailed { color: #be0000; background: #ffecec; font-weight: bold; "
                                 "border-top: 1px solid #be0000; border-bottom: 1px solid #be0000; }"));
    setAccessibleName(text());
    viewport->installEventFilter(this);
    fit();
}

QString ReadFailureLine::text()
{
    return QStringLiteral("The records could not be read. See Help, Backup and Restore.");
}

void ReadFailureLine::show(QAbstractScrollArea* list, const QList<QAbstractButton*>& writers)
{
    for (QAbstractButton* button : writers) {
        if (button)
            button->setEnabled(false);
    }
    // A null list still has its buttons disabled above; findChild keeps a second call from adding
    // a second line.
    if (list == nullptr || list->viewport()->findChild<ReadFailureLine*>())
        return;
    auto* line = new ReadFailureLine(list->viewport());
    // Qualified because the static show(list, writers) hides QLabel's own show.
    line->QLabel::show();
}

bool ReadFailureLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        fit();
    return QLabel::eventFilter(watched, event);
}

void ReadFailureLine::fit()
{
    const QWidget* viewport = parentWidget();
    const int height = heightForWidth(viewport->width());
    // With word wrap on, heightForWidth gives the height the text needs at the viewport's width,
    // and the label sits a third of the way down; for a viewport 300 high and a height of 40, y is
    // (300 - 40) / 3 = 86. The height is at least two font lines.
    setGeometry(0, (viewport->height() - height) / 3, viewport->width(), qMax(height, fontMetrics().height() * 2));
}
