#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct chmFile;

// A compiled help file (.chm) opened read-only. Every name inside is a path with a leading "/"
// ("/frmTrap.html", "/images/x.png") and is matched without regard to letter case. A missing,
// foreign or damaged file fails to open; nothing here throws.
//
// The help file is always the one the build made, and the build writes its SHA-256 beside it
// ("<name>.sha256", as sha256sum prints it). chmlib cannot be trusted with damaged input (it can
// crash or loop for ever), so a file is handed to it only when it matches that digest, and what
// it is handed is the very copy in memory that was checked.
class ChmFile
{
public:
    // One line of the table of contents or of the keyword index.
    struct Topic
    {
        QString title;
        QString page; // as written in the file: "frmTrap.html", "frmMain.html#firstuse"; may be empty
        int level = 0;
    };

    ChmFile() = default;
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    bool open(const QString& fileName);
    // True when `fileName` matches the digest the build wrote beside it.
    static bool matchesDigest(const QString& fileName);
    // Tests: called by open() between the digest check and the hand-over to chmlib.
    static void setAfterCheckHook(std::function<void()> hook);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    QString fileName() const { return m_fileName; }

    // Every ordinary file inside, as stored.
    QStringList files() const { return m_fileList; }
    // The stored spelling of `path` (leading "/" optional), or empty when there is no such file.
    QString find(const QString& path) const;
    bool contains(const QString& path) const { return !find(path).isEmpty(); }
    // The whole object, or nothing when it is missing or cannot be read in full.
    std::optional<QByteArray> read(const QString& path) const;

    // From the file's own settings; empty when it names none.
    QString title() const { return m_title; }
    QString defaultPage() const { return m_defaultPage; }
    QList<Topic> contents() const;
    QList<Topic> index() const;

    // Reads the sitemap format of a contents or index file.
    static QList<Topic> parseSitemap(const QByteArray& html);

private:
    // The whole file, read once, when it matches its digest.
    static std::optional<QByteArray> checkedBytes(const QString& fileName);
    static std::function<void()>& afterCheckHook();
    std::optional<QByteArray> readStored(const QString& storedPath) const;
    void readSystemSettings();
    QString firstFileEndingIn(const QString& suffix) const;

    ::chmFile* m_handle = nullptr;
    QString m_fileName;
    QStringList m_fileList;
    QHash<QString, QString> m_byLowerPath;
    QString m_title;
    QString m_defaultPage;
    QString m_contentsFile;
    QString m_indexFile;
};
