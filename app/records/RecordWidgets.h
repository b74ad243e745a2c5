#pragma once

#include <QString>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

// The look every record window shares: a white window in the 8.25-point window font, bordered
// bold dark-blue caption labels, bracketed bold blue frame captions, and the entry controls
// with their settings.
namespace RecordWidgets {

// Fixed border, minimise button only, white background, the window font.
void styleWindow(QWidget* window);
// A frame captioned like "[ Add Traps ]".
QGroupBox* frame(const QString& title, const QString& objectName, QWidget* parent);
// A bordered, centred, bold blue title label across the top of a window.
QLabel* titleLabel(const QString& text, QWidget* parent);
// A caption label for `buddy` (its access key and its accessible name come from the label).
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent);
// Puts `control` with its caption label into the next row of a two-column grid.
QLabel* addRow(QGridLayout* grid, const QString& text, QWidget* control, int columnSpan = 1);

// A text box whose maximum length limits typing only; loaded texts are held whole (TextBox).
QLineEdit* textBox(const QString& objectName, int maxLength, QWidget* parent);
// A date picker with a calendar: today, shown in the short date form with a four-digit year.
QDateEdit* datePicker(const QString& objectName, QWidget* parent);
// The notes box: plain text only.
QTextEdit* notesBox(const QString& objectName, QWidget* parent);
// A push button that Enter presses as well as Space.
QPushButton* button(const QString& text, const QString& objectName, QWidget* parent);
// The hidden label that holds the control number of the loaded record.
QLabel* keyLabel(QWidget* parent);
// A picture box that stretches the application folder's picture (skipped when missing).
QLabel* pictureBox(const QString& relativePath, const QString& objectName, QWidget* parent);

// Sets a tooltip on a control and on its caption label.
void setTip(QWidget* control, const QString& tip);

// A length in twips (1440 to the inch) as pixels at the resolution of `widget`'s screen.
int twipsToPixels(int twips, const QWidget* widget);

} // namespace RecordWidgets
