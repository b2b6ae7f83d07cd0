#pragma once

#include <QByteArray>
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

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QByteArray m_category;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace wren::test
