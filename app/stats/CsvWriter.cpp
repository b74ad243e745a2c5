#include "CsvWriter.h"

#include <QDateTime>

namespace stats {

QString csvText(const QVariant& value, CsvKind kind)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (kind) {
    case CsvKind::Date:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break; // a stored text that is not a date is written as text
    case CsvKind::Price: {
        bool ok = false;
        const double price = value.toDouble(&ok);
        if (ok)
            return QString::number(price, 'f', 2);
        break;
    }
    case CsvKind::Number:
        if (value.canConvert<qlonglong>() && value.typeId() != QMetaType::QString)
            return QString::number(value.toLongLong());
        break;
    case CsvKind::Text:
        break;
    }
    QString text = value.toString();
    if (!text.isEmpty()) {
        const QChar first = text.at(0);
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
            first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            text.prepend(QLatin1Char('\''));
    }
    return text;
}

QString csvField(const QString& text)
{
    bool quote = false;
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvDocument(const QStringList& headings, const QList<QStringList>& rows)
{
    QString text;
    auto line = [&text](const QStringList& cells) {
        for (int i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            text += csvField(cells.at(i));
        }
        text += QStringLiteral("\r\n");
    };
    line(headings);
    for (const QStringList& row : rows)
        line(row);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace stats
