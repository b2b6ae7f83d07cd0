#pragma once

#include "WrenCore/Item.h"

#include <QObject>
#include <QString>

#include <optional>

namespace wren {

/// What the quick-capture box holds: the typed text, the chosen kind and the outcome of the last save. Shared by
/// the view and the controller, and kept while the box is hidden. Each setter notifies only on a change. Main
/// thread only.
class CaptureDraft final : public QObject
{
    Q_OBJECT

public:
    explicit CaptureDraft(QObject* parent = nullptr);

    /// Exactly as typed, line breaks included.
    const QString& text() const { return m_text; }
    Item::Kind kind() const { return m_kind; }
    /// The success line of the last save.
    const std::optional<QString>& confirmation() const { return m_confirmation; }
    /// The failure line of the last attempt.
    const std::optional<QString>& error() const { return m_error; }

    void setText(const QString& text);
    void setKind(Item::Kind kind);
    void setConfirmation(const std::optional<QString>& confirmation);
    void setError(const std::optional<QString>& error);

Q_SIGNALS:
    void textChanged();
    void kindChanged();
    void confirmationChanged();
    void errorChanged();

private:
    QString m_text;
    Item::Kind m_kind = Item::Kind::task;
    std::optional<QString> m_confirmation;
    std::optional<QString> m_error;
};

} // namespace wren
