/*
 * Builds a diagnostics report by reading the parts of the app model one after another and turning
 * what it finds into short label and text pairs. The build facts, home path and calendar come in
 * through the constructor, so gathering asks the system for none of them itself. A part the model
 * doesn't have is passed over, while the capture shortcut and login lines are written regardless.
 * Database reads sit behind catch-all handlers, so a damaged or locked database costs its own
 * section and the rest of the report still gets filled.
 */
#include "Models/DiagnosticsGatherer.h"

#include "Models/AppModel.h"
#include "Models/CalendarModel.h"
#include "Models/DataModel.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Models/ModelServices.h"
#include "Platform/LoginItem.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"

#include <QSysInfo>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

#ifndef WRENFOLD_VERSION
#define WRENFOLD_VERSION ""
#endif
#ifndef WRENFOLD_BUILD
#define WRENFOLD_BUILD ""
#endif

namespace wren {

namespace {

// Keeps a missing value visible in the report: an empty text becomes "?", while "1.2" passes
// through unchanged.
QString orUnknown(const char* text)
{
    const QString value = QString::fromUtf8(text);
    return value.isEmpty() ? QStringLiteral("?") : value;
}

QString number(qint64 value)
{
    return QString::number(value); // never grouped
}

QString accessText(CalendarAccess access)
{
    switch (access) {
    case CalendarAccess::notAsked:
        return QStringLiteral("not asked");
    case CalendarAccess::granted:
        return QStringLiteral("connected");
    case CalendarAccess::denied:
        return QStringLiteral("denied");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new access state is left out.
    return QStringLiteral("not asked");
}

// Takes all counts inside one read call and returns them in table order, each under its display
// label.
QList<std::pair<QString, qint64>> rowCounts(AppDatabase& database)
{
    static const std::pair<const char*, const char*> tables[] = {
        {"courses", "itemGroup"}, {"items", "item"},       {"focus sessions", "focusSession"},
        {"habits", "habit"},      {"captures", "capture"},
    };
    try {
        return database.writer().read([](Database& db) {
            QList<std::pair<QString, qint64>> counts;
            for (const auto& [label, table] : tables) {
                // A table name can't be bound as an SQL parameter, so it is joined into the text;
                // the names come only from the constant list above.
                const auto count = db.fetchOne(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table),
                                               [](const Row& row) { return row.value<qint64>(0); });
                counts.append({QString::fromLatin1(label), count.value_or(0)});
            }
            return counts;
        });
    } catch (...) {
        // The list is local to the read, so a failure at any table drops all the counts instead of
        // returning some of them.
        return {};
    }
}

} // namespace

DiagnosticsGatherer::Build DiagnosticsGatherer::currentBuild()
{
    return {orUnknown(WRENFOLD_VERSION), orUnknown(WRENFOLD_BUILD),
            osName(QSysInfo::prettyProductName(), QSysInfo::kernelVersion())};
}

QString DiagnosticsGatherer::osName(const QString& prettyProductName, const QString& kernelVersion)
{
    return prettyProductName + QStringLiteral(" (kernel ") + kernelVersion + QLatin1Char(')');
}

QString DiagnosticsGatherer::dateText(Instant instant, const Calendar& calendar)
{
    // The name holds language and territory, such as "de_DE", a form ICU accepts.
    const QByteArray localeName = calendar.locale().name().toUtf8();
    const icu::Locale locale(localeName.constData());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
    if (format) {
        const QByteArray zoneId = calendar.timeZone().id();
        // The format takes ownership of the zone, so it must not be deleted here. For an id ICU
        // doesn't know, createTimeZone returns a zone that behaves like GMT, not null.
        format->adoptTimeZone(icu::TimeZone::createTimeZone(
            icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.constData(), int(zoneId.size())))));
        icu::UnicodeString result;
        // ICU counts in milliseconds since the epoch, as a double: 1700000000 seconds become
        // 1700000000000.
        format->format(instant.unixSeconds() * 1000.0, result);
        // Both string types hold UTF-16, so the units are copied without conversion; the length is
        // passed because the buffer need not end in a null.
        return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
    }
    // ICU without data for the locale: Qt's own short forms.
    return calendar.locale().toString(instant.toDateTime().toTimeZone(calendar.timeZone()), QLocale::ShortFormat);
}

