#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringList>

class QIODevice;

// Reads comma- or semicolon-separated text one record at a time, without holding the file:
// quoted cells with doubled quotes, separators and line breaks inside them, lines ending in
// CR LF, LF or CR, and a byte-order mark at the start. The separator is the one the first line
// uses more of outside quotes.
class CsvReader
{
public:
    enum class Encoding { Utf8, Windows1252 };

    CsvReader(QIODevice* device, Encoding encoding);

    // The next record and the line it starts on (the first line is 1). False at the end of the
    // file, or when the rest cannot be read: problem() then says why, and `line` is where the
    // record that could not be read starts.
    bool next(QStringList& cells, qint64& line);
    QString problem() const { return m_problem; }
    QChar separator() const { return m_separator; }
    // How far the reading has come, in bytes of the file.
    qint64 position() const;

    // Utf8 when every byte of the device (read from the start) is valid UTF-8, else Windows1252.
    static Encoding detect(QIODevice* device);
    static QString windows1252(QByteArrayView bytes);

    // A record longer than this is taken as an unclosed quote, and reading stops there.
    static constexpr qsizetype kLongestRecord = 16 * 1024 * 1024;

private:
    bool fill();
    bool more(); // false when nothing is left to read
    void findSeparator();

    QIODevice* m_device;
    Encoding m_encoding;
    QStringDecoder m_utf8{QStringDecoder::Utf8};
    QString m_buffer;
    qsizetype m_at = 0;
    bool m_started = false;
    bool m_atEnd = false;
    qint64 m_line = 1;
    QChar m_separator = QLatin1Char(',');
    QString m_problem;
};
