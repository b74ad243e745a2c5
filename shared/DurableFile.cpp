#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace durable {

struct FileGroup::Entry
{
    enum class Kind { Bytes, Copy, Produce };
    Kind kind = Kind::Bytes;
    QString target;
    QByteArray bytes;
    QString source;
    std::function<QString(const QString&)> produce;
    int mode = KeepMode;
};

namespace {

using testing::Step;

std::function<int(Step, const QString&)>& faultHook()
{
    static std::function<int(Step, const QString&)> hook;
    return hook;
}

// The errno value a test wants this step to fail with, or 0.
int injected(Step step, const QString& target)
{
    const auto& hook = faultHook();
    return hook ? hook(step, target) : 0;
}

// The errno value behind the last reason made (the writer runs on one thread at a time per group).
thread_local int lastError = 0;

QString errnoText(int error)
{
    lastError = error;
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// A file being written: its target, the temporary it is written under, and (in a group) a kept
// link to the earlier file so a part-way group can be put back.
struct Pending
{
    QString target;
    QString temporary;
    QString kept;
};

QString randomPartName(const QString& target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    const QFileInfo info(target);
    // Stays within the file system's name length for long names.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName().left(200) + QLatin1Char('.') + suffix +
           QStringLiteral(".part");
}

// Creates a new file under a fresh temporary name beside `target`; -1 with errno set on failure.
int createBeside(const QString& target, mode_t mode, QString* path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *path = randomPartName(target);
        const int fd = ::open(native(*path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const char* data, qint64 size, int* error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Closes a descriptor when it goes out of scope, unless it was closed with its result checked.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Writes the entry's contents under a temporary name beside its target and syncs it. Returns the
// reason on failure, with nothing left behind.
QString stage(const FileGroup::Entry& entry, Pending* pending)
{
    using Kind = FileGroup::Entry::Kind;
    pending->target = entry.target;
    lastError = 0;
    if (const int error = injected(Step::Create, entry.target))
        return errnoText(error);

    struct stat existing {};
    const bool hasTarget = ::lstat(native(entry.target).constData(), &existing) == 0;
    if (hasTarget && S_ISDIR(existing.st_mode))
        return errnoText(EISDIR);

    Descriptor source;
    mode_t createMode = 0666;
    if (entry.kind == Kind::Copy) {
        source.reset(::open(native(entry.source).constData(), O_RDONLY | O_CLOEXEC));
        struct stat info {};
        if (source.get() < 0 || ::fstat(source.get(), &info) != 0)
            return errnoText(errno) + QStringLiteral(" (reading %1)").arg(QDir::toNativeSeparators(entry.source));
        createMode = info.st_mode & 0777;
    }
    int exactMode = entry.mode;
    if (exactMode == KeepMode && hasTarget && S_ISREG(existing.st_mode))
        exactMode = int(existing.st_mode & 07777);

    Descriptor file(createBeside(entry.target, createMode, &pending->temporary));
    if (file.get() < 0)
        return errnoText(errno);
    auto fail = [&](int error) {
        file.reset(-1);
        ::unlink(native(pending->temporary).constData());
        pending->temporary.clear();
        return errnoText(error);
    };
    if (exactMode != KeepMode && ::fchmod(file.get(), mode_t(exactMode)) != 0)
        return fail(errno);

    int error = injected(Step::Write, entry.target);
    if (error)
        return fail(error);
    switch (entry.kind) {
    case Kind::Bytes:
        if (!writeAll(file.get(), entry.bytes.constData(), entry.bytes.size(), &error))
            return fail(error);
        break;
    case Kind::Copy: {
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(source.get(), block.data(), size_t(block.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int readError = errno;
                const QString reason = fail(readError);
                return reason + QStringLiteral(" (reading %1)").arg(QDir::toNativeSeparators(entry.source));
            }
            if (n == 0)
                break;
            if (!writeAll(file.get(), block.constData(), n, &error))
                return fail(error);
        }
        break;
    }
    case Kind::Produce: {
        file.reset(-1);
        const QString reason = entry.produce(pending->temporary);
        if (!reason.isEmpty()) {
            ::unlink(native(pending->temporary).constData());
            pending->temporary.clear();
            return reason;
        }
        file.reset(::open(native(pending->temporary).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (file.get() < 0)
            return fail(errno);
        break;
    }
    }

    error = injected(Step::Sync, entry.target);
    if (error || ::fsync(file.get()) != 0)
        return fail(error ? error : errno);
    if (file.close() != 0)
        return fail(errno);
    return {};
}

void removeIfSet(const QString& path)
{
    if (!path.isEmpty())
        ::unlink(native(path).constData());
}

// Keeps the earlier file under a temporary name so that it can be put back: a hard link, which costs
// no space, or a copy on a file system without hard links (a FAT-formatted stick). A target that does
// not exist needs nothing kept.
QString keep(Pending* pending)
{
    struct stat existing {};
    if (::lstat(native(pending->target).constData(), &existing) != 0)
        return errno == ENOENT ? QString() : errnoText(errno);
    int error = injected(Step::Keep, pending->target);
    for (int attempt = 0; !error && attempt < 100; ++attempt) {
        const QString name = randomPartName(pending->target);
        if (::link(native(pending->target).constData(), native(name).constData()) == 0) {
            pending->kept = name;
            return {};
        }
        if (errno != EEXIST)
            error = errno;
    }
    if (error != EPERM && error != EOPNOTSUPP && error != EXDEV && error != EMLINK && error != ENOSYS)
        return errnoText(error ? error : EEXIST);
    FileGroup::Entry copy;
    copy.kind = FileGroup::Entry::Kind::Copy;
    copy.source = pending->target;
    copy.target = pending->target;
    Pending kept;
    const QString reason = stage(copy, &kept);
    pending->kept = kept.temporary;
    return reason;
}

void syncFolder(const QString& folder)
{
    // Some file systems refuse to sync a folder; the rename has been made either way.
    Descriptor fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

Outcome commitEntries(const QList<std::shared_ptr<FileGroup::Entry>>& entries)
{
    QList<Pending> pending(entries.size());
    auto discard = [&pending] {
        for (const Pending& p : pending) {
            removeIfSet(p.temporary);
            removeIfSet(p.kept);
        }
    };

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString reason = stage(*entries.at(i), &pending[i]);
        if (!reason.isEmpty()) {
            discard();
            return {entries.at(i)->target, reason, lastError};
        }
    }
    // A single file is replaced by one rename, which is whole or not at all by itself.
    if (entries.size() > 1) {
        for (Pending& p : pending) {
            const QString reason = keep(&p);
            if (!reason.isEmpty()) {
                discard();
                return {p.target, reason, lastError};
            }
        }
    }

    for (qsizetype i = 0; i < pending.size(); ++i) {
        const Pending& p = pending.at(i);
        int error = injected(Step::Rename, p.target);
        if (!error && ::rename(native(p.temporary).constData(), native(p.target).constData()) != 0)
            error = errno;
        if (!error) {
            pending[i].temporary.clear();
            continue;
        }
        // Put back the files already replaced, newest first.
        for (qsizetype j = i - 1; j >= 0; --j) {
            Pending& done = pending[j];
            if (done.kept.isEmpty())
                ::unlink(native(done.target).constData());
            else
                ::rename(native(done.kept).constData(), native(done.target).constData());
            // A kept copy that could not be put back stays where it is rather than being lost.
            done.kept.clear();
        }
        discard();
        return {p.target, errnoText(error), error};
    }

    QSet<QString> folders;
    for (const Pending& p : pending)
        folders.insert(QFileInfo(p.target).absolutePath());
    for (const QString& folder : folders)
        syncFolder(folder);
    discard();
    return {pending.isEmpty() ? QString() : pending.constLast().target, QString()};
}

} // namespace

QString Outcome::failureText() const
{
    return QStringLiteral("%1 could not be written: %2. Nothing was changed.").arg(QDir::toNativeSeparators(path), reason);
}

Outcome writeFile(const QString& path, const QByteArray& bytes, int mode)
{
    FileGroup group;
    group.add(path, bytes, mode);
    return group.commit();
}

Outcome copyFile(const QString& from, const QString& to, int mode)
{
    FileGroup group;
    group.addCopy(from, to, mode);
    return group.commit();
}

Outcome produceFile(const QString& target, const std::function<QString(const QString&)>& produce, int mode)
{
    auto entry = std::make_shared<FileGroup::Entry>();
    entry->kind = FileGroup::Entry::Kind::Produce;
    entry->target = target;
    entry->produce = produce;
    entry->mode = mode;
    return commitEntries({entry});
}

FileGroup::FileGroup() = default;
FileGroup::~FileGroup() = default;

void FileGroup::add(const QString& path, const QByteArray& bytes, int mode)
{
    auto entry = std::make_shared<Entry>();
    entry->target = path;
    entry->bytes = bytes;
    entry->mode = mode;
    m_entries.append(entry);
}

void FileGroup::addCopy(const QString& from, const QString& to, int mode)
{
    auto entry = std::make_shared<Entry>();
    entry->kind = Entry::Kind::Copy;
    entry->target = to;
    entry->source = from;
    entry->mode = mode;
    m_entries.append(entry);
}

Outcome FileGroup::commit()
{
    return commitEntries(m_entries);
}

bool isTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.part(-journal)?$"));
    return pattern.match(fileName).hasMatch();
}

QStringList removeLeftovers(const QString& folder, const QStringList& extraNames)
{
    QStringList kept;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isTemporaryName(name) && !extraNames.contains(name))
            continue;
        const QString path = dir.filePath(name);
        if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
            kept.append(path);
    }
    return kept;
}

namespace testing {
void setFaultHook(std::function<int(Step, const QString&)> hook)
{
    faultHook() = std::move(hook);
}
} // namespace testing

} // namespace durable
