#include "ReadFailureLine.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QEvent>

ReadFailureLine::ReadFailureLine(QWidget* viewport) : QLabel(text(), viewport)
{
    setObjectName(QStringLiteral("lblReadFailed"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 235, 235));
    colours.setColor(QPalette::WindowText, QColor(190, 0, 0));
    setPalette(colours);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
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
    if (list == nullptr || list->viewport()->findChild<ReadFailureLine*>())
        return;
    auto* line = new ReadFailureLine(list->viewport());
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
    setGeometry(0, (viewport->height() - height) / 3, viewport->width(), qMax(height, fontMetrics().height() * 2));
}
