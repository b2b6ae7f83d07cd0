/*
 * Builds the screen shown in place of the data, and runs the restore when a rescue is given. The
 * constructor starts the search for backups and leaves the list and its button hidden; the answer
 * arrives later in showBackups(), which words the note and reveals both if there is something to
 * choose. From there the button leads through chosen() and a confirmation to the rescue. Failures
 * of revealing and of restoring share one label, so the latest outcome replaces the one before.
 */
#include "Features/Shell/DataProblemView.h"

#include "Features/Settings/BackupList.h"
#include "Features/Shared/DateText.h"
#include "Features/Shared/RestoreConfirmation.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/DataRescue.h"
#include "Platform/FileRevealer.h"
#include "WrenCore/Clock.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

namespace {

// Plain text is forced because QLabel would otherwise guess the format and could render a message
// holding tags as markup.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

DataProblemView::DataProblemView(const QString& message, const QString& folder, FileRevealer& revealer,
                                 DataRescue* rescue, QWidget* parent)
    : QWidget(parent), m_folder(folder), m_revealer(revealer), m_rescue(rescue)
{
    setObjectName(QStringLiteral("dataProblem"));

    auto* symbol = new QLabel(this);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(SymbolIcon::icon(QStringLiteral("exclamationmark.triangle")).pixmap(48, 48));

    auto* title = plainLabel(heading(), this);
    title->setObjectName(QStringLiteral("heading"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);

    auto* description = plainLabel(message, this);
    description->setObjectName(QStringLiteral("message"));
    // Lets the message be selected with the mouse and copied.
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* button = new QPushButton(QStringLiteral("Show Data Folder"), this);
    button->setObjectName(QStringLiteral("showDataFolder"));
    connect(button, &QPushButton::clicked, this, &DataProblemView::reveal);

    // A damaged file has a way back: a backup that is sound, looked for off the main thread (each is read whole).
    if (m_rescue) {
        // The member starts out true, which is the answer for a view without a rescue; here it
        // stays false until showBackups() runs.
        m_lookedUp = false;
        m_backupNote = plainLabel(QStringLiteral("Looking for a good backup…"), this);
        m_backupNote->setObjectName(QStringLiteral("backupNote"));
        m_backups = new BackupList(this);
        m_backups->setContextMenuPolicy(Qt::NoContextMenu); // read-only: only a choice for the button below
        m_backups->setMinimumHeight(120);
        m_backups->hide();
        m_restore = new QPushButton(QStringLiteral("Restore Backup…"), this);
        m_restore->setObjectName(QStringLiteral("restoreBackup"));
        m_restore->setDefault(true);
        m_restore->hide();
        connect(m_restore, &QPushButton::clicked, this, &DataProblemView::confirmRestore);
        // The button follows the selection, so it is enabled only while chosen() finds an entry.
        connect(m_backups, &BackupList::chosenChanged, this, [this] { m_restore->setEnabled(chosen().has_value()); });
        // As a child of the view the watcher goes with it, so an answer that comes after the view
        // is gone calls nothing.
        auto* watcher = new QFutureWatcher<QList<BackupEntry>>(this);
        // Connected before setFuture(), so that a search that is already finished is not missed.
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            // A cancelled search finishes without a result, and asking for one would be invalid;
            // it counts as no sound backup.
            showBackups(watcher->future().resultCount() > 0 ? watcher->result() : QList<BackupEntry>());
            watcher->deleteLater();
        });
        watcher->setFuture(m_rescue->findSoundBackups());
    }

    // The file manager adapter reports why it failed; say so rather than doing nothing.
    m_problem = plainLabel(QString(), this);
    m_problem->setObjectName(QStringLiteral("revealProblem"));
    m_problem->hide();

