#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary application folder for one test: the settings file of the build, a fresh empty
// database in traps/corvane.mgr, and the component pointed at it. The previous folder is
// restored when it goes out of scope.
class TestAppFolder
{
public:
    explicit TestAppFolder(bool withDatabase = true);
    ~TestAppFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QString databaseFile() const { return file(QStringLiteral("traps/corvane.mgr")); }
    QString errorLog() const { return file(QStringLiteral("error.log")); }
    // The whole error log, or an empty array when there is none.
    QByteArray errorLogBytes() const;
    // Copies the build's pictures, documents and help into the folder.
    void copyAssets() const;

    bool isValid() const { return m_valid; }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
