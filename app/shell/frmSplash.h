#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The start-up window: the product, the owner's name and a progress bar that runs for seven to
// eight seconds.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Loads the splash window, which shows it and runs its whole progress display, then closes
    // and releases it.
    static void Run();

    // The load handling: fills the window, shows it and runs the progress display, returning
    // when the bar is full.
    void Load();

private:
    void RunProgress();

    QLabel* m_owner = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_image = nullptr;
    QProgressBar* m_proBar = nullptr;
};
