#pragma once

#include <QDialog>

class ProfileFields;
class QPushButton;

// The first-use profile window: asks who the trapper is before anything else runs. It cannot be
// left without saving a profile or ending the program.
class frmAddOwner : public QDialog
{
    Q_OBJECT

public:
    explicit frmAddOwner(QWidget* parent = nullptr);

    // Shows the first-use window modally. Returns once the profile has been saved (the window
    // hides itself); giving up ends the program through EndProgram instead.
    void ShowModal();

    // Every request to close (e&Xit, Esc, the window system) asks whether to end the program.
    void reject() override;

private:
    void cmdSave_Click();

    ProfileFields* m_fields = nullptr;
    QPushButton* m_cmdSave = nullptr;
};
