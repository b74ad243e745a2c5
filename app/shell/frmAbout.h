#pragma once

#include <QDialog>

class QTextEdit;

// Help, About: the product, its version, the about document and the maker's web page.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows the window modally until OK or its close box.
    void ShowModal() { exec(); }

    // Opens `address` in the desktop's browser. Only http and https addresses are opened, so a
    // changed setting cannot start a program or open a local file.
    static bool OpenWebAddress(const QString& address);

private:
    void cmdVelmoor_Click();
};
