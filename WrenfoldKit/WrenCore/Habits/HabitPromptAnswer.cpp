/*
 * Stores that a habit's prompt for one day was answered, as JSON and as a hashable value. It
 * records the habit and the day but not what the answer was.
 */
#include "WrenCore/Habits/HabitPromptAnswer.h"

#include "WrenCore/RecordForm.h"
#include "WrenCore/TextRules.h"

namespace wren {

namespace {
constexpr const char* habitPromptAnswerRecord = "HabitPromptAnswer";
}

QString HabitPromptAnswer::promptID() const
{
    // Has to be built just like `HabitPrompt::id`, since `HabitPrompt::make` finds answered
    // prompts by comparing these texts.
    return TextRules::uuidText(habitID) + QLatin1Char('|') + day;
}

QJsonObject HabitPromptAnswer::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "habitID", habitID);
    write(json, "day", day);
    return json;
}

HabitPromptAnswer HabitPromptAnswer::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    HabitPromptAnswer answer;
    answer.habitID = read<QUuid>(json, habitPromptAnswerRecord, "habitID");
    answer.day = read<QString>(json, habitPromptAnswerRecord, "day");
    return answer;
}

size_t qHash(const HabitPromptAnswer& answer, size_t seed) noexcept
{
    // Uses both fields, so answers for the same habit on different days are hashed from different
    // input.
    return RecordForm::hashFields(seed, answer.habitID, answer.day);
}

} // namespace wren
