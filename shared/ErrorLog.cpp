#include "ErrorLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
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

// Opens error.log for one entry, writing the header first when the file is new; every line
// goes out as UTF-8 with CR LF. Nothing is reported when the file cannot be written.
class EntryFile
{
public:
    EntryFile(const QString& folder, Writer writer) : m_file(QDir(folder).filePath(QStringLiteral("error.log")))
    {
        m_created = !m_file.exists();
        if (!m_file.open(m_created ? QIODevice::WriteOnly : QIODevice::Append))
            return;
        if (m_created) {
            line(kLongRule);
            line(QString(bannerIndent(writer), QLatin1Char(' ')) + QStringLiteral("Brackwen - Error Log"));
            line(kLongRule);
        }
    }

    bool created() const { return m_created; }

    void line(const QString& text)
    {
        if (!m_file.isOpen())
            return;
        m_buffer += text.toUtf8();
        m_buffer += "\r\n";
    }

    ~EntryFile()
    {
        if (!m_file.isOpen())
            return;
        // One write per entry, so a failure part-way leaves at most a short tail.
        m_file.write(m_buffer);
        m_file.close();
    }

private:
    QFile m_file;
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
    EntryFile file(folder, Writer::StartRoutine);
    file.line(kFrameLine);
    file.line(dateLine(Writer::StartRoutine, file.created(), number));
    file.line(QStringLiteral("SubMain Load Procedure"));
    file.line(QStringLiteral("---"));
    file.line(description);
    file.line(kLongRule);
}

} // namespace errorlog
