#pragma once

#include <QLabel>
#include <QList>

class QAbstractButton;
class QAbstractScrollArea;

// A red line across a record list whose records could not be read (as opposed to a table
// with no rows). While it is shown, the buttons that write are kept disabled: what the user
// sees of the table is not what the file holds, until the window is opened again.
class ReadFailureLine : public QLabel
{
    Q_OBJECT

public:
    // Shows the line across `list` (once) and disables `writers`.
    static void show(QAbstractScrollArea* list, const QList<QAbstractButton*>& writers);
    static QString text();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ReadFailureLine(QWidget* viewport);
    void fit();
};
