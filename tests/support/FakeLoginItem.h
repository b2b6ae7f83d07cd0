#pragma once

#include "Platform/LoginItem.h"

#include <QList>

namespace wren::test {

/// A login item held in memory: records each `setEnabled` and can refuse them with a message.
class FakeLoginItem final : public LoginItem
{
public:
    explicit FakeLoginItem(bool enabled = false) : LoginItem(QString(), QString()), m_enabled(enabled) {}

    bool isEnabled() const override { return m_enabled; }
    std::optional<QString> setEnabled(bool enabled) override;

    /// Changes the state as the desktop's own settings would.
    void setState(bool enabled) { m_enabled = enabled; }
    /// Later `setEnabled` calls fail with `LoginItem::failureMessage(description)` and change nothing.
    void refuse(const QString& description) { m_refusal = description; }
    /// Only the next `setEnabled` call fails so.
    void refuseNext(const QString& description) { m_nextRefusal = description; }

    const QList<bool>& calls() const { return m_calls; }

private:
    bool m_enabled;
    std::optional<QString> m_refusal;
    std::optional<QString> m_nextRefusal;
    QList<bool> m_calls;
};

} // namespace wren::test
