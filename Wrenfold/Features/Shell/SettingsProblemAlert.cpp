/*
 * Watches the host as an event filter until its first Show event, then opens one message box with
 * the problem's text and stops watching. Without a problem the filter is never installed.
 */
#include "Features/Shell/SettingsProblemAlert.h"

#include "Features/Shared/AlertWidth.h"
#include "Features/Shell/ErrorAlert.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <utility>

namespace wren {

SettingsProblemAlert::SettingsProblemAlert(std::optional<QString> problem, QWidget* host)
    : QObject(host), m_problem(std::move(problem)), m_host(host)
{
    if (m_problem)
        m_host->installEventFilter(this);
}

bool SettingsProblemAlert::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Show && m_problem) {
        // Taking the text out empties `m_problem` before the box opens, so a later Show event
        // cannot open a second one.
        const QString text = *std::exchange(m_problem, std::nullopt);
        m_host->removeEventFilter(this);
        m_box = new QMessageBox(QMessageBox::Warning, ErrorAlert::title(), ErrorAlert::title(), QMessageBox::Ok,
                                m_host);
        m_box->setObjectName(QStringLiteral("settingsProblemAlert"));
        // Closing deletes the box, and the QPointer `m_box` turns null with it.
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setTextFormat(Qt::PlainText);
        m_box->setInformativeText(text);
        // The text names a file; it is never read as markup.
        if (auto* informative = m_box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            informative->setTextFormat(Qt::PlainText);
        AlertWidth::fitTitle(*m_box);
        m_box->open();
    }
    // The Show event is not consumed, so the host still handles it.
    return QObject::eventFilter(watched, event);
}

} // namespace wren
