/*
 * Builds and runs the modal first-use profile window: a title, the seven profile fields, coloured
 * Save and Exit buttons and a note. The constructor makes a new current data component object
 * before the fields exist, and Save later stores through it with Trap::AddOwner. The profile array
 * is completed with a key built from box 0's text, and the window accepts only when storing
 * succeeded. Every other way out goes through reject, which asks before ending the program.
 */
#include "frmAddOwner.h"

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

const char* const TitleText = "User Profile";
const char* const NoteText = "This only needs to be done on first use";
const char* const CloseQuestion1 = "This form must be completed before Brackwen can continue! ";
const char* const CloseQuestion2 = "Do you want to close the Brackwen program now? ";
const char* const CloseTitle = "Continue or Exit";
// Appended to the last name to make the profile's key.
const char* const OwnerKeySuffix = " - 371";

QPushButton* colouredButton(const QString& text, const char* name, const QColor& colour, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(profile::verdana(9.75, true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
    button->setMinimumWidth(110);
    return button;
}

} // namespace

// Frameless, so there is no title bar to close it from; setModal keeps the rest of the program
// blocked while it is open.
frmAddOwner::frmAddOwner(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAddOwner"));
    setModal(true);
    {
        // The busy pointer lasts only while the caption and icon are loaded; the block ends it
        // before the arrow cursor is set.
        BusyPointer busy(this);
        setWindowTitle(app::ChildCaption());
        setWindowIcon(shell::loadIcon(QStringLiteral("images/velmoor.ico")));
    }
    setCursor(Qt::ArrowCursor);
    // A fresh current data component object must exist before Save runs, because Save stores
    // through the current one.
    modGlobal::NewCurrentTrap();

    profile::makeWhite(this);
    setFont(profile::verdana(9.75, false));

    auto* title =
        profile::titleLabel(QString::fromLatin1(TitleText), profile::arial(14.25, true), profile::DarkBlue, this);
    title->setObjectName(QStringLiteral("lblTitle"));

    m_fields = new ProfileFields(this, profile::arial(9.75, true), profile::verdana(9.75, true));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    m_fields->addTo(grid, 0);
    // The window's arrow cursor passes to its children, so each box is given the text cursor back
    // explicitly.
    for (int i = 0; i < ProfileFields::Count; ++i)
        m_fields->box(i)->setCursor(Qt::IBeamCursor);

    m_cmdSave = colouredButton(QStringLiteral("&Save"), "cmdSave", QColor(0x00, 0xC0, 0x00), this);
    auto* cmdExit = colouredButton(QStringLiteral("e&Xit"), "cmdExit", QColor(0xFF, 0x80, 0x00), this);
    m_fields->setSaveButton(m_cmdSave);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* note = profile::titleLabel(QString::fromLatin1(NoteText), profile::verdana(8.25, true), Qt::red, this);
    note->setObjectName(QStringLiteral("lblNote"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(note);
    setFixedWidth(440);
    // The height is taken from the layout's size hint only after every widget is in it, and fixing
    // both sizes stops resizing.
    setFixedHeight(sizeHint().height());

    connect(m_cmdSave, &QPushButton::clicked, this, &frmAddOwner::cmdSave_Click);
    // QWidget::close on a dialog runs QDialog's close handling, which calls reject, so e&Xit asks
    // the same question as Esc.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmAddOwner::ShowModal()
{
    // Start-up shows the busy pointer; the user types here, so the window gets the arrow.
    modGlobal::NormalPointer();
    exec();
}

void frmAddOwner::cmdSave_Click()
{
    const bool saved = m_fields->Save(
        this, [this](QStringList& strText) { strText << m_fields->box(0)->text() + QLatin1String(OwnerKeySuffix); },
        &Trap::AddOwner);
    if (saved)
        accept(); // hides the window, so start-up goes on; no closing question
}

void frmAddOwner::reject()
{
    const QString question =
        QString::fromLatin1(CloseQuestion1) + QStringLiteral("\n\n") + QString::fromLatin1(CloseQuestion2);
    // No is the default answer, so Enter on the question keeps the window open.
    if (shell::MsgBox(question, shell::BoxIcon::Question, shell::BoxButtons::YesNo, QString::fromLatin1(CloseTitle),
                      shell::BoxResult::No) != shell::BoxResult::Yes)
        return; // stays open with its texts
    modGlobal::EndProgram();
    // EndProgram ends the process; should it come back (a test), the window closes all the same.
    QDialog::reject();
}
