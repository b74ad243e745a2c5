/*
 * Shows a compiled help file in a window, with a contents tree and a filterable keyword index
 * beside a text browser. Every page, style sheet and picture the browser shows is read from the
 * file under help: URLs. A click in the tree or the index goes through showPage, which sets the
 * browser's source; the browser then asks loadResource for each resource, and its sourceChanged
 * signal makes markCurrentTopic select the matching tree item. Clicked links go to followLink,
 * which keeps help: pages in the browser and hands any other scheme to the desktop. The browser
 * holds a reference to the ChmFile the window owns, so that file must outlive the browser.
 */
#include "HelpViewerWindow.h"

#include "Picture.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Items of the contents tree and of the index keep their page name under this role.
constexpr int PageRole = Qt::UserRole;

// Window object names that have no page of their own.
struct Alias
{
    const char* topic;
    const char* page;
};
// pageForTopic matches these against a topic without regard to case, before it looks up any page.
constexpr Alias Aliases[] = {
    {"frmAddOwner", "frmMain.html#firstuse"},
    {"frmSplash", "frmMain.html"},
    {"rptSeasonSummary", "SeasonSummary.html"},
};

// Pages are addressed as help:/frmTrap.html. With a scheme of their own the URLs are absolute, so
// the browser resolves relative links, style sheets and pictures against the page that names them.
const QString HelpScheme = QStringLiteral("help");

// Turns a page name into a help: URL. The part before the first # is the path, with backslashes
// made slashes and a leading slash added: frmMain.html#firstuse gives path /frmMain.html and
// fragment firstuse.
QUrl pageUrl(const QString& page)
{
    QString path = page.trimmed().section(QLatin1Char('#'), 0, 0);
    const QString fragment = page.trimmed().section(QLatin1Char('#'), 1);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    QUrl url;
    url.setScheme(HelpScheme);
    url.setPath(path);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

// The path in lower case and without its fragment, so that pages compare equal regardless of case
// or anchor.
QString pagePath(const QUrl& url)
{
    return url.path().toLower();
}

class HelpBrowser : public QTextBrowser
{
public:
    HelpBrowser(const ChmFile& file, QWidget* parent) : QTextBrowser(parent), m_file(file) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        // Relative names are resolved against the page being shown; anything outside the help
        // scheme loads nothing.
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (url.scheme() != HelpScheme)
            return {};
        const std::optional<QByteArray> data = m_file.read(url.path());
        if (!data)
            return {};
        switch (type) {
        case QTextDocument::HtmlResource: {
            // The decoder follows the page's byte order mark or declared charset; a charset that
            // cannot be decoded falls back to UTF-8.
            QStringDecoder decoder = QStringDecoder::decoderForHtml(*data);
            if (!decoder.isValid())
                decoder = QStringDecoder(QStringDecoder::Utf8);
            return QString(decoder.decode(*data));
        }
        case QTextDocument::StyleSheetResource:
            return QString::fromUtf8(*data);
        case QTextDocument::ImageResource: {
            const QImage image = QImage::fromData(*data);
            return image.isNull() ? QVariant() : QVariant(image);
        }
        default:
            // Any other resource type gets the raw bytes.
            return *data;
        }
    }

private:
    // Refers to the ChmFile the window owns; the window deletes the browser before that file is
    // released.
    const ChmFile& m_file;
};

} // namespace

