#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtGlobal>

namespace wren::test {

/// Collects the messages of one logging category, every level of it, while it lives (one capture at a time).
class LogCapture
{
public:
    explicit LogCapture(QByteArray category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList take();
    /// The level of each message taken or not, in order.
    QList<QtMsgType> levels() const { return m_levels; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QByteArray m_category;
    QStringList m_messages;
    QList<QtMsgType> m_levels;
    QtMessageHandler m_previous = nullptr;
};

} // namespace wren::test
