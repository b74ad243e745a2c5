/*
 * Builds the modal About dialog: title and version labels, a read-only box filled from an RTF
 * document in the application folder, two address lines, a web-page button and an OK button. The
 * constructor makes each widget through makeFont and centred, stacks them in one vertical layout
 * and then fixes the dialog at that layout's size hint. The web button goes through
 * OpenWebAddress, which checks the address before handing it to the desktop.
 */
#include "frmAbout.h"

#include "AppFolder.h"
#include "AppInfo.h"
#include "Picture.h"
#include "RtfReader.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char* const DocumentPath = "text/About.rtf";
const char* const VersionPrefix = "Version ";
const char* const MakerName = "Velmoor";
const char* const AddressLine1 = "Velmoor Software Works, 12 Tamarack Road";
const char* const AddressLine2 = "Cedar Hollow, North Country";
const char* const VisitText = "Click here to visit our web site at";

// Italic defaults to off. Only the maker line passes it as true.
QFont makeFont(const char* family, double pointSize, bool bold, bool italic = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The label is parented at creation, so the dialog owns it and deletes it. Its object name lets it
// be found by name later.
QLabel* centred(const QString& text, const char* name, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    setFont(makeFont("Liberation Sans", 9.75, false));
    setWindowTitle(app::AppTitle());
    setWindowIcon(shell::loadIcon(QStringLiteral("images/velmoor.ico")));

    // Arial Black and Comic Sans MS are drawn with the fonts every system here has; Lucida
    // Handwriting with an italic serif.
    auto* title = centred(app::AppTitle(), "lblTitle", makeFont("Liberation Sans", 12, true), this);
    auto* version = centred(QLatin1String(VersionPrefix) + app::VersionText(), "lblVersion",
                            makeFont("Liberation Sans", 9, false), this);

    auto* rtbox = new QTextEdit(this);
    rtbox->setObjectName(QStringLiteral("rtbox"));
    rtbox->setAccessibleName(QStringLiteral("About Brackwen"));
    rtbox->setReadOnly(true);
    rtbox->setFixedSize(400, 230);
    // A missing or unreadable document leaves the box empty.
    RtfReader::readFile(corvane::appPath(QString::fromLatin1(DocumentPath)), rtbox->document());
    // Whatever position the reader leaves the cursor at, the box opens scrolled to the top of the
    // document.
    rtbox->moveCursor(QTextCursor::Start);

    auto* maker = centred(QString::fromLatin1(MakerName), "lblMaker", makeFont("DejaVu Serif", 9.75, true, true), this);
    auto* address1 =
        centred(QString::fromLatin1(AddressLine1), "lblAddress[0]", makeFont("Liberation Sans", 8.25, false), this);
    auto* address2 =
        centred(QString::fromLatin1(AddressLine2), "lblAddress[1]", makeFont("Liberation Sans", 8.25, false), this);
    auto* visit = centred(QString::fromLatin1(VisitText), "lblVisit", makeFont("Liberation Sans", 8.25, false), this);

    auto* cmdVelmoor = new QPushButton(QString::fromLatin1(MakerName), this);
    cmdVelmoor->setObjectName(QStringLiteral("cmdVelmoor"));
    // The caption is only the maker's name; the name says what pressing it does.
    cmdVelmoor->setAccessibleName(QStringLiteral("Open the maker's web page"));
    cmdVelmoor->setFont(makeFont("DejaVu Sans", 9.75, true));
    // An auto-default button becomes the default while it has focus. Without this, Enter on the
    // focused button would open the web page instead of closing the dialog.
    cmdVelmoor->setAutoDefault(false);
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(makeFont("Liberation Sans", 9.75, true));
    // Enter anywhere in the dialog presses OK, which is connected to accept.
    cmdOK->setDefault(true);
    for (QPushButton* button : {cmdVelmoor, cmdOK})
        button->setMinimumWidth(120);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addSpacing(6);
    layout->addWidget(rtbox, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(maker);
    layout->addWidget(address1);
    layout->addWidget(address2);
    layout->addSpacing(6);
    layout->addWidget(visit);
    layout->addWidget(cmdVelmoor, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    // Every widget is already in the layout, so the size hint covers them all. After this the
    // dialog cannot be resized.
    setFixedSize(sizeHint());

    connect(cmdVelmoor, &QPushButton::clicked, this, &frmAbout::cmdVelmoor_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::cmdVelmoor_Click()
{
    // The result is ignored: an address that is refused or fails to open does nothing visible.
    OpenWebAddress(corvane::makerWebAddress());
}

bool frmAbout::OpenWebAddress(const QString& address)
{
    // Trimming first allows stray spaces around a stored address. StrictMode makes a malformed
    // address invalid instead of letting it be fixed up.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lower-cased, so "HTTP" passes. A file address fails on both the host
    // and the scheme, and a mailto address has no host, so neither is opened.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // Returns whether the desktop reports that it opened the URL.
    return QDesktopServices::openUrl(url);
}
