#pragma once

#include <QString>

#include <optional>

namespace wren {

class NotificationCenter;

/// Posts and clears the warning shown while the student is away from the allowed apps during a session, and
/// asks once per launch whether notifications may show. Main thread only.
class GraceNotifier
{
public:
    GraceNotifier(NotificationCenter& center, QString identifier);

    /// Posts the time-sensitive warning with the default sound, naming `site` when a blocked site is in front
    /// and the `seconds` of grace; replaces an earlier warning.
    void showWarning(int seconds, const std::optional<QString>& site);
    /// Removes the warning, shown or still pending; harmless when there is none.
    void clearWarning();
    /// Asks the centre for permission and only logs the answer: posts go out either way.
    void requestPermission();

    const QString& identifier() const { return m_identifier; }

private:
    NotificationCenter& m_center;
    QString m_identifier;
};

} // namespace wren
