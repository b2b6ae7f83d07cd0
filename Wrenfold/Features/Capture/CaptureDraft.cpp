/*
 * Stores each new value before announcing it, so a slot that reads the draft back, as the
 * controller's textChanged handler does, sees the new state.
 */
#include "Features/Capture/CaptureDraft.h"

#include "Models/AssignIfChanged.h"

namespace wren {

CaptureDraft::CaptureDraft(QObject* parent) : QObject(parent) {}

void CaptureDraft::setText(const QString& text)
{
    if (assignIfChanged(m_text, text))
        Q_EMIT textChanged();
}

void CaptureDraft::setKind(Item::Kind kind)
{
    if (assignIfChanged(m_kind, kind))
        Q_EMIT kindChanged();
}

// Leaves the error alone: a caller replacing one outcome with the other clears the old one itself.
void CaptureDraft::setConfirmation(const std::optional<QString>& confirmation)
{
    if (assignIfChanged(m_confirmation, confirmation))
        Q_EMIT confirmationChanged();
}

void CaptureDraft::setError(const std::optional<QString>& error)
{
    if (assignIfChanged(m_error, error))
        Q_EMIT errorChanged();
}

} // namespace wren
