#pragma once

#include <QWidget>

class ProfileFields;

// The update-profile window, a child of the main window: shows the stored profile and writes
// changes back.
class frmEditOwner : public QWidget
{
    Q_OBJECT

public:
    explicit frmEditOwner(QWidget* parent = nullptr);

private:
    void LoadProfile();
    void cmdSave_Click();

    ProfileFields* m_fields = nullptr;
};