    // Wrapped labels need the column's full width to find their height, so the column is centred, not them.
    auto* column = new QWidget(this);
    column->setMaximumWidth(480);
    auto* content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(symbol);
    content->addWidget(title);
    content->addWidget(description);
    // Note, list and restore button are null without a rescue, hence the checks while laying out.
    if (m_backupNote)
        content->addWidget(m_backupNote);
    if (m_backups)
        content->addWidget(m_backups);
    content->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (m_restore)
        buttons->addWidget(m_restore);
    buttons->addWidget(button);
    buttons->addStretch();
    content->addLayout(buttons);
    content->addWidget(m_problem);

    auto* row = new QHBoxLayout;
    row->addStretch();
    // With the only stretch factor in the row, the column takes the width first, up to its 480; in
    // a row of 800 the two side stretches share the remaining 320.
    row->addWidget(column, 1);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
}

void DataProblemView::reveal()
{
    m_revealer.reveal(m_folder, this, [this](const std::optional<QString>& failure) { showProblem(failure); });
}

// No value means success: it empties and hides the label, which also removes an earlier failure.
void DataProblemView::showProblem(const std::optional<QString>& problem)
{
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
}

// Runs once, when the search ends, and only with a rescue. The note has four cases: a backup to
// offer, sound ones but none to offer, backups of which none is sound, and no backups at all.
void DataProblemView::showBackups(const QList<BackupEntry>& sound)
{
    m_lookedUp = true;
    const Calendar calendar = m_rescue->environment().currentCalendar();
    const std::optional<BackupEntry> offered = DataRescue::offered(sound, m_rescue->environment().clock.now());
    if (offered) {
        m_backupNote->setText(
            QStringLiteral("Wrenfold backs up your data once a day. Restore the newest backup, from %1, to go on.")
                .arg(DateText::text(u"yMMMMdjmm", offered->info.createdAt, calendar)));
    } else if (!sound.isEmpty()) {
        m_backupNote->setText(QStringLiteral("There is no daily backup to restore yet. Choose another backup."));
    } else if (m_rescue->hasAnyBackup()) {
        m_backupNote->setText(QStringLiteral("The backups are damaged too, so none can be restored."));
    } else {
        m_backupNote->setText(QStringLiteral("There is no daily backup to restore yet."));
    }
    // Nothing to choose: the list and the restore button stay hidden and only the note speaks.
    if (sound.isEmpty())
        return;
    m_backups->setEntries(sound, calendar);
    // The index in `sound` serves as the row, so the list must keep the order it was given: an
    // offered backup that is third selects row 2. With none to offer, the first row is selected.
    const int row = offered ? int(sound.indexOf(*offered)) : 0;
    if (QTreeWidgetItem* item = m_backups->topLevelItem(row)) {
        m_backups->setCurrentItem(item);
        item->setSelected(true);
    }
    m_backups->show();
    m_restore->show();
    // Set here as well, so the button's state is right even if selecting the row did not signal a
    // change.
    m_restore->setEnabled(chosen().has_value());
}

// Looks the selected path up among the list's entries; without a list, a selection or a match
// there is no choice.
std::optional<BackupEntry> DataProblemView::chosen() const
{
    if (!m_backups || !m_backups->selection())
        return std::nullopt;
    for (const BackupEntry& entry : m_backups->entries()) {
        if (entry.path == *m_backups->selection())
            return entry;
    }
    return std::nullopt;
}

void DataProblemView::confirmRestore()
{
    const std::optional<BackupEntry> entry = chosen();
    if (!entry) {
        showProblem(QStringLiteral("There is no daily backup to restore."));
        return;
    }
    const RestoreConfirmation confirmation =
        RestoreConfirmation::make(this, entry->info.createdAt, m_rescue->environment().currentCalendar());
    QMessageBox* box = confirmation.box;
    QPushButton* restore = confirmation.restore;
    // The entry is captured by value: the box answers after this method has returned, and what is
    // restored must be the backup that was asked about. Closing the box by any button but
    // `restore` changes nothing.
    connect(box, &QMessageBox::finished, this, [this, box, restore, entry = *entry] {
        if (box->clickedButton() == restore)
            showProblem(m_rescue->restore(entry));
    });
    // Returns at once; the answer comes through finished().
    box->open();
}

} // namespace wren
