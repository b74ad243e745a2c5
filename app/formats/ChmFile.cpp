/*
 * Opens a compiled help file and serves its pages, settings, contents and index. open() reads the
 * whole file once through checkedBytes(), which compares it with the SHA-256 digest written beside
 * it. It copies those exact bytes into a sealed in-memory file and has chmlib open that by its
 * /proc path. It then enumerates every object, reads each one once to catch damage and builds a
 * lower-case lookup over the ordinary pages. Last it reads the settings block for the title,
 * default page, contents file and index file. find() and read() resolve names case-insensitively
 * through that lookup. contents() and index() parse sitemap HTML, and close() resets every member,
 * so a failed open leaves the object closed.
 */
#include "ChmFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <chm_lib.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Sanity limits against a damaged directory: a help file of ours holds a few dozen files and
// nothing near this size.
constexpr int MaxFiles = 20000;
constexpr qint64 MaxObjectSize = 64 * 1024 * 1024;
constexpr qint64 MaxHelpFileSize = 64 * 1024 * 1024;

// Passed through chm_enumerate's void pointer to collectFile() for one walk of the directory.
struct EnumerateContext
{
    QStringList pages;  // the ordinary files: pages, style sheets, pictures, contents
    QStringList others; // the file's own bookkeeping: settings, search index, compression tables
    // Counts every entry, directories included, so the walk is bounded even when it yields no
    // files.
    int seen = 0;
};

