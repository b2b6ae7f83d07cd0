#pragma once

#include "WrenCore/Calendar.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListView;
class QPushButton;

namespace wren {

class DeletedItemModel;
class EmptyStateView;
class LibraryModel;

/// The sheet of deleted items, each with a "Restore" button (a click, or Space on the current row), the retention
/// note under the list and "Nothing deleted" over it while there is nothing. "Done" (Return) closes it.
/// Window-modal, deleted when closed.
class RecentlyDeletedView final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 460;
    static constexpr int sheetHeight = 420;

    RecentlyDeletedView(LibraryModel& library, Calendar calendar, std::function<Instant()> now, QWidget* parent);

    QListView* list() const { return m_list; }
    DeletedItemModel* model() const { return m_model; }
    EmptyStateView* emptyState() const { return m_empty; }
    QLabel* footer() const { return m_footer; }
    QPushButton* doneButton() const { return m_done; }

    /// Restores the item of `row`.
    void restore(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateEmptyState();

    LibraryModel& m_library;
    DeletedItemModel* m_model;
    QListView* m_list;
    EmptyStateView* m_empty;
    QLabel* m_footer;
    QPushButton* m_done;
};

} // namespace wren
