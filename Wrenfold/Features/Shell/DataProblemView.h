#pragma once

#include "WrenStore/Backups/BackupEntry.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace wren {

class BackupList;
class DataRescue;
class FileRevealer;

/// The whole window when the data could not be opened: why, and a button that shows the data folder in the
/// file manager. For a damaged file, also the backups that pass the walk over their pages, read-only, with the
/// newest daily one chosen, and a button that restores the chosen one after asking. A damaged backup is never
/// listed.
class DataProblemView final : public QWidget
{
    Q_OBJECT

public:
    /// `revealer` and `rescue` outlive the view. `message` is shown as it is, never as markup.
    DataProblemView(const QString& message, const QString& folder, FileRevealer& revealer,
                    DataRescue* rescue = nullptr, QWidget* parent = nullptr);

    static QString heading() { return QStringLiteral("Wrenfold couldn't open your data"); }

    /// The backups listed once the look-up has answered; null without a rescue.
    BackupList* backupList() const { return m_backups; }
    /// Whether the look-up for sound backups has answered (at once without a rescue).
    bool hasLookedUp() const { return m_lookedUp; }

private:
    void reveal();
    void showBackups(const QList<BackupEntry>& sound);
    std::optional<BackupEntry> chosen() const;
    void confirmRestore();
    void showProblem(const std::optional<QString>& problem);

    QString m_folder;
    FileRevealer& m_revealer;
    DataRescue* m_rescue;
    QLabel* m_backupNote = nullptr;
    BackupList* m_backups = nullptr;
    QPushButton* m_restore = nullptr;
    QLabel* m_problem;
    bool m_lookedUp = true;
};

} // namespace wren
