#include "frmEditOwner.h"

#include "AppInfo.h"
#include "BusyPointer.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "Picture.h"
#include "ProfileFields.h"
#include "ProfileLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const TitleText = "Update User Profile";
const char* const SavedText = "Profile Information Saved! ";
const char* const SavedTitle = "Record Saved Successfully";
const char* const NotSavedText = "Profile Record was NOT Saved! ";

} // namespace

frmEditOwner::frmEditOwner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEditOwner"));
    {
        BusyPointer busy;
        setWindowTitle(app::ChildCaption());
        setWindowIcon(shell::loadIcon(QStringLiteral("images/velmoor.ico")));
    }
    modGlobal::NewCurrentTrap();

    profile::makeWhite(this);
    setFont(profile::verdana(9.75, false));

    auto* title =
        profile::titleLabel(QString::fromLatin1(TitleText), profile::verdana(14.25, true), profile::DarkBlue, this);
    title->setObjectName(QStringLiteral("lblTitle"));

    m_fields = new ProfileFields(this, profile::verdana(9.75, true), profile::verdana(9.75, true));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    m_fields->addTo(grid, 0);

    auto* cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* cmdExit = new QPushButton(QStringLiteral("e&Xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* button : {cmdSave, cmdExit}) {
        button->setFont(profile::verdana(9.75, true));
        button->setMinimumWidth(110);
    }
    m_fields->setSaveButton(cmdSave);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedSize(QSize(460, sizeHint().height()));

    connect(cmdSave, &QPushButton::clicked, this, &frmEditOwner::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    LoadProfile();
}

void frmEditOwner::LoadProfile()
{
    BusyPointer busy;
    auto& rs = modGlobal::SharedRecordset();
    if (Trap* trap = modGlobal::CurrentTrap())
        rs = trap->LoadOwner();
    if (rs)
        m_fields->Fill(*rs);
    modGlobal::CloseRecordset();
}

void frmEditOwner::cmdSave_Click()
{
    modGlobal::TrimTexts(this);
    if (!m_fields->Check())
        return;

    QStringList strText = m_fields->ProfileArray();
    strText << QString() << QString(); // elements 8 and 9 are not used by the update
    bool saved = false;
    {
        BusyPointer busy;
        if (Trap* trap = modGlobal::CurrentTrap())
            saved = trap->UpdateOwner(strText);
    }
    if (!saved) {
        shell::MsgBox(QString::fromLatin1(NotSavedText), shell::BoxIcon::Critical, shell::BoxButtons::Ok);
        return;
    }
    modGlobal::SetOwnerName(m_fields->FullName());
    shell::MsgBox(QString::fromLatin1(SavedText), shell::BoxIcon::Exclamation, shell::BoxButtons::Ok,
                  QString::fromLatin1(SavedTitle));
    close();
}
