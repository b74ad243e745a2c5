/*
 * Builds the update-profile window: a title, the seven profile fields and Save and Exit buttons,
 * then fills the boxes from the stored owner record. Like the first-use window, it makes a new
 * current data component object in the constructor. LoadProfile reads the owner through that
 * object into the shared record set and fills the boxes from it. Save writes through
 * Trap::UpdateOwner and closes the window only when storing succeeded.
 */
#include "frmEditOwner.h"

#include "AppInfo.h"
#include "BusyPointer.h"
#include "ButtonKeys.h"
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

} // namespace

frmEditOwner::frmEditOwner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEditOwner"));
    {
        BusyPointer busy(this);
        setWindowTitle(app::ChildCaption());
        setWindowIcon(shell::loadIcon(QStringLiteral("images/velmoor.ico")));
    }
    modGlobal::NewCurrentTrap();

    profile::makeWhite(this);
    setFont(profile::verdana(9.75, false));

    auto* title =
        profile::titleLabel(QString::fromLatin1(TitleText), profile::verdana(14.25, true), profile::DarkBlue, this);
    title->setObjectName(QStringLiteral("lblTitle"));

    // Unlike the first-use window, this one uses Verdana for the captions as well as the boxes.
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
    // Enter in the last box moves to Save; Enter there saves.
    ButtonKeys::enterPressesAll(this);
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
    // Width is fixed at 460 and height at the layout's size hint, taken once every widget is
    // placed.
    setFixedSize(QSize(460, sizeHint().height()));

    connect(cmdSave, &QPushButton::clicked, this, &frmEditOwner::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Runs last, because Fill needs the boxes made above.
    LoadProfile();
}

void frmEditOwner::LoadProfile()
{
    BusyPointer busy(this);
    // rs refers to the shared record set, so the assignment puts the owner record there, where
    // Fill reads it before CloseRecordset is called.
    auto& rs = modGlobal::SharedRecordset();
    if (Trap* trap = modGlobal::CurrentTrap())
        rs = trap->LoadOwner();
    // When the shared set is empty, Fill is skipped and the boxes keep their empty texts.
    if (rs)
        m_fields->Fill(*rs);
    modGlobal::CloseRecordset();
}

void frmEditOwner::cmdSave_Click()
{
    // Elements 8 and 9 are not used by the update.
    if (m_fields->Save(this, [](QStringList& strText) { strText << QString() << QString(); }, &Trap::UpdateOwner))
        close();
}
