/*
 * Turns an item's kind into a fixed English word; a value matching no case leaves the switch and
 * reads "Task".
 */
#include "Features/Shared/ItemKindText.h"

namespace wren::ItemKindText {

QString name(Item::Kind kind)
{
    switch (kind) {
    case Item::Kind::task:
        return QStringLiteral("Task");
    case Item::Kind::assignment:
        return QStringLiteral("Assignment");
    case Item::Kind::exam:
        return QStringLiteral("Exam");
    }
    return QStringLiteral("Task");
}

} // namespace wren::ItemKindText
