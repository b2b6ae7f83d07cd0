#pragma once

#include <QDate>

#include <optional>

// Internal to the due-date finder; a header of its own so the day rules can be tested directly.

namespace wren::DueDayRules {

enum class WeekdayForm {
    plain, // the weekday on or after the reference day
    next,  // the weekday in the Monday-to-Sunday week after the reference day's week
};

/// `days` days after `day`; `day` itself when that date does not exist.
QDate stepped(QDate day, qint64 days);

/// The day of `weekday` (1 = Sunday ... 7 = Saturday) counted from `ref`.
QDate weekdayDay(int weekday, QDate ref, WeekdayForm form);

/// Day and month, with a year (then it may lie before `ref`) or without (the first one on or after `ref` within
/// five years). Nothing for an out-of-range or impossible date: 31 April never rolls over into May.
std::optional<QDate> monthDay(int day, int month, std::optional<int> year, QDate ref);

/// The first `day` of a month, from `ref`'s month on, that is not before `ref`; months without it are skipped.
std::optional<QDate> dayOfMonth(int day, QDate ref);

} // namespace wren::DueDayRules