HelpViewerWindow::HelpViewerWindow(std::unique_ptr<ChmFile> file, QWidget* parent)
    : QWidget(parent, Qt::Window), m_file(std::move(file))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(m_file->title().isEmpty() ? QStringLiteral("Brackwen Help") : m_file->title());
    setWindowIcon(shell::loadIcon(QStringLiteral("images/velmoor.ico")));

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(18, 18));
    m_back = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"));
    m_back->setObjectName(QStringLiteral("actBack"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"));
    m_forward->setObjectName(QStringLiteral("actForward"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_home = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Start Page"));
    m_home->setObjectName(QStringLiteral("actHome"));

    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("tvContents"));
    m_contents->setHeaderHidden(true);
    m_contents->setRootIsDecorated(true);
    m_contents->setUniformRowHeights(true);

    auto* indexPage = new QWidget;
    m_indexFilter = new QLineEdit;
    m_indexFilter->setObjectName(QStringLiteral("txtIndex"));
    m_indexFilter->setPlaceholderText(tr("Type a word to find"));
    m_indexFilter->setClearButtonEnabled(true);
    m_index = new QListWidget;
    m_index->setObjectName(QStringLiteral("lstIndex"));
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(m_index);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabNavigation"));
    m_tabs->addTab(m_contents, tr("Contents"));
    m_tabs->addTab(indexPage, tr("Index"));

    m_browser = new HelpBrowser(*m_file, this);
    m_browser->setObjectName(QStringLiteral("txtPage"));
    // Links are followed here: pages of the file in the viewer, web and mail addresses outside.
    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Extra width goes to the page pane, while the navigation pane keeps its share; neither pane
    // can be collapsed to nothing.
    splitter->setSizes({250, 710});
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    // Back and Forward start disabled, and the browser's backwardAvailable and forwardAvailable
    // signals enable them as its history grows.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_home, &QAction::triggered, this, [this] { showPage(startPage()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewerWindow::markCurrentTopic);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewerWindow::followLink);

    // A tree item with a page opens that page; an item without one, a heading, opens or closes
    // instead.
    auto openItem = [this](QTreeWidgetItem* item) {
        const QString page = item ? item->data(0, PageRole).toString() : QString();
        if (!page.isEmpty())
            showPage(page);
        else if (item)
            item->setExpanded(!item->isExpanded());
    };
    connect(m_contents, &QTreeWidget::itemClicked, this, openItem);
    connect(m_contents, &QTreeWidget::itemActivated, this, openItem);
    auto openIndexEntry = [this](QListWidgetItem* item) {
        if (item)
            showPage(item->data(PageRole).toString());
    };
    connect(m_index, &QListWidget::itemClicked, this, openIndexEntry);
    connect(m_index, &QListWidget::itemActivated, this, openIndexEntry);
    connect(m_indexFilter, &QLineEdit::textChanged, this, &HelpViewerWindow::filterIndex);
    // The Index tab's page is the filter's parent, so choosing that tab puts focus in the filter.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (m_tabs->widget(tab) == m_indexFilter->parentWidget())
            m_indexFilter->setFocus();
    });
    // Enter opens the first entry the filter leaves visible; with none visible it does nothing.
    connect(m_indexFilter, &QLineEdit::returnPressed, this, [this, openIndexEntry] {
        for (int i = 0; i < m_index->count(); ++i) {
            if (!m_index->item(i)->isHidden()) {
                openIndexEntry(m_index->item(i));
                return;
            }
        }
    });

    fillContents();
    fillIndex();

    resize(980, 680);
    // The window is kept within 90% of the primary screen's free area in each direction and
    // centred on it: on a 1280 by 720 area, 980 by 680 becomes 980 by 648.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size().boundedTo(available.size() * 0.9));
        move(available.center() - rect().center());
    }
}

HelpViewerWindow::~HelpViewerWindow()
{
    // The browser reads from the file while it is destroyed.
    delete m_browser;
}

