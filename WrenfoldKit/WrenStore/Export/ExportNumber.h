#pragma once

#include <QLocale>
#include <QString>

/// Numbers in the export's CSV cells.
namespace wren::ExportNumber {

/// `value` with the shortest digits that read back as it, rounded half to even to at most six fraction digits,
/// without trailing zeros, grouping or exponent; `locale`'s decimal separator, ASCII digits and "-".
/// 1.5 is "1,5" in German; 100 / 60 is "1.666667"; 5e-7 is "0". Infinities and NaN are "inf", "-inf", "nan".
QString decimal(double value, const QLocale& locale);

} // namespace wren::ExportNumber
