#include "WrenStore/Export/ExportNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace wren::ExportNumber {

namespace {

constexpr int maxFractionDigits = 6;

} // namespace

QString decimal(double value, const QLocale& locale)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");

    // The shortest digits that read back as `value`, as d.ddde±x; the digits are then placed by the exponent,
    // so no binary rounding happens after this point. Fixed buffers: an export formats two numbers a row.
    std::array<char, 32> text{};
    const char* const end =
        std::to_chars(text.data(), text.data() + text.size(), std::fabs(value), std::chars_format::scientific).ptr;
    std::array<char, 24> digits{};
    int count = 0;
    const char* at = text.data();
    for (; *at != 'e'; ++at) {
        if (*at != '.')
            digits[static_cast<std::size_t>(count++)] = *at;
    }
    at += at[1] == '+' ? 2 : 1;
    int exponent = 0;
    std::from_chars(at, end, exponent);
    const int pointAt = exponent + 1; // digits before the decimal point

    // Below this every kept fraction digit is 0 and the first dropped one too: nothing rounds up.
    if (pointAt < -maxFractionDigits)
        return QStringLiteral("0");

    // The whole digits followed by the fraction digits; at most 309 + 1 + 6 + 17 of them.
    std::array<char, 340> all{};
    int size = 0;
    int wholeCount = 0;
    const auto append = [&](char c, int times) {
        for (int i = 0; i < times; ++i)
            all[static_cast<std::size_t>(size++)] = c;
    };
    if (pointAt <= 0) {
        append('0', 1 - pointAt);
        wholeCount = 1;
        for (int i = 0; i < count; ++i)
            append(digits[static_cast<std::size_t>(i)], 1);
    } else {
        for (int i = 0; i < count; ++i)
            append(digits[static_cast<std::size_t>(i)], 1);
        append('0', std::max(0, pointAt - count));
        wholeCount = pointAt;
    }

    if (size - wholeCount > maxFractionDigits) {
        // Half to even on the last kept digit, decided by all the dropped ones.
        const int kept = wholeCount + maxFractionDigits;
        const char first = all[static_cast<std::size_t>(kept)];
        bool up = first > '5';
        if (first == '5') {
            up = (all[static_cast<std::size_t>(kept - 1)] - '0') % 2 == 1;
            for (int i = kept + 1; i < size; ++i)
                up = up || all[static_cast<std::size_t>(i)] != '0';
        }
        size = kept;
        if (up) {
            int i = size - 1;
            for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i)
                all[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++all[static_cast<std::size_t>(i)];
            } else { // "999" became "000": one more whole digit
                std::copy_backward(all.begin(), all.begin() + size, all.begin() + size + 1);
                all[0] = '1';
                ++size;
                ++wholeCount;
            }
        }
    }
    while (size > wholeCount && all[static_cast<std::size_t>(size - 1)] == '0')
        --size;

    const bool isZero =
        size == wholeCount && std::all_of(all.begin(), all.begin() + size, [](char c) { return c == '0'; });
    QString out;
    out.reserve(size + 2);
    if (std::signbit(value) && !isZero)
        out += QLatin1Char('-');
    out += QLatin1StringView(all.data(), wholeCount);
    if (size > wholeCount) {
        out += locale.decimalPoint();
        out += QLatin1StringView(all.data() + wholeCount, size - wholeCount);
    }
    return out;
}

} // namespace wren::ExportNumber
