/*
 * Rebuilds a HabitPromptAnswer from a fetched row, finding both fields by column name, so the
 * select order doesn't matter.
 */
#include "WrenStore/Records/HabitPromptAnswerRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

HabitPromptAnswer Record<HabitPromptAnswer>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    HabitPromptAnswer answer;
    answer.habitID = read.get<QUuid>("habitID");
    answer.day = read.get<QString>("day");
    return answer;
}

} // namespace wren
