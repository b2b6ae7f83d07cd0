/*
 * Maps self-drawn items to the screen and keeps their accessible elements by id in Qt's registry.
 */
#include "Features/Shared/DrawnItemAccessible.h"

#include <QRectF>
#include <QWidget>

namespace wren {

QAccessibleInterface* DrawnItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_owner);
}

QRect DrawnItemAccessible::onScreen(const QRectF& local) const
{
    // Rounds outward, so fractional edges stay covered.
    const QRect aligned = local.toAlignedRect();
    return QRect(m_owner->mapToGlobal(aligned.topLeft()), aligned.size());
}

DrawnItemChildren::~DrawnItemChildren()
{
    // The registry owns the elements; deleting by id frees them.
    for (const QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* DrawnItemChildren::child(int index, int count) const
{
    if (index < 0 || index >= count)
        return nullptr;
    // List position is item index, so gaps are filled in order: asking for 3 first makes 0 to 3.
    while (m_ids.size() <= index)
        m_ids.append(QAccessible::registerAccessibleInterface(m_make(static_cast<int>(m_ids.size()))));
    return QAccessible::accessibleInterface(m_ids.at(index));
}

int DrawnItemChildren::indexOf(const QAccessibleInterface* child) const
{
    for (qsizetype index = 0; index < m_ids.size(); ++index) {
        if (QAccessible::accessibleInterface(m_ids.at(index)) == child)
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace wren
