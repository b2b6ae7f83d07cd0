#pragma once

#include "Platform/NotificationCenter.h"

#include <QMap>
#include <QStringList>

#include <optional>
#include <vector>

namespace wren::test {

/// Records posts and removals, keeps what would be on screen per identifier, and answers the authorisation
/// request at once with a set answer.
class FakeNotificationCenter final : public NotificationCenter
{
public:
    struct Post
    {
        QString identifier;
        QString title;
        QString body;
        bool playsSound = false;
        bool timeSensitive = false;
        bool operator==(const Post&) const = default;
    };

    void post(const QString& identifier, const QString& title, const QString& body, bool playsSound,
              bool timeSensitive) override;
    void remove(const QString& identifier) override;
    void requestAuthorization(AuthorizationCallback callback) override;

    void setAuthorization(bool granted, std::optional<QString> error)
    {
        m_granted = granted;
        m_error = std::move(error);
    }

    /// Later authorisation requests wait for `answerHeld()` instead of being answered at once, as a slow bus.
    void holdAnswers(bool hold) { m_holdAnswers = hold; }
    /// Answers every held request, oldest first, with the set answer.
    void answerHeld();
    qsizetype heldCount() const { return qsizetype(m_held.size()); }

    const std::vector<Post>& posts() const { return m_posts; }
    /// "post <identifier>" and "remove <identifier>" in order.
    const QStringList& calls() const { return m_calls; }
    /// The notification now shown under each identifier.
    const QMap<QString, Post>& shown() const { return m_shown; }
    void clear();

private:
    std::vector<Post> m_posts;
    QStringList m_calls;
    QMap<QString, Post> m_shown;
    bool m_granted = true;
    std::optional<QString> m_error;
    bool m_holdAnswers = false;
    std::vector<AuthorizationCallback> m_held;
};

} // namespace wren::test
