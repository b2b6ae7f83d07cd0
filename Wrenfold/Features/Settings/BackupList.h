#pragma once

#include "WrenCore/Calendar.h"
#include "WrenStore/Backups/BackupEntry.h"

#include <QList>
#include <QTreeWidget>

#include <optional>

class QMenu;

namespace wren {

class EmptyStateView;

/// The Data tab's list of backups, newest first: when each was made and its kind ("Daily" … "Before update"),
/// with "No backups yet" over the list while there are none. The selection is the chosen backup's path, kept
/// across rebuilds even when that backup is gone. A row's menu asks to restore it or to show it.
class BackupList final : public QTreeWidget
{
    Q_OBJECT

public:
    explicit BackupList(QWidget* parent = nullptr);

    /// The label a row shows for `kind`.
    static QString kindLabel(BackupInfo::Kind kind);

    /// Rebuilds the rows; dates are written in `calendar`'s zone and locale.
    void setEntries(const QList<BackupEntry>& entries, const Calendar& calendar);
    const QList<BackupEntry>& entries() const { return m_entries; }

    const std::optional<QString>& selection() const { return m_selection; }
    EmptyStateView* emptyView() const { return m_empty; }

    /// The row menu of `entry`: "Restore…" (never disabled) and "Show in File Manager". The caller owns it.
    QMenu* makeRowMenu(const BackupEntry& entry, QWidget* parent);

Q_SIGNALS:
    void chosenChanged();
    void restoreRequested(const wren::BackupEntry& entry);
    void revealRequested(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// Entered with nothing selected (not by a click, which selects its own row), the list selects its first
    /// row: otherwise "Restore…" stayed disabled, and Tab went past it.
    void focusInEvent(QFocusEvent* event) override;

private:
    /// Greys the kind column ("Daily", "Before restore") with the palette shown now.
    void paintKinds();

    QList<BackupEntry> m_entries;
    std::optional<QString> m_selection;
    EmptyStateView* m_empty;
    bool m_rebuilding = false;
};

} // namespace wren