// Returning CHM_ENUMERATOR_FAILURE ends the walk. open() checks chm_enumerate's result and closes
// the file.
int collectFile(chmFile*, chmUnitInfo* ui, void* context)
{
    auto* c = static_cast<EnumerateContext*>(context);
    if (++c->seen > MaxFiles)
        return CHM_ENUMERATOR_FAILURE;
    if (!(ui->flags & CHM_ENUMERATE_FILES))
        return CHM_ENUMERATOR_CONTINUE;
    // qstrnlen keeps the read within CHM_MAX_PATHLEN even if the path has no terminating zero.
    const QString path = QString::fromUtf8(ui->path, int(qstrnlen(ui->path, CHM_MAX_PATHLEN)));
    // Only normal objects with a leading slash become pages. Special objects and paths without a
    // slash go to others, which open() reads but never lists.
    if ((ui->flags & CHM_ENUMERATE_NORMAL) && path.startsWith(QLatin1Char('/')))
        c->pages.append(path);
    else
        c->others.append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

// Turns backslashes into slashes and adds a leading slash, e.g. "images\x.png" becomes
// "/images/x.png".
QString withLeadingSlash(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

// Texts in the settings block end in a zero byte.
QString settingText(const QByteArray& data)
{
    // "Help\0\0" gives "Help". With no zero byte the whole block is used.
    const int end = data.indexOf('\0');
    return QString::fromUtf8(end < 0 ? data : data.left(end)).trimmed();
}

// The few character references a sitemap value may carry.
QString decodeEntities(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // Decoded last, so "&amp;lt;" becomes the text "&lt;" rather than "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

ChmFile::~ChmFile()
{
    close();
}

std::function<void()>& ChmFile::afterCheckHook()
{
    // A function-local static shared by every ChmFile, created on first use.
    static std::function<void()> hook;
    return hook;
}

void ChmFile::setAfterCheckHook(std::function<void()> hook)
{
    afterCheckHook() = std::move(hook);
}

std::optional<QByteArray> ChmFile::checkedBytes(const QString& fileName)
{
    QFile digestFile(fileName + QStringLiteral(".sha256"));
    if (!digestFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "<64 hex digits>  <name>"; only the digits count.
    const QByteArray expected = digestFile.read(64).toLower();
    // A digest file shorter than 64 characters fails. The digits are lower-cased because toHex()
    // yields lower-case hex.
    if (expected.size() != 64)
        return std::nullopt;
    QFile file(fileName);
    // The size is checked before reading, so an oversized file is refused without reading it.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxHelpFileSize)
        return std::nullopt;
    // Asks for one byte more than the limit, so a file that grew after the size check is still
    // refused.
    const QByteArray bytes = file.read(MaxHelpFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxHelpFileSize)
        return std::nullopt;
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != expected)
        return std::nullopt;
    return bytes;
}

bool ChmFile::matchesDigest(const QString& fileName)
{
    return checkedBytes(fileName).has_value();
}

bool ChmFile::open(const QString& fileName)
{
    // Closing first means every early return below leaves the object closed, not holding the
    // previous file.
    close();
    if (!QFileInfo(fileName).isFile())
        return false;
    // The file is read once; chmlib is given exactly the bytes that matched the digest, as a sealed
    // file in memory it opens by name, so nothing swapped in at the path afterwards can reach it.
    const std::optional<QByteArray> bytes = checkedBytes(fileName);
    if (!bytes)
        return false;
    if (afterCheckHook())
        afterCheckHook()();
    // MFD_ALLOW_SEALING is needed for the seals added below; MFD_CLOEXEC keeps the descriptor out
    // of child processes.
    const int memory = ::memfd_create("brackwen-help", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (memory < 0)
        return false;
    qint64 written = 0;
    // write() may be partial, so it loops. EINTR retries, and any other failure breaks out with
    // written short of the size.
    while (written < bytes->size()) {
        const ssize_t n = ::write(memory, bytes->constData() + written, size_t(bytes->size() - written));
        if (n <= 0 && errno != EINTR)
            break;
        written += std::max<ssize_t>(n, 0);
    }
    // A short write or a failed seal leaves sealed false, so chmlib is never given a partial copy.
    // The seals forbid resizing, writing and changing the seals.
    const bool sealed = written == bytes->size() &&
                        ::fcntl(memory, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
    if (sealed)
        m_handle = chm_open(QStringLiteral("/proc/self/fd/%1").arg(memory).toLatin1().constData());
    // chmlib holds a descriptor of its own on the same file.
    ::close(memory);
    if (!m_handle)
        return false;
    // The name is kept only once chmlib holds a handle; close() on a later failure clears it
    // again.
    m_fileName = fileName;

    EnumerateContext context;
    // Fails when the walk aborted, e.g. more than MaxFiles entries, or when no ordinary page was
    // found.
    if (!chm_enumerate(m_handle, CHM_ENUMERATE_ALL, collectFile, &context) || context.pages.isEmpty()) {
        close();
        return false;
    }
    // A file cut short or damaged on the way usually still opens; reading every object once
    // finds that out now rather than page by page later.
    for (const QString& path : context.pages + context.others) {
        if (!readStored(path)) {
            close();
            return false;
        }
    }
    // Only pages go into the list and lookup, so read() and find() cannot reach the file's
    // bookkeeping objects; readStored() still can.
    m_fileList = context.pages;
    for (const QString& path : std::as_const(m_fileList))
        m_byLowerPath.insert(path.toLower(), path);
    // Runs after the list is built, because the fallback search for contents and index files walks
    // m_fileList.
    readSystemSettings();
    return true;
}

void ChmFile::close()
{
    if (m_handle)
        chm_close(m_handle);
    m_handle = nullptr;
    m_fileName.clear();
    m_fileList.clear();
    m_byLowerPath.clear();
    m_title.clear();
    m_defaultPage.clear();
    m_contentsFile.clear();
    m_indexFile.clear();
}

QString ChmFile::find(const QString& path) const
{
    // Without this, an empty path would become "/" through withLeadingSlash().
    if (path.isEmpty())
        return {};
    // "FRMTRAP.HTML" becomes the key "/frmtrap.html" and returns the stored "/frmTrap.html". An
    // unknown name returns an empty string.
    return m_byLowerPath.value(withLeadingSlash(path).toLower());
}

std::optional<QByteArray> ChmFile::read(const QString& path) const
{
    const QString stored = find(path);
    if (stored.isEmpty())
        return std::nullopt;
    return readStored(stored);
}

std::optional<QByteArray> ChmFile::readStored(const QString& storedPath) const
{
    if (!m_handle)
        return std::nullopt;
    chmUnitInfo ui{};
    const QByteArray name = storedPath.toUtf8();
    // An over-long name or one chmlib cannot resolve yields nothing.
    if (name.size() > CHM_MAX_PATHLEN || chm_resolve_object(m_handle, name.constData(), &ui) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // Objects over MaxObjectSize are refused before any buffer is allocated.
    if (ui.length > LONGUINT64(MaxObjectSize))
        return std::nullopt;
    // The buffer is sized exactly to the object. A zero-length object returns an empty array
    // without a retrieve call.
    QByteArray data(qsizetype(ui.length), Qt::Uninitialized);
    if (ui.length == 0)
        return data;
    const LONGINT64 got =
        chm_retrieve_object(m_handle, &ui, reinterpret_cast<unsigned char*>(data.data()), 0, LONGINT64(ui.length));
    // A short retrieve means a damaged object, so nothing is returned rather than a partial
    // buffer.
    if (got != LONGINT64(ui.length))
        return std::nullopt;
    return data;
}

// The settings block: a version word, then records of a 16-bit code, a 16-bit length and the data.
void ChmFile::readSystemSettings()
{
    // "/#SYSTEM" is not among the listed pages, so it is read through readStored() directly.
    const std::optional<QByteArray> system = readStored(QStringLiteral("/#SYSTEM"));
    if (system) {
        const QByteArray& s = *system;
        // Skips the 4-byte version word.
        qsizetype at = 4;
        // Values are little-endian. For example, the bytes 03 00 05 00 followed by "Help\0" give
        // code 3 and length 5, and the title becomes "Help".
        while (at + 4 <= s.size()) {
            const int code = uchar(s[at]) | uchar(s[at + 1]) << 8;
            const int length = uchar(s[at + 2]) | uchar(s[at + 3]) << 8;
            at += 4;
            // A record running past the end stops the parse; settings read before it are kept.
            if (at + length > s.size())
                break;
            const QString text = settingText(s.mid(at, length));
            switch (code) {
            case 0:
                m_contentsFile = text;
                break;
            case 1:
                m_indexFile = text;
                break;
            case 2:
                m_defaultPage = text;
                break;
            case 3:
                m_title = text;
                break;
            default:
                break;
            }
            at += length;
        }
    }
    // When the named contents file is absent or none is named, the first listed file ending in
    // ".hhc" is used. ".hhk" is used the same way for the index.
    if (!contains(m_contentsFile))
        m_contentsFile = firstFileEndingIn(QStringLiteral(".hhc"));
    if (!contains(m_indexFile))
        m_indexFile = firstFileEndingIn(QStringLiteral(".hhk"));
}

QString ChmFile::firstFileEndingIn(const QString& suffix) const
{
    for (const QString& path : m_fileList) {
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path;
    }
    return {};
}

QList<ChmFile::Topic> ChmFile::contents() const
{
    // An empty or unknown file name makes read() return nothing, giving an empty list.
    const std::optional<QByteArray> data = read(m_contentsFile);
    return data ? parseSitemap(*data) : QList<Topic>();
}

QList<ChmFile::Topic> ChmFile::index() const
{
    const std::optional<QByteArray> data = read(m_indexFile);
    return data ? parseSitemap(*data) : QList<Topic>();
}

QList<ChmFile::Topic> ChmFile::parseSitemap(const QByteArray& html)
{
    // Each match is either a <ul> or </ul> tag, or a whole <object>…</object>. The lazy body stops
    // at the first </object>.
    static const QRegularExpression token(
        QStringLiteral(R"(<(?<close>/?)ul\b[^>]*>|<object\b(?<attrs>[^>]*)>(?<body>.*?)</object>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Matches only a name before a value, both in double quotes.
    static const QRegularExpression param(
        QStringLiteral(R"re(<param\s+name\s*=\s*"([^"]*)"\s+value\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);

    QList<Topic> topics;
    int depth = 0;
    for (auto it = token.globalMatch(QString::fromUtf8(html)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Without a body the match was a list tag: an opening tag adds one to the depth and a
        // closing tag subtracts one, never going below zero.
        if (m.capturedStart(u"body") < 0) {
            depth = qMax(depth + (m.captured(u"close").isEmpty() ? 1 : -1), 0);
            continue;
        }
        if (!m.captured(u"attrs").contains(QLatin1String("text/sitemap"), Qt::CaseInsensitive))
            continue;
        Topic topic;
        // An object inside one <ul> gets level 0 and one inside two gets level 1. An object
        // outside any list also gets 0.
        topic.level = qMax(depth - 1, 0);
        for (auto p = param.globalMatch(m.captured(u"body")); p.hasNext();) {
            const QRegularExpressionMatch pm = p.next();
            const QString name = pm.captured(1).toLower();
            const QString value = decodeEntities(pm.captured(2).trimmed());
            // The first Name and the first Local win; later ones are ignored.
            if (name == QLatin1String("name") && topic.title.isEmpty())
                topic.title = value;
            else if (name == QLatin1String("local") && topic.page.isEmpty())
                topic.page = value;
        }
        // Entries without a title are dropped. An entry with a title but no page is kept.
        if (!topic.title.isEmpty())
            topics.append(topic);
    }
    return topics;
}
