/*
 * Builds habit drafts from editor input or a stored habit, compares habit names and checks a draft
 * before it is written. Validation works on a trimmed copy and stops at the first broken rule, so
 * a caller learns of one problem at a time. Name clashes are not part of it, since a draft does
 * not know the other habits; `nameTaken` needs the list passed in.
 */
#include "WrenCore/Habits/HabitDraft.h"

#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitEditError.h"
#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren {

HabitDraft::HabitDraft(QString name, QString symbol, qint64 weeklyTarget, QString minimumText, QString calendarKeyword,
                       std::optional<qint64> focusMinutes)
    : name(std::move(name)), symbol(std::move(symbol)), weeklyTarget(weeklyTarget), minimumText(std::move(minimumText)),
      calendarKeyword(std::move(calendarKeyword)), focusMinutes(focusMinutes)
{
}

// An absent keyword and an empty one look the same in the draft.
HabitDraft::HabitDraft(const Habit& habit)
    : name(habit.name), symbol(habit.symbol), weeklyTarget(habit.weeklyTarget), minimumText(habit.minimumText),
      calendarKeyword(habit.calendarKeyword.value_or(QString())), focusMinutes(habit.focusMinutes)
{
}

bool HabitDraft::sameName(const QString& first, const QString& second)
{
    // Both sides get the same trimming and folding, so " Reading " matches "reading".
    return TextRules::foldedForComparison(first.trimmed()) == TextRules::foldedForComparison(second.trimmed());
}

bool HabitDraft::nameTaken(const QList<Habit>& active, const QString& name)
{
    // Archived habits are not filtered out here, so the caller must pass active ones only. An
    // empty list gives false.
    return std::any_of(active.cbegin(), active.cend(), [&](const Habit& habit) { return sameName(habit.name, name); });
}

const QList<HabitDraft>& HabitDraft::suggestions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. Entries without a last argument have no focus minutes.
    static const QList<HabitDraft> drafts{
        HabitDraft(QStringLiteral("Study / deep work"), QStringLiteral("book.closed"), 5,
                   QStringLiteral("10 min of focus"), QStringLiteral("study"), 25),
        HabitDraft(QStringLiteral("Exercise"), QStringLiteral("figure.run"), 3,
                   QStringLiteral("10 min walk or stretch"), QStringLiteral("gym")),
        HabitDraft(QStringLiteral("Reading"), QStringLiteral("text.book.closed"), 5, QStringLiteral("5 pages"),
                   QString()),
        HabitDraft(QStringLiteral("Sleep / wind-down"), QStringLiteral("moon.stars"), 6,
                   QStringLiteral("Phone away at your set time"), QString()),
    };
    return drafts;
}

HabitDraft HabitDraft::validated() const
{
    using TextRules::graphemeCount;
    using TextRules::trimmedWhitespaceAndNewlines;
    using Kind = HabitEditError::Kind;

    // Trimming comes before the length checks, so 40 characters followed by a newline still pass
    // as a name.
    HabitDraft clean(trimmedWhitespaceAndNewlines(name), trimmedWhitespaceAndNewlines(symbol), weeklyTarget,
                     trimmedWhitespaceAndNewlines(minimumText), trimmedWhitespaceAndNewlines(calendarKeyword),
                     focusMinutes);
    if (clean.name.isEmpty())
        throw HabitEditError(Kind::nameEmpty);
    if (graphemeCount(clean.name) > maxName)
        throw HabitEditError(Kind::nameTooLong);
    // Both ends are allowed: 1 and 7 pass, 0 and 8 throw.
    if (clean.weeklyTarget < minTarget || clean.weeklyTarget > maxTarget)
        throw HabitEditError(Kind::targetOutOfRange);
    if (clean.minimumText.isEmpty())
        throw HabitEditError(Kind::minimumEmpty);
    if (graphemeCount(clean.minimumText) > maxMinimum)
        throw HabitEditError(Kind::minimumTooLong);
    // There is no check for an empty keyword because empty means none.
    if (graphemeCount(clean.calendarKeyword) > maxKeyword)
        throw HabitEditError(Kind::keywordTooLong);
    if (clean.focusMinutes && (*clean.focusMinutes < minFocusMinutes || *clean.focusMinutes > maxFocusMinutes))
        throw HabitEditError(Kind::focusOutOfRange);
    // A missing symbol is filled in rather than refused, so no error kind exists for it.
    if (clean.symbol.isEmpty())
        clean.symbol = QStringLiteral("circle");
    return clean;
}

} // namespace wren
