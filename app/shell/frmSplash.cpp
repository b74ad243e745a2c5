/*
 * Builds and runs the fixed-size, frameless start-up window. The constructor lays out a boxed
 * frame holding the owner line, a picture and the product texts, above an "Initializing..." line
 * and a hidden progress bar. Run creates the window on the stack and calls Load, which fills in
 * the version, owner and picture, centres and shows the window and steps the bar through
 * RunProgress. When Load returns, Run closes the window, and the object is destroyed as Run ends.
 */
#include "frmSplash.h"

#include "AppInfo.h"
#include "BusyPointer.h"
#include "modGlobal.h"
#include "Picture.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const char* const MakerName = "Velmoor";
const char* const ProductName = "Brackwen";
const char* const MakerLine = "Velmoor Software Works, Cedar Hollow";
const char* const InitializingText = "Initializing...";
const char* const PicturePath = "images/bn-03.jpg";

// The bar runs from 0 to this value in steps of ProgressStep. Changing either value changes the
// number of pauses and so how long the splash stays up.
constexpr int ProgressMaximum = 16;
constexpr int ProgressStep = 2;

QFont makeFont(const char* family, double pointSize, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

// The colour goes into the label's own palette as WindowText. Vertical centring is always added to
// the horizontal alignment passed in.
QLabel* label(const QString& text, const char* name, const QFont& font, const QColor& colour, Qt::Alignment alignment,
              QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setCursor(Qt::ArrowCursor);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without auto-fill, the white palette colour would not be painted as the window's background.
    setAutoFillBackground(true);

    // Arial Black, Comic Sans MS and MS Sans Serif are drawn with the fonts every system here has.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraSplash"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);

    m_owner = label(QString(), "lblOwner", makeFont("Liberation Sans", 9, true), QColor(0x00, 0x00, 0x80),
                    Qt::AlignHCenter, frame);
    m_image = new QLabel(frame);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setFixedSize(150, 190);
    // The picture is stretched to 150 by 190 whatever its own size, without keeping its aspect
    // ratio.
    m_image->setScaledContents(true);
    auto* company = label(QString::fromLatin1(MakerName), "lblCompanyProduct", makeFont("DejaVu Sans", 18, true),
                          QColor(0xC0, 0xC0, 0xC0), Qt::AlignHCenter, frame);
    auto* product = label(QString::fromLatin1(ProductName), "lblProductName", makeFont("DejaVu Sans", 27.75, true),
                          QColor(0x80, 0x00, 0x00), Qt::AlignHCenter, frame);
    m_lblVersion = label(QString(), "lblVersion", makeFont("DejaVu Sans", 9, false), QColor(0x99, 0x33, 0x33),
                         Qt::AlignRight, frame);
    auto* maker = label(QString::fromLatin1(MakerLine), "lblMaker", makeFont("Liberation Sans", 8.25, false), Qt::black,
                        Qt::AlignLeft, frame);

    auto* texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(company);
    texts->addWidget(product);
    texts->addWidget(m_lblVersion);
    texts->addStretch();
    texts->addWidget(maker);
    // The owner line spans both columns of row 0. Row 1 holds the picture on the left and the
    // texts on the right.
    auto* inside = new QGridLayout(frame);
    inside->setContentsMargins(12, 8, 12, 10);
    inside->setHorizontalSpacing(16);
    inside->addWidget(m_owner, 0, 0, 1, 2);
    inside->addWidget(m_image, 1, 0);
    inside->addLayout(texts, 1, 1);

    auto* initializing = label(QString::fromLatin1(InitializingText), "lblInitializing",
                               makeFont("Liberation Sans", 8.25, true), QColor(0x00, 0x00, 0x80), Qt::AlignLeft, this);
    m_proBar = new QProgressBar(this);
    m_proBar->setObjectName(QStringLiteral("proBar"));
    m_proBar->setAccessibleName(QStringLiteral("Starting Brackwen"));
    m_proBar->setTextVisible(false);
    m_proBar->setFixedHeight(16);
    // The bar stays hidden until Load makes it visible, just before the window is shown.
    m_proBar->setVisible(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(initializing);
    bottom->addWidget(m_proBar, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    // The window never grows, so the layout must fit inside 480 by 300.
    setFixedSize(480, 300);
}

void frmSplash::Run()
{
    // A stack object, destroyed as soon as Run returns, after the close below.
    frmSplash splash;
    splash.Load();
    BusyPointer busy(&splash);
    splash.close();
}

void frmSplash::Load()
{
    {
        BusyPointer busy(this);
        m_lblVersion->setText(app::VersionText());
        m_owner->setText(modGlobal::OwnerName());
        m_image->setPixmap(shell::loadPicture(QString::fromLatin1(PicturePath)));
        m_proBar->setVisible(true);
        // The window is centred on the primary screen's available area. For a 1920x1040 area, the
        // centre (959,519) minus the window's centre (239,149) puts its corner at (720,370).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
        // The progress run happens inside the busy scope, so the busy pointer lasts the whole run.
        RunProgress();
    }
    // The busy scope has ended, and the window's own pointer is set back to the arrow.
    setCursor(Qt::ArrowCursor);
}

void frmSplash::RunProgress()
{
    m_proBar->setRange(0, ProgressMaximum);
    // Nine values; each wait lasts until the clock's next whole second, so seven to eight
    // seconds in all, with the window repainting meanwhile.
    for (int value = 0; value <= ProgressMaximum; value += ProgressStep) {
        m_proBar->setValue(value);
        // There is no pause after the last value, so the full bar is left as soon as it is
        // reached.
        if (value < ProgressMaximum)
            modGlobal::Pause(0);
    }
}
