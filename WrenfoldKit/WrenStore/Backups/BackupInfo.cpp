/*
 * Turns a backup's description into indented JSON bytes and back. Writing goes from toJsonBytes()
 * through toJson(); reading goes from fromJsonBytes() through fromJson(), which hands the date to
 * parseDate() and the kind to fromString(). Reading is all or nothing: a part that doesn't fit
 * makes the whole result empty, with no exception and no half-filled value.
 */
#include "WrenStore/Backups/BackupInfo.h"

#include "WrenCore/TextRules.h"
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTime>
#include <QTimeZone>

#include <array>

namespace wren {

namespace {

// The candidates fromString() may return: a kind added to the enum but not here can be written to
// JSON but not read back.
constexpr std::array allKinds{BackupInfo::Kind::automatic, BackupInfo::Kind::manual, BackupInfo::Kind::beforeRestore,
                              BackupInfo::Kind::beforeUpdate};

/// "YYYY-MM-DDTHH:MM:SS" then "Z" or "+HH:MM"/"-HH:MM"; a fraction of a second is refused.
std::optional<Instant> parseDate(QStringView text)
{
    // 19 characters of date and time, then 1 for "Z" or 6 for an offset. Checked first, because
    // the fixed positions read below must lie within the text.
    if (text.size() != 20 && text.size() != 25)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const int year = TextRules::asciiDigits(text, 0, 4);
    const int month = TextRules::asciiDigits(text, 5, 2);
    const int day = TextRules::asciiDigits(text, 8, 2);
    const int hour = TextRules::asciiDigits(text, 11, 2);
    const int minute = TextRules::asciiDigits(text, 14, 2);
    const int second = TextRules::asciiDigits(text, 17, 2);
    // A negative number marks a field that isn't all digits.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // Digits alone aren't enough: 2023-02-29 is refused here, and so is a time with second 60.
    const QDate date(year, month, day);
    if (!date.isValid() || !QTime::isValid(hour, minute, second, 0))
        return std::nullopt;
    int offsetSeconds = 0;
    if (text.size() == 20) {
        if (text[19] != u'Z')
            return std::nullopt;
    } else {
        if ((text[19] != u'+' && text[19] != u'-') || text[22] != u':')
            return std::nullopt;
        const int offsetHours = TextRules::asciiDigits(text, 20, 2);
        const int offsetMinutes = TextRules::asciiDigits(text, 23, 2);
        if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59)
            return std::nullopt;
        // The sign is taken from its own character, as "-00:30" has no negative hour to carry it:
        // it gives -1800, and "+05:30" gives 19800.
        offsetSeconds = (offsetHours * 60 + offsetMinutes) * 60 * (text[19] == u'-' ? -1 : 1);
    }
    // The clock time is first read as if it were UTC, then the offset is taken off: 10:00:00+05:30
    // becomes 04:30:00Z, and a negative offset moves it later.
    const QDateTime local(date, QTime(hour, minute, second), QTimeZone::utc());
    return Instant::fromDateTime(local) - double(offsetSeconds);
}

} // namespace

// These strings are stored under "kind", so changing one breaks the match with descriptions
// already written.
QString toString(BackupInfo::Kind kind)
{
    switch (kind) {
    case BackupInfo::Kind::automatic:
        return QStringLiteral("automatic");
    case BackupInfo::Kind::manual:
        return QStringLiteral("manual");
    case BackupInfo::Kind::beforeRestore:
        return QStringLiteral("beforeRestore");
    case BackupInfo::Kind::beforeUpdate:
        return QStringLiteral("beforeUpdate");
    }
    return {};
}

template <> std::optional<BackupInfo::Kind> fromString<BackupInfo::Kind>(QStringView raw)
{
    return fromStringAmong<BackupInfo::Kind>(raw, allKinds);
}

// Wording for folder names, apart from the stored strings: an automatic backup is "daily" here but
// "automatic" in the JSON.
QString BackupInfo::folderLabel(Kind kind)
{
    switch (kind) {
    case Kind::automatic:
        return QStringLiteral("daily");
    case Kind::manual:
        return QStringLiteral("manual");
    case Kind::beforeRestore:
        return QStringLiteral("before restore");
    case Kind::beforeUpdate:
        return QStringLiteral("before update");
    }
    return {};
}

QJsonObject BackupInfo::toJson() const
{
    return QJsonObject{
        {QStringLiteral("appVersion"), appVersion},
        {QStringLiteral("createdAt"), createdAt.toIso8601()},
        {QStringLiteral("kind"), toString(kind)},
        {QStringLiteral("migrations"), QJsonArray::fromStringList(migrations)},
    };
}

std::optional<BackupInfo> BackupInfo::fromJson(const QJsonObject& json)
{
    const QJsonValue appVersion = json.value(QLatin1String("appVersion"));
    const QJsonValue createdAt = json.value(QLatin1String("createdAt"));
    const QJsonValue kind = json.value(QLatin1String("kind"));
    const QJsonValue migrations = json.value(QLatin1String("migrations"));
    // A missing key yields an undefined value, which fails these tests just as a wrong type does.
    // Other keys are ignored.
    if (!appVersion.isString() || !createdAt.isString() || !kind.isString() || !migrations.isArray())
        return std::nullopt;

    BackupInfo info;
    const auto parsedKind = fromString<Kind>(kind.toString());
    const auto parsedDate = parseDate(createdAt.toString());
    if (!parsedKind || !parsedDate)
        return std::nullopt;
    // An empty list is accepted, but one entry that isn't a string refuses the whole description.
    for (const QJsonValue& migration : migrations.toArray()) {
        if (!migration.isString())
            return std::nullopt;
        info.migrations.append(migration.toString());
    }
    info.kind = *parsedKind;
    info.createdAt = *parsedDate;
    info.appVersion = appVersion.toString();
    return info;
}

QByteArray BackupInfo::toJsonBytes() const
{
    // QJsonObject keeps its keys sorted, which is the order readers of other versions expect.
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

std::optional<BackupInfo> BackupInfo::fromJsonBytes(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON with an array at the top is refused too, as only an object can hold the keys.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

} // namespace wren
