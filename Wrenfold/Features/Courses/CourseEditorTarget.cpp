/*
 * Keys a target by course id alone, so differing copies of one course match.
 */
#include "Features/Courses/CourseEditorTarget.h"

#include "WrenCore/TextRules.h"

namespace wren {

QString CourseEditorTarget::identity() const
{
    return group ? TextRules::uuidText(group->id) : QStringLiteral("new");
}

} // namespace wren
