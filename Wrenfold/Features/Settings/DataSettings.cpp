/*
 * Builds the backup and export tab and keeps its widgets in step with a data model and a focus
 * session. Clicks for backup, export and cancelling go to the model; its signals then call the
 * matching show method, which reads the current value back. The list, the Restore button and a
 * pending restore in the model all lead to confirm(), whose finished handler is the one place here
 * that calls restore(). A click on the backup button also sets a flag, which showBackups() or
 * showProblem() clears once it has spoken the outcome.
 */
#include "Features/Settings/DataSettings.h"

#include "Features/Settings/BackupList.h"
#include "Features/Settings/DataWorkRow.h"
#include "Features/Settings/ExportResultRow.h"
#include "Features/Settings/ExtraFolderRow.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/RestoreConfirmation.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppEnvironment.h"
#include "Models/DataModel.h"
#include "Platform/FileRevealer.h"
#include "WrenCore/Focus/SessionController.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

DataSettings::DataSettings(DataModel& data, SessionController& session, FileRevealer& revealer,
                           AppEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_data(data), m_session(session), m_revealer(revealer), m_environment(environment)
{
    setObjectName(QStringLiteral("dataSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    layout->addWidget(FormSection::makeNote(tr("Wrenfold backs up all your data and settings once a day. It keeps "
                                               "the last 14 days plus one a week for 8 weeks."),
                                            TextStyle::callout, std::nullopt, this));
    m_list = new BackupList(this);
    // The stretch of 1 gives the list the spare height when the window grows.
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_backUp = new QPushButton(tr("Back Up Now"), this);
    m_backUp->setObjectName(QStringLiteral("backUpNow"));
    m_restore = new QPushButton(tr("Restore…"), this);
    m_restore->setObjectName(QStringLiteral("restoreBackup"));
    m_restoreFromFolder = new QPushButton(tr("Restore from Folder…"), this);
    m_restoreFromFolder->setObjectName(QStringLiteral("restoreFromFolder"));
    m_showBackups = new QPushButton(tr("Show Backups"), this);
    m_showBackups->setObjectName(QStringLiteral("showBackups"));
    buttons->addWidget(m_backUp);
    buttons->addWidget(m_restore);
    buttons->addWidget(m_restoreFromFolder);
    buttons->addStretch();
    buttons->addWidget(m_showBackups);
    layout->addLayout(buttons);
    m_sessionNote = FormSection::makeNote(tr("Finish or give up the focus session to restore."), TextStyle::caption,
                                          std::nullopt, this);
    layout->addWidget(m_sessionNote);
    // Why the file manager couldn't show a backup, as the export row says it for the export.
    m_revealProblem = FormSection::makeNote({}, TextStyle::caption, std::nullopt, this);
    m_revealProblem->setObjectName(QStringLiteral("backupsRevealProblem"));
    m_revealProblem->hide();
    layout->addWidget(m_revealProblem);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    m_extraFolder = new ExtraFolderRow(data, environment.defaults, this);
    layout->addWidget(m_extraFolder);
    layout->addWidget(FormSection::makeNote(tr("Daily backups are also copied here, e.g. to a synced folder or a USB "
                                               "drive, so losing this computer doesn't lose them."),
                                            TextStyle::caption, std::nullopt, this));

    auto* exportRow = new QHBoxLayout;
    m_export = new QPushButton(tr("Export…"), this);
    m_export->setObjectName(QStringLiteral("exportData"));
    exportRow->addWidget(m_export);
    exportRow->addWidget(
        FormSection::makeNote(tr("A CSV for each kind of data, for Excel or LibreOffice Calc, plus one complete JSON "
                                 "file."),
                              TextStyle::caption, std::nullopt, this),
        1);
    layout->addLayout(exportRow);
    m_exportResult = new ExportResultRow(revealer, this);
    layout->addWidget(m_exportResult);

    m_work = new DataWorkRow(this);
    layout->addWidget(m_work);

    const QColor orange = UiColor::orange().resolve(palette());
    m_problem = new SymbolNote(QStringLiteral("exclamationmark.triangle.fill"), orange, this);
    m_problem->setObjectName(QStringLiteral("dataProblem"));
    m_problem->setTextColor(AppliedTextColors::variant(UiColor::orange()));
    TextStyle(TextStyle::callout).apply(*m_problem->label());
    layout->addWidget(m_problem);

    m_notice = new SpokenNotice(this);
    connect(m_backUp, &QPushButton::clicked, this, [this] {
        // The button keeps the keyboard and the list changes out of a reader's sight: the outcome is told.
        m_backUpAsked = true;
        // The flag and the path to compare with are stored before backUpNow(), so an outcome
        // signalled during that call is still recognised. An empty list stores an empty path.
        m_newestBefore = m_list->entries().isEmpty() ? QString() : m_list->entries().first().path;
        m_data.backUpNow();
    });
    connect(m_restore, &QPushButton::clicked, this, &DataSettings::restoreSelected);
    connect(m_restoreFromFolder, &QPushButton::clicked, this, [this] { m_data.restoreFromFolder(); });
    connect(m_showBackups, &QPushButton::clicked, this, [this] { reveal(m_data.paths().backups()); });
    connect(m_export, &QPushButton::clicked, this, [this] { m_data.exportData(); });
    connect(m_work, &DataWorkRow::cancelRequested, this, [this] { m_data.cancelWork(); });
    // A new choice in the list goes to showSession() because the Restore button depends on both
    // the selection and the session.
    connect(m_list, &BackupList::chosenChanged, this, &DataSettings::showSession);
    connect(m_list, &BackupList::restoreRequested, this, &DataSettings::confirm);
    connect(m_list, &BackupList::revealRequested, this, &DataSettings::reveal);

    connect(&data, &DataModel::backupsChanged, this, &DataSettings::showBackups);
    connect(&data, &DataModel::lastProblemChanged, this, &DataSettings::showProblem);
    connect(&data, &DataModel::pendingRestoreChanged, this, &DataSettings::takePendingRestore);
    connect(&data, &DataModel::workChanged, this, &DataSettings::showWork);
    connect(&data, &DataModel::lastExportChanged, this, &DataSettings::showExport);
    connect(&session, &SessionController::stateChanged, this, &DataSettings::showSession);
    // Signals only report later changes, so these calls show what the model and the session hold
    // now. They come last because they use widgets made above. A pending restore isn't taken here:
    // the tab isn't visible during construction, and takePendingRestore() would return at once.
    showBackups();
    showSession();
    showProblem();
    showWork();
    showExport();
}

