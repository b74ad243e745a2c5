#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QMdiArea;
class QWidget;

// Lets a child window's buttons win over the main window's menu titles for their access keys:
// Alt+U in a record window presses its "&Update" button rather than opening the "&Utilities"
// menu. Keys that no button of the active child claims go to the menus as usual.
class ChildAccessKeys : public QObject
{
    Q_OBJECT

public:
    explicit ChildAccessKeys(QMdiArea* area);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* buttonFor(QWidget* focus, const QKeyEvent* key) const;

    QMdiArea* m_area;
};
