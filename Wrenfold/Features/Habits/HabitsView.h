#pragma once

#include "Features/Habits/HabitEditor.h"
#include "Features/Habits/HabitEditorTarget.h"
#include "WrenCore/Instant.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace wren {

class AddHabitMenu;
class ArchivedHabitsGroup;
class HabitPromptRow;
class HabitTickRow;
class HabitsEmptyState;
class HabitsHeader;
class HabitsModel;
class PageHeader;
class WeekReviewCard;
struct AppEnvironment;

/// The "Habits" page: today's or yesterday's ticks, the open calendar prompts, the week in review and the
/// archived habits, with the "Add Habit" menu in its header. Rows are kept by habit id and prompt id across
/// refreshes, so a tick button keeps the keyboard focus while its row moves.
class HabitsView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnMaximumWidth = 680;

    HabitsView(HabitsModel& model, AppEnvironment& environment, QWidget* parent = nullptr);
    ~HabitsView() override;

    bool showsYesterday() const { return m_showYesterday; }
    void setShowYesterday(bool yesterday);
    /// The logical day the rows tick.
    Instant day() const;

    /// Opens the editor for `target`, or raises the one already open.
    void edit(const HabitEditorTarget& target);
    HabitEditor* editor() const { return m_editing; }

    PageHeader* pageHeader() const { return m_pageHeader; }
    AddHabitMenu* addMenu() const { return m_addMenu; }
    HabitsHeader* header() const { return m_header; }
    HabitsEmptyState* emptyState() const { return m_empty; }
    WeekReviewCard* review() const { return m_review; }
    ArchivedHabitsGroup* archivedGroup() const { return m_archived; }
    /// The rows in their shown order.
    QList<HabitTickRow*> tickRows() const;
    QList<HabitPromptRow*> promptRows() const;

private:
    void refresh();
    void refreshPrompts();
    void refreshRows();

    HabitsModel& m_model;
    AppEnvironment& m_environment;
    bool m_showYesterday = false;
    QPointer<HabitEditor> m_editing;

    PageHeader* m_pageHeader;
    AddHabitMenu* m_addMenu;
    QScrollArea* m_scroll;
    HabitsHeader* m_header;
    QVBoxLayout* m_promptList;
    QWidget* m_rowBox;
    QVBoxLayout* m_rowList;
    HabitsEmptyState* m_empty;
    WeekReviewCard* m_review;
    ArchivedHabitsGroup* m_archived;
    QHash<QUuid, HabitTickRow*> m_rows;
    QHash<QString, HabitPromptRow*> m_prompts;
};

} // namespace wren
