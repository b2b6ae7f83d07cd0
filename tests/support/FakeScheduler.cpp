/*
 * Keeps waiting actions unsorted; advancing picks the earliest one due, sets the clock to its due
 * time and runs it, until none is due by the target.
 */
#include "support/FakeScheduler.h"

#include <algorithm>

namespace wren::test {

void FakeScheduler::after(qint64 milliseconds, QObject* context, std::function<void()> action)
{
    // A deleted context and one never given both read as null later, so the flag tells them apart.
    m_entries.push_back({m_now + std::max<qint64>(0, milliseconds), m_nextOrder++, context, context != nullptr,
                         std::move(action)});
}

void FakeScheduler::advance(qint64 milliseconds)
{
    const qint64 target = m_now + std::max<qint64>(0, milliseconds);
    for (;;) {
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_entries.end() || next->due > target)
            break;
        // Taken out before it runs, since the action may schedule more and so move the list's
        // storage.
        Entry entry = std::move(*next);
        m_entries.erase(next);
        // Advancing by 100 runs an action due at 30; if that asks for 50 more, the new one is due
        // at 80 and runs in the same call.
        m_now = entry.due;
        if (entry.hadContext && entry.context.isNull())
            continue; // the context was deleted: cancelled
        entry.action();
    }
    m_now = target;
}

int FakeScheduler::pendingCount() const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        return !e.hadContext || !e.context.isNull();
    }));
}

} // namespace wren::test
