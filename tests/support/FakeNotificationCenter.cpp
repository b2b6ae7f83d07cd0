/*
 * Posts, removals and authorisation requests write to one shared log, so a test can check their
 * order against each other.
 */
#include "support/FakeNotificationCenter.h"

#include <utility>

namespace wren::test {

void FakeNotificationCenter::post(const QString& identifier, const QString& title, const QString& body,
                                  bool playsSound, bool timeSensitive)
{
    const Post entry{identifier, title, body, playsSound, timeSensitive};
    m_posts.push_back(entry);
    m_calls << QStringLiteral("post ") + identifier;
    // Posting again under the same identifier replaces the shown entry, while the list of posts
    // keeps both.
    m_shown.insert(identifier, entry);
}

void FakeNotificationCenter::remove(const QString& identifier)
{
    m_calls << QStringLiteral("remove ") + identifier;
    m_shown.remove(identifier);
}

void FakeNotificationCenter::requestAuthorization(AuthorizationCallback callback)
{
    m_calls << QStringLiteral("requestAuthorization");
    if (m_holdAnswers) {
        m_held.push_back(std::move(callback));
        return;
    }
    if (callback)
        callback(m_granted, m_error);
}

void FakeNotificationCenter::answerHeld()
{
    // Emptied before the first callback runs: one that asks again while answers are held waits for
    // the next call instead of changing the list under this loop.
    std::vector<AuthorizationCallback> held = std::exchange(m_held, {});
    for (AuthorizationCallback& callback : held) {
        if (callback)
            callback(m_granted, m_error);
    }
}

void FakeNotificationCenter::clear()
{
    m_posts.clear();
    m_calls.clear();
    m_shown.clear();
}

} // namespace wren::test