// Scans left to right, copying the text between matches. With home "/home/al/", the text
// "/home/al/x /home/alice" becomes "~/x /home/alice": the first match is followed by "/", the
// second by "i".
QString DiagnosticsGatherer::withoutHome(const QString& text, const QString& homePath)
{
    QString home = homePath;
    // With its slash kept, "/home/al/" would miss a text that ends in "/home/al". Stopping at one
    // character leaves the root as "/".
    while (home.size() > 1 && home.endsWith(QLatin1Char('/')))
        home.chop(1);
    // An empty home would match at every position without moving forward, so the loop below would
    // never end; the root begins every absolute path and names no user.
    if (home.isEmpty() || home == QLatin1String("/"))
        return text;
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = text.indexOf(home, from);
        if (found < 0)
            break;
        const qsizetype end = found + home.size();
        // Only the whole folder: "/home/al" is not the start of "/home/alice".
        const bool whole =
            end == text.size() || !(text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('.') ||
                                    text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('_'));
        result += QStringView(text).mid(from, found - from);
        result += whole ? QStringLiteral("~") : home;
        // Moves past the match whether or not it was replaced, so the scan always advances.
        from = end;
    }
    result += QStringView(text).mid(from);
    return result;
}

DiagnosticsGatherer::DiagnosticsGatherer(Build build, QString homePath, Calendar calendar)
    : m_build(std::move(build)), m_homePath(std::move(homePath)), m_calendar(std::move(calendar))
{
}

Diagnostics DiagnosticsGatherer::gather(const AppModel& model) const
{
    Diagnostics report;
    report.appVersion = m_build.appVersion;
    report.build = m_build.build;
    report.osName = m_build.osName;

    if (AppDatabase* database = model.database()) {
        // Guarded apart from the counts, so an unreadable migration list doesn't cost the row
        // counts.
        try {
            report.databaseVersions = database->appliedMigrations();
        } catch (...) {
            report.databaseVersions.clear();
        }
        report.counts = rowCounts(*database);
    }

    if (const CalendarModel* calendar = model.calendar()) {
        report.states.append(
            {QStringLiteral("Calendars"), accessText(calendar->access()) + QStringLiteral(", ") +
                                              number(calendar->calendars().size()) + QStringLiteral(" calendars, ") +
                                              number(calendar->lectureIDs().size()) + QStringLiteral(" for lectures")});
    }
    QString shortcut = label(model.captureShortcut());
    if (!model.shortcutWorks())
        shortcut += QStringLiteral(" (taken by another app)");
    report.states.append({QStringLiteral("Capture shortcut"), shortcut});
    if (const FocusModel* focus = model.focus()) {
        const SessionController& controller = focus->controller();
        report.states.append(
            {QStringLiteral("Focus"),
             (controller.state().isActive() ? QStringLiteral("session running") : QStringLiteral("idle")) +
                 QStringLiteral(", ") + number(controller.allowedApps().bundleIDs.size()) +
                 QStringLiteral(" allowed apps, site blocking ") +
                 (controller.siteBlocklist().enabled ? QStringLiteral("on") : QStringLiteral("off"))});
    }
    if (const DataModel* data = model.data()) {
        const QList<BackupEntry>& backups = data->backups();
        // The first entry is reported as the latest, which relies on the list being newest first;
        // first() is called only when the list isn't empty.
        report.states.append(
            {QStringLiteral("Backups"),
             number(backups.size()) + QStringLiteral(", latest ") +
                 (backups.isEmpty() ? QStringLiteral("none") : dateText(backups.first().info.createdAt, m_calendar)) +
                 QStringLiteral(", extra folder ") +
                 (data->extraFolder() ? QStringLiteral("yes") : QStringLiteral("no"))});
        // A problem's text may quote a file path, so the home folder is shortened before it enters
        // the report.
        if (const std::optional<QString>& problem = data->lastProblem())
            report.states.append({QStringLiteral("Backup problem"), withoutHome(*problem, m_homePath)});
    }
    // May be null; that reads as "off", the same as a login item that is present but disabled.
    const LoginItem* login = model.services().loginItem.get();
    report.states.append(
        {QStringLiteral("Open at login"), login && login->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")});

    if (const LibraryModel* library = model.library())
        report.recentErrors = library->recentErrors();
    return report;
}

} // namespace wren
