#pragma once

#include "Platform/AppPaths.h"
#include "WrenCore/Calendar.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace wren {

class UserDefaults;

/// Fills an empty data folder with a believable semester, for trying the app, screenshots and the start-up
/// benchmark. The same seed and day give the same data.
class SampleDataGenerator
{
public:
    struct Options
    {
        /// 40 courses and 20,000 items, 20,000 focus sessions and 5,000 captures.
        bool large = false;
        /// With `large`: that many times its items, focus sessions and captures (the courses stay 40).
        int scale = 1;
        /// Records the migration "v99", so the app refuses the data as made by a newer version.
        bool newerVersion = false;
        std::uint32_t seed = 1;
        /// The day the data is made for; the semester began 8 weeks before it.
        QDate today;
    };

    /// What was written, for the tool's summary line.
    struct Summary
    {
        int courses = 0;
        int items = 0;
        int sessions = 0;
        int habits = 0;
        int captures = 0;
    };

    /// The message when the data folder already holds a database.
    static QString existingDataMessage(const QString& path);

    /// Writes "Wrenfold.sqlite", "Calendars/Lectures.ics" and "Calendars/Personal.ics" into `paths`' folder.
    /// Never overwrites: throws UserError when the database exists already, FileError or DatabaseError when writing fails.
    static Summary generate(const AppPaths& paths, const Options& options, const Calendar& calendar);

    /// Connects the sample's "Calendars" folder as a first run's "Connect Calendars" does: stores it as the
    /// calendars folder in `defaults`. A folder already stored there that still exists is the student's own choice
    /// and stays: then nothing changes and the answer is that folder.
    static std::optional<QString> connectCalendars(const AppPaths& paths, UserDefaults& defaults);

private:
    static Summary fill(const AppPaths& paths, const Options& options, const Calendar& calendar);
};

} // namespace wren
