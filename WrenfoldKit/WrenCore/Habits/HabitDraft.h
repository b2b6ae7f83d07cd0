#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace wren {

struct Habit;

/// The habit editor's working copy. Never stored: the store validates it and writes the cleaned copy.
struct HabitDraft
{
    /// Longest texts, in user-perceived characters.
    static constexpr int maxName = 40;
    static constexpr int maxMinimum = 80;
    static constexpr int maxKeyword = 30;
    /// Most habits that are not archived; applied by the store.
    static constexpr int cap = 10;
    static constexpr qint64 minTarget = 1;
    static constexpr qint64 maxTarget = 7;
    static constexpr qint64 minFocusMinutes = 1;
    static constexpr qint64 maxFocusMinutes = 600;
    /// The focus lengths the editor offers, in minutes.
    static constexpr std::array<qint64, 7> focusMinuteOptions{15, 25, 30, 45, 60, 90, 120};

    QString name;
    QString symbol; // a symbol name; empty becomes "circle" on validation
    qint64 weeklyTarget = 0;
    QString minimumText;
    QString calendarKeyword;            // empty means none; the store keeps it as absent
    std::optional<qint64> focusMinutes; // completed focus minutes in a day that tick the habit; absent means off

    HabitDraft() = default;
    HabitDraft(QString name, QString symbol, qint64 weeklyTarget, QString minimumText, QString calendarKeyword,
               std::optional<qint64> focusMinutes = std::nullopt);
    /// The draft of a stored habit; a habit without keyword gives the empty text.
    explicit HabitDraft(const Habit& habit);

    /// The four ready-made habits offered to new users, in order.
    static const QList<HabitDraft>& suggestions();
    /// Whether two habit names are the same name to the store: trimmed, ignoring case and accents.
    static bool sameName(const QString& first, const QString& second);
    /// Whether an active habit among `active` already has `name`, so the store would refuse a draft named so.
    static bool nameTaken(const QList<Habit>& active, const QString& name);

    /// The copy with name, symbol, minimum and keyword trimmed and an empty symbol made "circle". Throws the
    /// first failing `HabitEditError` in this order: name empty, name too long, target outside 1 to 7, minimum
    /// empty, minimum too long, keyword too long, focus minutes outside 1 to 600. Leaves this draft unchanged.
    HabitDraft validated() const;

    bool operator==(const HabitDraft&) const = default;
};

} // namespace wren
