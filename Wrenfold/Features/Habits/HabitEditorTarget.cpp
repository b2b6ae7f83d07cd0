/*
 * Turns the target into text that tells one editor from another.
 */
#include "Features/Habits/HabitEditorTarget.h"

#include "WrenCore/TextRules.h"

namespace wren {

QString HabitEditorTarget::identity() const
{
    return habit ? TextRules::uuidText(habit->id) : QStringLiteral("new");
}

} // namespace wren
