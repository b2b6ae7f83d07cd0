#pragma once

#include "Models/FeatureModelFixture.h"
#include "WrenCore/GroupDraft.h"
#include "WrenCore/ItemDraft.h"
#include "support/EventLoop.h"
#include "support/TestTime.h"
#include "support/WrenTest.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace wren::test {

/// The library over a real database (clock at Wed 12 Mar 2025 11:00 in Berlin), with helpers that write through
/// the store and wait for the library's delivery.
class TasksFixture : public FeatureModelFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(waitUntil([&] { return m_library->isLoaded(); })); }

public: // tables of cases fill the library through these

    static bool holds(const QList<Item>& items, const QUuid& id)
    {
        return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    }

    static ItemDraft draft(Item::Kind kind, const QString& title, std::optional<Instant> due = std::nullopt,
                           bool hasTime = false, std::optional<QUuid> course = std::nullopt)
    {
        ItemDraft made;
        made.kind = kind;
        made.title = title;
        made.dueAt = due;
        made.dueHasTime = hasTime;
        made.groupID = course;
        return made;
    }

    Item add(const ItemDraft& made)
    {
        const Item item = m_database.addItem(made, std::nullopt, m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return holds(m_library->openItems(), item.id); }));
        return item;
    }

    Item addDone(const ItemDraft& made)
    {
        // Open and completed items arrive by separate deliveries. The open list first shows the new item, so
        // a delivery of it still on its way cannot bring it back after the check below.
        const Item item = add(made);
        m_database.setItemDone(item.id, true, m_clock.now());
        // Then wait until both lists agree.
        EXPECT_TRUE(waitUntil([&] {
            return holds(m_library->completedItems(), item.id) && !holds(m_library->openItems(), item.id);
        }));
        return *std::find_if(m_library->completedItems().begin(), m_library->completedItems().end(),
                             [&](const Item& done) { return done.id == item.id; });
    }

    ItemGroup addCourse(const QString& name, bool archived = false)
    {
        const ItemGroup course = m_database.addGroup(GroupDraft(name, QString(), 2), m_clock.now());
        if (archived)
            m_database.setGroupArchived(course.id, true, m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return m_library->group(course.id).has_value() &&
                                           m_library->group(course.id)->archivedAt.has_value() == archived; }));
        return *m_library->group(course.id);
    }

    /// Wall-clock time "yyyy-MM-dd HH:mm" in Berlin.
    static Instant berlinTime(const QString& text) { return at(text, berlin()); }
};

} // namespace wren::test
