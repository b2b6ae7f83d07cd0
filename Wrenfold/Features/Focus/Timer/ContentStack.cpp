/*
 * Presents a list of contents as one, handing paint and shown state on to each and re-emitting
 * their changes as its own. Members are also QObject children, and the destroyed connection made
 * in add drops a member deleted elsewhere from the list.
 */
#include "Features/Focus/Timer/ContentStack.h"

#include <QPainter>

#include <utility>

namespace wren {

ContentStack::ContentStack(QObject* parent) : GardenContent(parent) {}

ContentStack::~ContentStack()
{
    // The members go while the stack is whole, top first.
    const QList<GardenContent*> members = std::exchange(m_members, {});
    // Each delete runs the destroyed handler, which now searches the emptied list instead of the
    // one being walked.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        delete *it;
}

void ContentStack::add(GardenContent* content)
{
    content->setParent(this);
    m_members.append(content);
    connect(content, &GardenContent::changed, this, &GardenContent::changed);
    connect(content, &QObject::destroyed, this, [this, content] { m_members.removeAll(content); });
    // A late addition takes on the stack's current state.
    content->setShown(m_shown);
    Q_EMIT changed();
}

void ContentStack::paint(QPainter& painter, const QRectF& box)
{
    for (GardenContent* content : std::as_const(m_members)) {
        painter.save();
        content->paint(painter, box);
        painter.restore();
    }
}

void ContentStack::setShown(bool shown)
{
    m_shown = shown;
    for (GardenContent* content : std::as_const(m_members))
        content->setShown(shown);
}

QString ContentStack::label() const
{
    return m_members.isEmpty() ? QString() : m_members.first()->label();
}

} // namespace wren
