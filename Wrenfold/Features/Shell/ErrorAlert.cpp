/*
 * Keeps one message box in step with the library's error text. sync() compares the two at
 * construction, on each change of the text and when the host shows, then opens, updates or closes
 * the box. However the box closes, finished() lets go of it, and clears the text unless the
 * closing began here.
 */
#include "Features/Shell/ErrorAlert.h"

#include "Features/Shared/AlertWidth.h"
#include "Models/LibraryModel.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QWidget>

namespace wren {

ErrorAlert::ErrorAlert(LibraryModel& library, QWidget* host) : QObject(host), m_library(library), m_host(host)
{
    connect(&m_library, &LibraryModel::errorMessageChanged, this, &ErrorAlert::sync);
    m_host->installEventFilter(this);
    sync();
}

ErrorAlert::~ErrorAlert()
{
    // The box is the host's child and may already be gone, which leaves the QPointer null.
    if (m_box) {
        QScopedValueRollback dismissing(m_dismissing, true);
        delete m_box.data();
    }
}

bool ErrorAlert::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Show)
        sync();
    return QObject::eventFilter(watched, event);
}

void ErrorAlert::sync()
{
    const std::optional<QString>& message = m_library.errorMessage();
    if (!message) {
        if (m_box) {
            // Cleared elsewhere: close without clearing again.
            QScopedValueRollback dismissing(m_dismissing, true);
            // done() emits finished() before it returns, while the flag is still set.
            m_box->done(QMessageBox::Ok);
        }
        return;
    }
    if (!m_host->isVisible())
        return;
    if (!m_box) {
        m_box = new QMessageBox(QMessageBox::Warning, title(), title(), QMessageBox::Ok, m_host);
        m_box->setObjectName(QStringLiteral("errorAlert"));
        m_box->setTextFormat(Qt::PlainText);
        connect(m_box, &QMessageBox::finished, this, &ErrorAlert::finished);
        m_box->setInformativeText(*message);
        // QMessageBox guesses the informative text's format; error texts carry the user's titles.
        if (auto* informative = m_box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            informative->setTextFormat(Qt::PlainText);
        AlertWidth::fitTitle(*m_box);
        m_box->open();
    } else {
        m_box->setInformativeText(*message);
    }
}

void ErrorAlert::finished()
{
    if (m_box) {
        // Deleted later because this runs inside the box's own signal. The pointer is cleared
        // before the text, so a sync() set off by that finds no box to close.
        m_box->deleteLater();
        m_box.clear();
    }
    if (!m_dismissing)
        m_library.setErrorMessage(std::nullopt);
}

} // namespace wren
