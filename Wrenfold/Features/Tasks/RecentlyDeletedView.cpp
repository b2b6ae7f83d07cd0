/*
 * Lays out the sheet and ties its list, model and library together. A restore starts at the
 * delegate's button or at Space, which the event filter catches; both end in `restore`, which
 * hands the item to the library. The list is not changed here: the library's delivery replaces the
 * model's rows, and the model's reset then decides whether the empty state shows.
 */
#include "Features/Tasks/RecentlyDeletedView.h"

#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Tasks/DeletedItemDelegate.h"
#include "Features/Tasks/DeletedItemModel.h"
#include "Models/LibraryModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

RecentlyDeletedView::RecentlyDeletedView(LibraryModel& library, Calendar calendar, std::function<Instant()> now,
                                         QWidget* parent)
    : QDialog(parent), m_library(library),
      m_model(new DeletedItemModel(library, std::move(calendar), std::move(now), this)), m_list(new QListView(this)),
      m_empty(new EmptyStateView(QStringLiteral("trash"), QStringLiteral("Nothing deleted"), QString(), this)),
      m_footer(FormSection::makeNote(RecentlyDeletedText::footer(), TextStyle::caption, std::nullopt, this)),
      m_done(new QPushButton(QStringLiteral("Done"), this))
{
    setObjectName(QStringLiteral("recentlyDeleted"));
    setWindowTitle(QStringLiteral("Recently Deleted"));
    setWindowModality(Qt::WindowModal);
    // Closing destroys the sheet, so its opener needs a pointer that notices, like the `QPointer`
    // in `TasksView`.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(sheetWidth, sheetHeight);

    m_list->setObjectName(QStringLiteral("deletedList"));
    m_list->setAccessibleName(QStringLiteral("Recently Deleted"));
    m_list->setModel(m_model);
    auto* delegate = new DeletedItemDelegate(m_list);
    m_list->setItemDelegate(delegate);
    // Without selection the arrow keys still move the current row, and that is the row Space
    // restores.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true); // every row is as tall, and there may be thousands
    m_list->setMouseTracking(true);
    // Key presses go to the list while it has the focus, so the dialog must filter them to act
    // before the list does.
    m_list->installEventFilter(this);
    connect(delegate, &DeletedItemDelegate::restoreRequested, this, &RecentlyDeletedView::restore);
    m_empty->setObjectName(QStringLiteral("nothingDeleted"));
    m_footer->setObjectName(QStringLiteral("retentionNote"));
    m_footer->setContentsMargins(12, 6, 12, 6);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The empty state lies over the list, in the same cell.
    auto* stack = new QGridLayout;
    stack->addWidget(m_list, 0, 0);
    stack->addWidget(m_empty, 0, 0, Qt::AlignCenter);
    column->addLayout(stack, 1);
    column->addWidget(m_footer);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 14);
    bar->addStretch(1);
    m_done->setObjectName(QStringLiteral("deletedDone"));
    m_done->setDefault(true);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(m_done);
    column->addLayout(bar);

    connect(m_model, &QAbstractItemModel::modelReset, this, &RecentlyDeletedView::updateEmptyState);
    // The signal tells only of later resets, so the starting state is set by hand.
    updateEmptyState();
}

void RecentlyDeletedView::restore(int row)
{
    // With three rows, 0 to 2 pass; -1 and 3 are ignored, and an empty model ignores every row.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A copy: the restore's delivery replaces the model's list.
    const Item item = m_model->item(row);
    m_library.restore(item);
}

bool RecentlyDeletedView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Plain Space is swallowed even when there is no current row, so the list never handles it
        // itself. With Ctrl or Shift held, it goes on to the list.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            if (m_list->currentIndex().isValid())
                restore(m_list->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecentlyDeletedView::updateEmptyState()
{
    m_empty->setVisible(m_model->rowCount() == 0);
}

} // namespace wren
