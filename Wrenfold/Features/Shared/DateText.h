#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace wren::DateText {

/// `date` with the fields of the ICU `skeleton` ("EEEEdMMMM": full weekday, day, full month; "dMMM": day,
/// abbreviated month) in the order and punctuation of `locale`.
QString fromSkeleton(QDate date, const QLocale& locale, QStringView skeleton);

} // namespace wren::DateText
