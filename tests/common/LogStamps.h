#pragma once

#include "ErrorLog.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// Error-log entries carry the date and time they were written. For an exact comparison of the
// bytes, every date line whose stamp was taken between `from` and `to` gets the stamp replaced
// by "<stamp>"; a line with any other stamp is left as it is and so fails the comparison.
// Link errorlog to use it.
inline QByteArray markStamps(const QByteArray& log, const QDateTime& from, const QDateTime& to)
{
    QList<QByteArray> stamps;
    for (QDateTime t = from.addMSecs(-from.time().msec()); t <= to; t = t.addSecs(1))
        stamps.append(errorlog::stampText(t).toUtf8() + ' ');
    QList<QByteArray> lines = log.split('\n');
    for (QByteArray& line : lines) {
        for (const QByteArray& stamp : stamps) {
            if (line.startsWith(stamp) && line.contains("Error:")) {
                line = "<stamp> " + line.mid(stamp.size());
                break;
            }
        }
    }
    return lines.join('\n');
}

// The lines joined as the log writes them, each ending in CR LF.
inline QByteArray crlfLines(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}
