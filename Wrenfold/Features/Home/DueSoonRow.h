#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace wren {

class ElidedLabel;
class LibraryModel;

/// One task of "Due soon": the tick-off circle, a red "!" for high priority, the title and the due text (red when
/// overdue). The circle calls `LibraryModel::toggleDone`; a completed task shows ticked and struck through.
class DueSoonRow final : public QWidget
{
    Q_OBJECT

public:
    DueSoonRow(LibraryModel& library, Item item, Instant now, const Calendar& calendar, QWidget* parent = nullptr);

    const Item& item() const { return m_item; }
    QToolButton* tickButton() const { return m_tick; }
    /// Null unless the task has high priority.
    QLabel* priorityLabel() const { return m_priority; }
    ElidedLabel* titleLabel() const { return m_title; }
    /// Null without a due text.
    QLabel* dueLabel() const { return m_due; }
    bool isOverdue() const { return m_overdue; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    LibraryModel& m_library;
    Item m_item;
    bool m_overdue = false;
    QToolButton* m_tick;
    QLabel* m_priority = nullptr;
    ElidedLabel* m_title;
    QLabel* m_due = nullptr;
};

} // namespace wren
