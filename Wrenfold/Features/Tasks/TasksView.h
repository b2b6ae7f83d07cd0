#pragma once

#include "Features/Tasks/ItemEditor.h"
#include "WrenCore/Item.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QTimer;
class QToolButton;

namespace wren {

class CourseFilterButton;
class EmptyStateView;
class ItemListModel;
class ItemListView;
class LibraryModel;
class PageHeader;
class RecentlyDeletedView;
class SegmentedControl;
struct AppEnvironment;

/// The tasks page: the open items in due sections, narrowed by kind and course, optionally followed by the
/// completed ones; the way into adding, editing and Recently Deleted. It holds only view state, which starts
/// afresh whenever the page is made. The sections follow the clock: a step every minute while shown, and at once
/// on showing and on `refresh`.
class TasksView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int timelineMilliseconds = 60'000;

    TasksView(LibraryModel& library, AppEnvironment& environment, QWidget* parent = nullptr);
    ~TasksView() override;

    /// Takes the clock's reading now, as the minute timer does.
    void refresh();

    std::optional<Item::Kind> kind() const { return m_kind; }
    void setKind(std::optional<Item::Kind> kind);
    const std::optional<QUuid>& courseID() const { return m_courseID; }
    void setCourseID(const std::optional<QUuid>& courseID);
    bool showCompleted() const { return m_showCompleted; }
    void setShowCompleted(bool show);

    /// Opens the editor for `target`, unless a sheet is open already.
    void edit(const ItemEditor::Target& target);
    /// Opens Recently Deleted, unless a sheet is open already.
    void showDeleted();

    ItemListModel* listModel() const { return m_model; }
    ItemListView* list() const { return m_list; }
    PageHeader* pageHeader() const { return m_header; }
    SegmentedControl* kindPicker() const { return m_kindPicker; }
    CourseFilterButton* courseButton() const { return m_courseButton; }
    QToolButton* completedToggle() const { return m_completedToggle; }
    QToolButton* deletedButton() const { return m_deletedButton; }
    QToolButton* addButton() const { return m_addButton; }
    /// The empty state showing, or null while the list shows.
    EmptyStateView* shownEmptyState() const;
    ItemEditor* editor() const;
    RecentlyDeletedView* deletedSheet() const;
    QTimer* timeline() const { return m_timeline; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* makeToolButton(const QString& symbol, const QString& label, const QString& toolTip);
    void applyFilter();
    void updateCourseButton();
    /// Drops the course filter's label when the header cannot hold it beside the centred picker.
    void fitHeader();
    void updateEmptyState();
    bool sheetOpen() const;

    LibraryModel& m_library;
    AppEnvironment& m_environment;
    std::optional<Item::Kind> m_kind;
    std::optional<QUuid> m_courseID;
    bool m_showCompleted = false;

    PageHeader* m_header;
    SegmentedControl* m_kindPicker;
    CourseFilterButton* m_courseButton;
    QToolButton* m_completedToggle;
    QToolButton* m_deletedButton;
    QToolButton* m_addButton;
    ItemListModel* m_model;
    ItemListView* m_list;
    QStackedWidget* m_stack;
    EmptyStateView* m_nothingYet;
    EmptyStateView* m_allClear;
    EmptyStateView* m_allClearFiltered;
    QTimer* m_timeline;
    QPointer<ItemEditor> m_editor;
    QPointer<RecentlyDeletedView> m_deleted;
};

} // namespace wren
