#pragma once

#include "Models/FeatureModelFixture.h"
#include "WrenCore/ItemDraft.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace wren::test {

/// The library model over a temporary database, loaded, with a shown window to parent pages and sheets, and the
/// few steps the course screens' tests share.
class CoursesFixture : public FeatureModelFixture
{
protected:
    CoursesFixture()
    {
        EXPECT_TRUE(waitUntil([&] { return m_library->isLoaded(); }));
        m_window.resize(800, 600);
        m_window.show();
    }

    static bool listed(const QList<ItemGroup>& groups, QUuid id)
    {
        return std::any_of(groups.begin(), groups.end(), [&](const ItemGroup& group) { return group.id == id; });
    }

    /// Stores a course and waits until the model lists it.
    ItemGroup addCourse(const QString& name, const QString& code = {}, std::optional<qint64> slot = std::nullopt)
    {
        const ItemGroup group = m_database.addGroup(GroupDraft(name, code, slot), m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return listed(m_library->activeGroups(), group.id); }));
        return group;
    }

    /// Archives through the store at `m_clock`'s time and waits until both lists have it in its new place (they
    /// arrive one after the other).
    void archiveCourse(const ItemGroup& group)
    {
        m_database.setGroupArchived(group.id, true, m_clock.now());
        ASSERT_TRUE(waitUntil([&] {
            return listed(m_library->archivedGroups(), group.id) && !listed(m_library->activeGroups(), group.id);
        }));
    }

    /// An open task of `group`, stored and listed.
    Item addItem(const ItemGroup& group, const QString& title = QStringLiteral("Read chapter 3"))
    {
        ItemDraft draft;
        draft.title = title;
        draft.groupID = group.id;
        const Item item = m_database.addItem(draft, std::nullopt, m_clock.now());
        EXPECT_TRUE(waitUntil([&] {
            return std::any_of(m_library->openItems().begin(), m_library->openItems().end(),
                               [&](const Item& open) { return open.id == item.id; });
        }));
        return item;
    }

    /// The active course names in the model's order.
    QStringList activeNames() const
    {
        QStringList names;
        for (const ItemGroup& group : m_library->activeGroups())
            names.append(group.name);
        return names;
    }

    /// Runs deferred deletions, so a closed sheet is gone.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget m_window;
};

} // namespace wren::test
