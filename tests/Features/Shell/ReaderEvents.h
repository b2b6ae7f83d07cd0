#pragma once

#include "Features/Shared/ReaderBus.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>

namespace wren::test {

/// The focus events our views tell a screen reader while one lives, in order (those Qt sends itself need the
/// desktop's reader bus, which tests run without). Only one at a time.
class ReaderEvents final
{
public:
    ReaderEvents()
    {
        ReaderBus::setListener([this](QAccessibleEvent& event) {
            if (event.type() != QAccessible::Focus)
                return;
            QAccessibleInterface* face = event.accessibleInterface();
            m_focused.append(face != nullptr ? face->text(QAccessible::Name) : QString());
        });
    }
    ~ReaderEvents() { ReaderBus::setListener({}); }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    /// Each focus event as the name of the object it names (a row, or the list itself).
    const QStringList& focused() const { return m_focused; }
    /// The name of the object the last focus event named; empty when none came.
    QString lastFocused() const { return m_focused.isEmpty() ? QString() : m_focused.constLast(); }

private:
    QStringList m_focused;
};

} // namespace wren::test
