#include "Features/Settings/BackupList.h"

#include "Features/Shared/DateText.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/RowFocusEcho.h"
#include "Features/Shared/UiColor.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>

namespace wren {

namespace {

constexpr int kBackupPathRole = Qt::UserRole;

} // namespace

QString BackupList::kindLabel(BackupInfo::Kind kind)
{
    switch (kind) {
    case BackupInfo::Kind::automatic:
        return tr("Daily");
    case BackupInfo::Kind::manual:
        return tr("Manual");
    case BackupInfo::Kind::beforeRestore:
        return tr("Before restore");
    case BackupInfo::Kind::beforeUpdate:
        return tr("Before update");
    }
    return {};
}

BackupList::BackupList(QWidget* parent)
    : QTreeWidget(parent),
      m_empty(new EmptyStateView(QStringLiteral("externaldrive"), tr("No backups yet"),
                                 tr("The first one is made a few seconds after Wrenfold opens."), viewport()))
{
    setObjectName(QStringLiteral("backupList"));
    setColumnCount(2);
    // Hidden, yet a reader names the columns by them.
    setHeaderLabels({tr("Date"), tr("Kind")});
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMinimumHeight(160);
    setAccessibleName(tr("Backups"));
    RowFocusEcho::install(*this);

    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_rebuilding)
            return;
        const QList<QTreeWidgetItem*> chosen = selectedItems();
        // Clearing the selection by hand is the only way it goes away; a rebuild never drops it.
        m_selection = chosen.isEmpty() ? std::nullopt
                                       : std::optional<QString>(chosen.first()->data(0, kBackupPathRole).toString());
        Q_EMIT chosenChanged();
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = itemAt(at);
        if (!item)
            return;
        const int row = indexOfTopLevelItem(item);
        if (row < 0 || row >= int(m_entries.size()))
            return;
        QMenu* menu = makeRowMenu(m_entries[row], this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(viewport()->mapToGlobal(at));
    });
}

void BackupList::setEntries(const QList<BackupEntry>& entries, const Calendar& calendar)
{
    m_entries = entries;
    m_rebuilding = true;
    clear();
    const QSize rowSize(0, fontMetrics().height() + 10); // room to click, as the desktop's lists have
    for (const BackupEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, DateText::text(u"yMMMdjmm", entry.info.createdAt, calendar));
        item->setText(1, kindLabel(entry.info.kind));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kBackupPathRole, entry.path);
        item->setSizeHint(0, rowSize);
        if (m_selection == entry.path)
            item->setSelected(true);
    }
    m_rebuilding = false;
    paintKinds();
    m_empty->setVisible(entries.isEmpty());
}

void BackupList::paintKinds()
{
    const QColor secondary = UiColor::secondary(palette());
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setForeground(1, secondary);
}

void BackupList::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    // A desktop switching light and dark while the program runs: the kinds' grey is worked out from the new
    // palette, or it stays the old one's (white on white after dark to light).
    if (event->type() == QEvent::PaletteChange)
        paintKinds();
}

QMenu* BackupList::makeRowMenu(const BackupEntry& entry, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    connect(menu->addAction(tr("Restore…")), &QAction::triggered, this,
            [this, entry] { Q_EMIT restoreRequested(entry); });
    connect(menu->addAction(tr("Show in File Manager")), &QAction::triggered, this,
            [this, path = entry.path] { Q_EMIT revealRequested(path); });
    return menu;
}

void BackupList::focusInEvent(QFocusEvent* event)
{
    // Before the list's own handling, which tells the reader of the current row: the row it tells is the selected one.
    const Qt::FocusReason reason = event->reason();
    // A click selects the row it lands on itself, and a closing menu gives back the focus it took.
    const bool entered = reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
    if (entered && selectedItems().isEmpty() && topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
    QTreeWidget::focusInEvent(event);
}

void BackupList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    m_empty->setGeometry(viewport()->rect());
}

} // namespace wren
