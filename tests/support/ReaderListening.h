#pragma once

#include <QAccessible>
#include <QStringList>

#include <functional>

namespace wren::test {

/// Every accessibility event Qt hands the desktop's reader bridge while one lives, as a screen reader listening
/// would have it: Qt sends them only while a reader listens, which no test platform reports by itself.
class ReaderListening final
{
public:
    ReaderListening();
    ~ReaderListening();
    ReaderListening(const ReaderListening&) = delete;
    ReaderListening& operator=(const ReaderListening&) = delete;

    /// Each event, in order, as "<event type in hex> <class of its object>"; a notice shown as "notice <its name>".
    const QStringList& heard() const { return m_heard; }
    /// Called after each notice is heard.
    std::function<void()> onNotice;

    /// How many of each event type, for a failure's message.
    QString tally() const;

private:
    static void hear(QAccessibleEvent* event);

    QStringList m_heard;
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace wren::test
