#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace wren::TimeText {

/// The locale's short time pattern without seconds: the C locale's short pattern carries them ("HH:mm:ss"),
/// which no time label of the app wants. Patterns without seconds come back unchanged.
QString shortFormat(const QLocale& locale);

/// `pattern` (a QLocale time pattern) without its seconds field, any fraction after it and the separator before it;
/// quoted literals are left alone.
QString withoutSeconds(const QString& pattern);

/// `time` in `shortFormat` ("21:05", "9:05 PM").
QString shortTime(QTime time, const QLocale& locale);

} // namespace wren::TimeText
