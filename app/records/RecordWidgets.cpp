/*
 * Factory helpers that give every record window's frames, captions and entry controls one shared
 * look and behaviour. Each helper creates its widget under the given parent, sets the object name
 * and settings, and returns it. addRow and caption tie a control to its caption through the
 * label's buddy, and setTip later finds the caption again through that same buddy link.
 * styleWindow styles the window itself: its flags, font and white background.
 */
#include "RecordWidgets.h"

#include "ButtonKeys.h"
#include "Picture.h"
#include "RecordRules.h"
#include "TextBox.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace RecordWidgets {

void styleWindow(QWidget* window)
{
    // The flags list no maximise button, only the title, system menu, minimise and close hints.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    window->setFont(font);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    // Without auto-fill, a child window would not paint the white Window colour behind its
    // controls.
    window->setAutoFillBackground(true);
}

QGroupBox* frame(const QString& title, const QString& objectName, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    // margin-top leaves room above the border, and subcontrol-origin: margin puts the title into
    // that gap 8 px from the left, so the title sits across the border line.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: #0000FF; border: 1px solid #A0A0A0;"
                                      " margin-top: 1.2ex; padding-top: 0.6ex; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));
    return box;
}

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: #0000FF; background: white; border: 1px solid #404040;"
                                        " font-weight: bold; font-size: 12pt; padding: 3px; }"));
    return label;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: #000080; background: white; border: 1px solid #404040;"
                                        " font-weight: bold; padding: 1px; }"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (buddy) {
        label->setBuddy(buddy);
        // A date picker is read part by part (month, day, year); its name carries the caption so
        // each part is heard with it.
        if (qobject_cast<QDateEdit*>(buddy) && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')).trimmed());
    }
    return label;
}

QLabel* addRow(QGridLayout* grid, const QString& text, QWidget* control, int columnSpan)
{
    // rowCount() is one past the last row in use, so each call appends a row below the one before.
    const int row = grid->rowCount();
    // The caption gets the control's parent and becomes its buddy, so the control needs its parent
    // before this call.
    QLabel* label = caption(text, control, control->parentWidget());
    // A tall control (the notes box) keeps its caption at the top, one line high.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid->addWidget(label, row, 0, Qt::AlignTop);
    grid->addWidget(control, row, 1, 1, columnSpan);
    return label;
}

QLineEdit* textBox(const QString& objectName, int maxLength, QWidget* parent)
{
    auto* box = new TextBox(maxLength, parent);
    box->setObjectName(objectName);
    return box;
}

QDateEdit* datePicker(const QString& objectName, QWidget* parent)
{
    // Each picker starts on today's date; every picker shares the format from
    // RecordRules::dateFormat, so all of them show the same four-digit year.
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(RecordRules::dateFormat());
    return picker;
}

QTextEdit* notesBox(const QString& objectName, QWidget* parent)
{
    auto* notes = new QTextEdit(parent);
    notes->setObjectName(objectName);
    // Pasted formatting is refused, and Tab moves on to the next control instead of typing a tab
    // into the notes.
    notes->setAcceptRichText(false);
    notes->setTabChangesFocus(true);
    return notes;
}

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* push = new QPushButton(text, parent);
    push->setObjectName(objectName);
    // With auto-default off, Enter pressed elsewhere in the window does not fall through to this
    // button; ButtonKeys is what lets Enter press it when it has focus.
    push->setAutoDefault(false);
    ButtonKeys::enterPresses(push);
    return push;
}

QLabel* keyLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Every window's key label shares the object name lblID; it stays hidden because it holds data
    // rather than showing it.
    label->setObjectName(QStringLiteral("lblID"));
    label->hide();
    return label;
}

QLabel* pictureBox(const QString& relativePath, const QString& objectName, QWidget* parent)
{
    auto* box = new QLabel(parent);
    box->setObjectName(objectName);
    box->setScaledContents(true);
    box->setMinimumHeight(90);
    // Ignored size policies with scaled contents make the picture stretch to whatever space the
    // layout gives it, not to the pixmap's own size; 90 px is the least height.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    const QPixmap picture = shell::loadPicture(relativePath);
    // A null pixmap, as from a missing file, leaves the box empty.
    if (!picture.isNull())
        box->setPixmap(picture);
    return box;
}

void setTip(QWidget* control, const QString& tip)
{
    control->setToolTip(tip);
    // findChildren searches all of the parent's descendants, so a caption nested deeper under the
    // same parent is found too; a control with no parent only gets its own tooltip.
    const auto labels = control->parentWidget() ? control->parentWidget()->findChildren<QLabel*>() : QList<QLabel*>();
    for (QLabel* label : labels) {
        if (label->buddy() == control)
            label->setToolTip(tip);
    }
}

int twipsToPixels(int twips, const QWidget* widget)
{
    // Adding 720, half of 1440, rounds to the nearest pixel: 1440 twips at 96 dpi give (138240 +
    // 720) / 1440 = 96 pixels.
    return (twips * widget->logicalDpiX() + 720) / 1440;
}

} // namespace RecordWidgets