void HelpViewerWindow::fillContents()
{
    // parents holds the path from the root to the last item added, one item per level.
    QList<QTreeWidgetItem*> parents;
    for (const ChmFile::Topic& topic : m_file->contents()) {
        // A level deeper than the current path is clamped, so the item hangs under the last item
        // added: levels 0, 1, 1, 3 put the first item at the top, the next two under it, and the
        // last under the third.
        const int level = qMin(topic.level, int(parents.size()));
        parents.resize(level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.last());
        item->setText(0, topic.title);
        item->setData(0, PageRole, topic.page);
        item->setIcon(0, style()->standardIcon(topic.page.isEmpty() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
        parents.append(item);
    }
    // Only .html and .htm files are listed. Each is titled by its path without the first character
    // and up to the first dot, so /frmTrap.html shows as frmTrap.
    if (m_contents->topLevelItemCount() == 0) {
        // No table of contents: list the pages themselves.
        for (const QString& path : m_file->files()) {
            if (!path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) &&
                !path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
                continue;
            auto* item = new QTreeWidgetItem(m_contents);
            item->setText(0, path.mid(1).section(QLatin1Char('.'), 0, 0));
            item->setData(0, PageRole, path);
            item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
    }
    // Every branch starts open.
    m_contents->expandAll();
}

void HelpViewerWindow::fillIndex()
{
    for (const ChmFile::Topic& topic : m_file->index()) {
        if (topic.page.isEmpty())
            continue;
        auto* item = new QListWidgetItem(topic.title, m_index);
        item->setData(PageRole, topic.page);
    }
    if (m_index->count() == 0)
        m_tabs->setTabVisible(1, false);
}

void HelpViewerWindow::filterIndex(const QString& text)
{
    const QString wanted = text.trimmed();
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < m_index->count(); ++i) {
        QListWidgetItem* item = m_index->item(i);
        // A case-insensitive substring match; an empty or blank filter shows every entry.
        const bool shown = wanted.isEmpty() || item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // The first entry still shown becomes current; when nothing matches, the current item is left
    // as it was.
    if (first)
        m_index->setCurrentItem(first);
}

void HelpViewerWindow::showPage(const QString& page)
{
    if (page.isEmpty())
        return;
    const QUrl url = pageUrl(page);
    // The paths are compared before setSource changes the source, so a jump within the page
    // already shown is scrolled to its anchor explicitly.
    const bool samePage = pagePath(url) == pagePath(m_browser->source());
    m_browser->setSource(url);
    if (samePage && url.hasFragment())
        m_browser->scrollToAnchor(url.fragment());
}

QString HelpViewerWindow::startPage() const
{
    // Falls back from the file's default page to the first contents topic the file holds, and then
    // to frmMain.html whether or not that page exists.
    if (m_file->contains(m_file->defaultPage()))
        return m_file->defaultPage();
    for (const ChmFile::Topic& topic : m_file->contents()) {
        if (m_file->contains(pageUrl(topic.page).path()))
            return topic.page;
    }
    return QStringLiteral("frmMain.html");
}

QString HelpViewerWindow::pageForTopic(const QString& topic) const
{
    const QString name = topic.trimmed();
    if (name.isEmpty())
        return startPage();
    // The lookup runs in order: a blank topic gives the start page, then come the aliases, then
    // the reports page for any rpt name, then a page named after the topic, and otherwise the
    // start page.
    for (const Alias& alias : Aliases) {
        if (name.compare(QLatin1String(alias.topic), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(alias.page);
    }
    if (name.startsWith(QLatin1String("rpt"), Qt::CaseInsensitive) && m_file->contains(QStringLiteral("Reports.html")))
        return QStringLiteral("Reports.html");
    // Tried in this order, so frmTrap looks for /frmTrap.html, then /frmTrap.htm, then /frmTrap;
    // the name find returns is used, with the topic's fragment kept.
    const QString candidates[] = {name + QLatin1String(".html"), name + QLatin1String(".htm"), name};
    for (const QString& candidate : candidates) {
        const QString stored = m_file->find(pageUrl(candidate).path());
        if (!stored.isEmpty()) {
            const QUrl url = pageUrl(candidate);
            return url.hasFragment() ? stored + QLatin1Char('#') + url.fragment() : stored;
        }
    }
    return startPage();
}

void HelpViewerWindow::followLink(const QUrl& link)
{
    const QUrl url = link.isRelative() ? m_browser->source().resolved(link) : link;
    // Any other scheme, such as http or mailto, goes to the desktop's handler; only help: pages
    // stay in the viewer.
    if (url.scheme() != HelpScheme) {
        QDesktopServices::openUrl(url);
        return;
    }
    // A link to an anchor in the page shown scrolls without loading again; any other page becomes
    // the source, which adds it to the browser's history.
    if (pagePath(url) == pagePath(m_browser->source()) && url.hasFragment())
        m_browser->scrollToAnchor(url.fragment());
    else
        m_browser->setSource(url);
}

void HelpViewerWindow::markCurrentTopic(const QUrl& url)
{
    const QString path = pagePath(url);
    QTreeWidgetItem* match = nullptr;
    for (QTreeWidgetItemIterator it(m_contents); *it && !match; ++it) {
        // The first item in tree order whose page matches, ignoring case and fragment, is chosen.
        if (pagePath(pageUrl((*it)->data(0, PageRole).toString())) == path)
            match = *it;
    }
    // The tree's signals are blocked, so selecting the item here does not run handlers of the
    // tree's own selection signals.
    const QSignalBlocker blocker(m_contents);
    m_contents->setCurrentItem(match);
    if (match)
        m_contents->scrollToItem(match);
    else
        m_contents->clearSelection();
}
