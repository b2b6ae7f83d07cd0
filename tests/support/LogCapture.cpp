/*
 * Swaps in a process-wide Qt message handler that reaches the living capture through a file-level
 * pointer, stores the messages of its category and hands the rest to the handler that was
 * installed before.
 */
#include "support/LogCapture.h"

#include <QLoggingCategory>

#include <utility>

namespace wren::test {

namespace {
LogCapture* active = nullptr;
} // namespace

LogCapture::LogCapture(QByteArray category) : m_category(std::move(category))
{
    active = this;
    // Our categories log only warnings by default; the capture hears every level, as QT_LOGGING_RULES would.
    QLoggingCategory::setFilterRules(QString::fromUtf8(m_category) + QStringLiteral("=true"));
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
    active = nullptr;
}

QStringList LogCapture::take()
{
    // Empties the messages but not `m_levels`: after two messages, a take and a third,
    // `m_messages` holds one entry and `m_levels` three.
    return std::exchange(m_messages, {});
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (active && context.category && active->m_category == context.category) {
        active->m_messages += message;
        active->m_levels += type;
        return;
    }
    if (active && active->m_previous)
        active->m_previous(type, context, message);
}

} // namespace wren::test
