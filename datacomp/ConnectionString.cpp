/*
 * Converts a ConnectionString's three pieces to their text form and back. parse finds each known
 * key without regard to case and cuts its value at the key that should follow it. text writes the
 * pieces in a fixed order, and forDatabase takes the password from databasePassword(), not from
 * any text.
 */
#include "ConnectionString.h"

#include "AppFolder.h"

namespace corvane {

namespace {

const QLatin1String kProviderKey("Provider=");
const QLatin1String kDataSourceKey("Data Source=");
const QLatin1String kPasswordKey("Jet OLEDB:Database Password=");
const QLatin1String kUserKey("User ID=");

// The value of `key` in a connection string: up to the next piece, or to the next ";" when
// the following piece is not known.
QString connectionValue(const QString& text, QLatin1String key, QLatin1String nextKey)
{
    const qsizetype start = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype from = start + key.size();
    // Cutting at ";" plus the next expected key lets a value contain ";" itself: a password "x;y"
    // followed by ";User ID=" comes back whole as "x;y".
    qsizetype end = text.indexOf(QLatin1Char(';') + nextKey, from, Qt::CaseInsensitive);
    if (end < 0)
        end = text.indexOf(QLatin1Char(';'), from);
    if (end < 0)
        end = text.size();
    return text.mid(from, end - from);
}

} // namespace

ConnectionString ConnectionString::forDatabase(const QString& provider, const QString& databaseFile)
{
    return {provider, databaseFile, databasePassword()};
}

ConnectionString ConnectionString::parse(const QString& text)
{
    return {connectionValue(text, kProviderKey, kDataSourceKey), connectionValue(text, kDataSourceKey, kPasswordKey),
            connectionValue(text, kPasswordKey, kUserKey)};
}

QString ConnectionString::text() const
{
    QString joined;
    if (!provider.isEmpty())
        joined += kProviderKey + provider + QLatin1Char(';');
    joined += kDataSourceKey + dataSource + QLatin1Char(';') + kPasswordKey + password + QLatin1Char(';') + kUserKey +
              QLatin1Char(';') + QLatin1String("Persist Security Info=False;");
    return joined;
}

} // namespace corvane