// The QPointer turns null when the box is destroyed, so callers never get a dangling pointer, but
// they must expect null.
QMessageBox* DataSettings::confirmation() const
{
    return m_confirmation;
}

void DataSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Backups made or removed while the tab was hidden show up; a pending restore from before stays alone.
    m_data.reload();
}

void DataSettings::showBackups()
{
    // The list is filled first because the check below reads its top row. If the top path was A at
    // the click and is now B, the backup has arrived and is announced by its first column. If A is
    // still on top, the flag stays set and a later update is checked again.
    m_list->setEntries(m_data.backups(), m_environment.currentCalendar());
    if (m_backUpAsked && m_list->topLevelItemCount() > 0 && m_list->entries().first().path != m_newestBefore) {
        m_backUpAsked = false;
        m_notice->say(tr("Backed up: ") + m_list->topLevelItem(0)->text(0));
    }
}

// Runs for session changes and for selection changes. Restoring from the list needs a selection
// and no active session; restoring from a folder needs only the latter. The note is visible
// exactly when the session is what disables the buttons.
void DataSettings::showSession()
{
    const bool active = m_session.state().isActive();
    m_restore->setEnabled(!active && m_list->selection().has_value());
    m_restoreFromFolder->setEnabled(!active);
    m_sessionNote->setVisible(active);
}

void DataSettings::showProblem()
{
    const std::optional<QString>& problem = m_data.lastProblem();
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
    // A problem ends the wait for a requested backup, so a later list change isn't announced as
    // its result. When the problem is merely cleared, the row hides and the flag stays, since no
    // outcome has been told yet.
    if (m_backUpAsked && problem) {
        m_backUpAsked = false;
        m_notice->say(*problem);
    }
}

void DataSettings::showWork()
{
    m_work->setState(m_data.work());
}

// The order matters: setFolder() hides the row's problem line, so the reveal problem has to be set
// after it or it would vanish at once.
void DataSettings::showExport()
{
    m_exportResult->setFolder(m_data.lastExport());
    m_exportResult->setRevealProblem(m_data.exportRevealProblem());
}

void DataSettings::takePendingRestore()
{
    const std::optional<BackupEntry> pending = m_data.pendingRestore();
    // While the tab is hidden the pending restore is left in the model, untouched, and no alert
    // opens over another view.
    if (!pending || !isVisible())
        return;
    // The entry is a local copy, so clearing the model's value afterwards doesn't affect the
    // alert. Should the clearing signal a change again, the check above finds nothing pending and
    // returns.
    confirm(*pending);
    m_data.setPendingRestore(std::nullopt);
}

// The list remembers its selection as a path, so the full entry is looked up among the model's
// backups at the moment of the click.
void DataSettings::restoreSelected()
{
    const std::optional<QString>& selection = m_list->selection();
    if (!selection)
        return;
    for (const BackupEntry& entry : m_data.backups()) {
        if (entry.path == *selection) {
            confirm(entry);
            return;
        }
    }
    // The selected backup is gone: nothing to restore.
}

void DataSettings::confirm(const BackupEntry& entry)
{
    // Closing the old box runs its finished handler, which clears both members. This must happen
    // before the new entry is stored below, or the handler would wipe it. No button was clicked in
    // the old box, so its backup isn't restored.
    if (m_confirmation)
        m_confirmation->done(QMessageBox::Cancel); // one alert at a time; the newer request wins
    m_confirming = entry;
    const RestoreConfirmation confirmation =
        RestoreConfirmation::make(this, entry.info.createdAt, m_environment.currentCalendar());
    QMessageBox* box = confirmation.box;
    QPushButton* restore = confirmation.restore;
    m_confirmation = box;
    // The handler holds its own copy of the entry, because the caller's reference may be gone by
    // the time the student answers. Comparing with the restore button means that Escape, Cancel or
    // closing the box all count as a no.
    connect(box, &QMessageBox::finished, this, [this, box, restore, entry] {
        const bool confirmed = box->clickedButton() == restore;
        // Only the box still recorded as current may clear the members. They are cleared before
        // restore() runs, so anything it triggers already sees the alert as finished.
        if (m_confirmation == box) {
            m_confirmation.clear();
            m_confirming.reset();
        }
        if (confirmed)
            m_data.restore(entry);
    });
    // open() returns at once and the answer arrives through the handler above, which is why it is
    // connected first.
    box->open();
}

void DataSettings::reveal(const QString& path)
{
    // An empty failure means success and hides the note left by an earlier attempt. The callback
    // runs with this tab as its context and writes to its label.
    m_revealer.reveal(path, this, [this](const std::optional<QString>& failure) {
        m_revealProblem->setText(failure.value_or(QString()));
        m_revealProblem->setVisible(failure.has_value());
    });
}

} // namespace wren
