/*
 * Builds comma-separated text: `text` passes the header and then each row to `line`, which sends
 * every value through `field` for quoting before joining them.
 */
#include "WrenCore/CSV.h"

namespace wren::CSV {

namespace {

const QString lineEnd = QStringLiteral("\r\n");

QString line(const QStringList& fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString& value : fields)
        written << field(value);
    return written.join(QLatin1Char(','));
}

} // namespace

QString text(const QStringList& header, const QList<QStringList>& rows)
{
    // With no rows the result is still the header line and its line end.
    QString out = line(header) + lineEnd;
    for (const QStringList& row : rows)
        out += line(row) + lineEnd;
    return out;
}

QString field(const QString& value)
{
    const bool needsQuotes = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                             value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return value;
    QString quoted = value;
    // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled too:
    // a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString date(std::optional<Instant> value)
{
    return value ? value->toIso8601() : QString();
}

} // namespace wren::CSV
