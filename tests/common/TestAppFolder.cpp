/*
 * Builds a throwaway application folder for one test. The constructor copies the build's
 * brackwen.ini into a temporary directory, points the component at that directory, makes traps/
 * and, when asked, an empty database; m_valid turns true only after every step succeeds. The
 * destructor hands the component an empty folder path, and copyAssets copies the build's asset
 * folders in through the recursive copyTree.
 */
#include "TestAppFolder.h"

#include "AppFolder.h"
#include "Database.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    // A source that does not exist counts as copied, so a missing asset folder is simply passed
    // over.
    if (!source.exists())
        return true;
    QDir().mkpath(to);
    const auto entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (!copyTree(entry.filePath(), target))
                return false;
        } else if (!QFile::copy(entry.filePath(), target)) {
            // The first failed copy stops the whole walk; QFile::copy also fails when the target
            // already exists.
            return false;
        }
    }
    return true;
}

} // namespace

TestAppFolder::TestAppFolder(bool withDatabase)
{
    // Every early return leaves m_valid false, and isValid is how the test learns of it.
    if (!m_dir.isValid())
        return;
    const QString buildApp = QStringLiteral(BRACKWEN_BUILD_APP_DIR);
    if (!QFile::copy(buildApp + QStringLiteral("/brackwen.ini"), file(QStringLiteral("brackwen.ini"))))
        return;
    corvane::setApplicationFolder(m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("traps"));
    if (withDatabase && !corvane::createEmptyDatabase(databaseFile(), corvane::databasePassword()))
        return;
    m_valid = true;
}

TestAppFolder::~TestAppFolder()
{
    corvane::setApplicationFolder(QString());
}

QByteArray TestAppFolder::errorLogBytes() const
{
    QFile log(errorLog());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return log.readAll();
}

void TestAppFolder::copyAssets() const
{
    const QString buildApp = QStringLiteral(BRACKWEN_BUILD_APP_DIR);
    for (const char* sub : {"images", "text", "help"})
        copyTree(buildApp + QLatin1Char('/') + QLatin1String(sub), file(QLatin1String(sub)));
}
