#include "ErrorLog.h"

#include "DurableFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace errorlog {

namespace {

const QString kLongRule = QLatin1Char('%') + QString(51, QLatin1Char('-')) + QLatin1Char('%');
const QString kShortRule = QLatin1Char('%') + QString(33, QLatin1Char('-')) + QLatin1Char('%');
const QString kFrameLine = QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%');
const QString kInformationLine = QStringLiteral("% Error Information %");

int bannerIndent(Writer writer)
{
    switch (writer) {
    case Writer::Component:
        return 14;
    case Writer::ComponentUpdate:
        return 13;
    case Writer::StartRoutine:
        return 11;
    }
    return 14;
}

QString errorText(Writer writer, bool created, qint64 number)
{
    if (writer == Writer::StartRoutine)
        return QStringLiteral("Error:") + (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
    return (created ? QStringLiteral(" Error: ") : QStringLiteral("Error: ")) + QString::number(number);
}

// error.log in `folder`, found without regard to letter case like every other file of the
// application folder: an existing "Error.log" is appended to rather than joined by a second file.
QString logPath(const QString& folder)
{
    const QDir dir(folder);
    const QString name = QStringLiteral("error.log");
    if (!dir.exists(name)) {
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& entry : entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return dir.filePath(name);
}

// Gathers one entry and writes it whole or not at all: a new file goes through the durable
// writer, so no empty or headerless log is left behind; an
// entry appended to an existing file that cannot be written completely is cut off again.
// Nothing is reported when the file cannot be written.
class EntryFile
{
public:
    EntryFile(const QString& folder, Writer writer) : m_path(logPath(folder))
    {
        m_created = !QFileInfo::exists(m_path);
        if (m_created) {
            line(kLongRule);
            line(QString(bannerIndent(writer), QLatin1Char(' ')) + QStringLiteral("Brackwen - Error Log"));
            line(kLongRule);
        }
    }

    bool created() const { return m_created; }

    void line(const QString& text)
    {
        m_buffer += text.toUtf8();
        m_buffer += "\r\n";
    }

    ~EntryFile() { m_created ? writeNew() : append(); }

private:
    void writeNew() const { durable::writeFile(m_path, m_buffer); }

    void append() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::Append))
            return;
        const qint64 before = file.size();
        if (file.write(m_buffer) == m_buffer.size() && file.flush())
            return;
        // A disk that filled part-way: take the partial entry back out.
        file.resize(before);
    }

    QString m_path;
    QByteArray m_buffer;
    bool m_created = false;
};

QString dateLine(Writer writer, bool created, qint64 number)
{
    return stampText(QDateTime::currentDateTime()) + QLatin1Char(' ') + errorText(writer, created, number);
}

} // namespace

QString stampText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    // The long time form without the zone name: hours, minutes and seconds as the user reads them.
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    QString timeFormat;
    bool quoted = false;
    for (const QChar c : longFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            timeFormat += c;
    }
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat.trimmed());
}

void writeOperationEntry(const QString& folder, Writer writer, const QString& operation, qint64 number,
                         const QString& description)
{
    EntryFile file(folder, writer);
    file.line(kFrameLine);
    file.line(dateLine(writer, file.created(), number));
    file.line(operation + QStringLiteral(" - DLL Function"));
    file.line(kLongRule);
    file.line(description);
    file.line(kLongRule);
}

void writeCreationEntry(const QString& folder, qint64 number, const QString& description)
{
    EntryFile file(folder, Writer::Component);
    file.line(kFrameLine);
    if (!file.created())
        file.line(kInformationLine);
    file.line(dateLine(Writer::Component, file.created(), number));
    file.line(QStringLiteral("Initialize Database Connection"));
    file.line(kLongRule);
    file.line(description);
    file.line(kShortRule);
}

void writeStartupEntry(const QString& folder, qint64 number, const QString& description)
{
    writeProcedureEntry(folder, number, QStringLiteral("SubMain Load Procedure"), description);
}

void writeProcedureEntry(const QString& folder, qint64 number, const QString& procedure, const QString& description)
{
    EntryFile file(folder, Writer::StartRoutine);
    file.line(kFrameLine);
    file.line(dateLine(Writer::StartRoutine, file.created(), number));
    file.line(procedure);
    file.line(QStringLiteral("---"));
    file.line(description);
    file.line(kLongRule);
}

} // namespace errorlog
