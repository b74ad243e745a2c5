#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The one way Brackwen writes a file: the new contents go to a temporary file beside the target
// (".<name>.XXXXXX.part"), every write is checked, the file is flushed and fsync'ed, renamed over
// the target, and the folder is fsync'ed. On any failure the temporary file is removed, the target
// is left byte-for-byte as it was, and the reason is returned (the system's text for the error,
// "No space left on device", "Permission denied", ...).
//
//     const durable::Outcome done = durable::writeFile(path, bytes);
//     if (!done)
//         showError(done.failureText()); // "<path> could not be written: <reason>. Nothing was changed."
//
// Several files that belong together are written as one group: all temporary files are written and
// synced first, then renamed; when a rename fails part-way the files already renamed are put back
// from kept copies (hard links to the earlier files), so the folders hold all old or all new files.
//
//     durable::FileGroup group;
//     group.add(dir + "/traps.csv", traps);
//     group.addCopy(databasePath, dir + "/corvane.mgr");
//     const durable::Outcome done = group.commit();
//
// A target that is a symbolic link is replaced by the file itself; nothing is written through the
// link. Permissions: a replaced file keeps its own; a new file gets 0666 less the umask (a copy: the
// source's permissions less the umask), unless a mode is given.
namespace durable {

// What came of a write. False when nothing was changed; `path` names the file that failed.
struct Outcome
{
    QString path;
    QString reason; // empty when the write succeeded
    int error = 0;  // the errno value behind `reason`, when there is one
    bool ok() const { return reason.isEmpty(); }
    explicit operator bool() const { return ok(); }
    // "<path> could not be written: <reason>. Nothing was changed."
    QString failureText() const;
};

constexpr int KeepMode = -1;

// Writes `bytes` as the whole contents of `path`.
Outcome writeFile(const QString& path, const QByteArray& bytes, int mode = KeepMode);

// Copies the file `from` to `to`, streaming (for large files such as the database).
Outcome copyFile(const QString& from, const QString& to, int mode = KeepMode);

// Lets `produce` write the contents itself (a library that writes only to a path, such as the
// database engine): it is given the path of an empty temporary file beside `target` and returns an
// empty text on success or the reason it failed. The file is then synced and renamed into place.
// `produce` removes any side files of its own (a journal) before it returns.
Outcome produceFile(const QString& target, const std::function<QString(const QString& temporary)>& produce,
                    int mode = KeepMode);

// Several files written together: all are replaced, or none is.
class FileGroup
{
public:
    FileGroup();
    ~FileGroup();
    FileGroup(const FileGroup&) = delete;
    FileGroup& operator=(const FileGroup&) = delete;

    void add(const QString& path, const QByteArray& bytes, int mode = KeepMode);
    void addCopy(const QString& from, const QString& to, int mode = KeepMode);
    Outcome commit();

    struct Entry; // one file of the group; defined by the writer

private:
    QList<std::shared_ptr<Entry>> m_entries;
};

// True for a name the writer gives its temporary files and kept copies (".<name>.XXXXXX.part").
bool isTemporaryName(const QString& fileName);

// Removes the temporary files an interrupted write left in `folder` (only the writer's own names,
// plus the extra exact names given). Returns the paths that could not be removed.
QStringList removeLeftovers(const QString& folder, const QStringList& extraNames = {});

namespace testing {
// The steps of a write a test can make fail.
enum class Step { Create, Write, Sync, Keep, Rename };
// Before each step the hook is asked; a non-zero errno value makes that step fail with it.
void setFaultHook(std::function<int(Step step, const QString& target)> hook);
} // namespace testing

} // namespace durable
