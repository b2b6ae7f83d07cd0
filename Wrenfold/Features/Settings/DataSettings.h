#pragma once

#include "WrenStore/Backups/BackupEntry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;

namespace wren {

class BackupList;
class DataModel;
class DataWorkRow;
class ExportResultRow;
class ExtraFolderRow;
class FileRevealer;
class SessionController;
class SpokenNotice;
class SymbolNote;
struct AppEnvironment;

/// The "Data" tab: the backups with "Back Up Now", restoring one (from the list or from any backup folder)
/// after a confirmation, showing backups in the file manager, the extra backup folder, the export and the last
/// problem any of these met. The model does the work; the tab keeps only the selected backup and the one
/// waiting for confirmation. No restore can be asked for by the buttons while a focus session runs or is paused.
class DataSettings final : public QWidget
{
    Q_OBJECT

public:
    /// Everything given outlives the tab.
    DataSettings(DataModel& data, SessionController& session, FileRevealer& revealer, AppEnvironment& environment,
                 QWidget* parent = nullptr);

    BackupList* list() const { return m_list; }
    QPushButton* backUpButton() const { return m_backUp; }
    QPushButton* restoreButton() const { return m_restore; }
    QPushButton* restoreFromFolderButton() const { return m_restoreFromFolder; }
    QPushButton* showBackupsButton() const { return m_showBackups; }
    QPushButton* exportButton() const { return m_export; }
    QLabel* sessionNote() const { return m_sessionNote; }
    /// Why the file manager couldn't show the backups; hidden while it could.
    QLabel* revealProblem() const { return m_revealProblem; }
    ExtraFolderRow* extraFolderRow() const { return m_extraFolder; }
    SymbolNote* problemRow() const { return m_problem; }
    DataWorkRow* workRow() const { return m_work; }
    ExportResultRow* exportResult() const { return m_exportResult; }

    /// The backup whose restore waits for the student's answer; present exactly while the alert is up.
    const std::optional<BackupEntry>& confirming() const { return m_confirming; }
    /// The confirmation alert while it is up.
    QMessageBox* confirmation() const;
    /// Asks to restore `entry`: opens the confirmation alert for it.
    void confirm(const BackupEntry& entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showBackups();
    void showSession();
    void showProblem();
    void showWork();
    void showExport();
    void takePendingRestore();
    void restoreSelected();
    void reveal(const QString& path);

    DataModel& m_data;
    SessionController& m_session;
    FileRevealer& m_revealer;
    AppEnvironment& m_environment;
    BackupList* m_list;
    QPushButton* m_backUp;
    QPushButton* m_restore;
    QPushButton* m_restoreFromFolder;
    QPushButton* m_showBackups;
    QLabel* m_sessionNote;
    QLabel* m_revealProblem;
    ExtraFolderRow* m_extraFolder;
    QPushButton* m_export;
    DataWorkRow* m_work;
    SpokenNotice* m_notice;
    /// "Back Up Now" was pressed and its outcome is yet to be told; the newest backup listed before it.
    bool m_backUpAsked = false;
    QString m_newestBefore;
    ExportResultRow* m_exportResult;
    SymbolNote* m_problem;
    std::optional<BackupEntry> m_confirming;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace wren
