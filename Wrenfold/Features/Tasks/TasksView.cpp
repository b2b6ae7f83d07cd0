/*
 * Builds the tasks page and keeps its controls, filters and list in step. A choice in the header
 * goes through a setter, which stores it, updates the control and passes it to the list model; the
 * model's `rowsRebuilt` then picks the list or one of three empty states. The minute timer feeds
 * the model a new time while the page is visible. The editor and Recently Deleted share one rule:
 * a sheet opens only when neither is open, which two guarded pointers track.
 */
#include "Features/Tasks/TasksView.h"

#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/PageHeader.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Tasks/CourseFilterButton.h"
#include "Features/Tasks/ItemListModel.h"
#include "Features/Tasks/ItemListView.h"
#include "Features/Tasks/RecentlyDeletedView.h"
#include "Models/AppEnvironment.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Clock.h"

#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

TasksView::TasksView(LibraryModel& library, AppEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_library(library), m_environment(environment),
      m_header(new PageHeader(QStringLiteral("Tasks"), this)),
      m_kindPicker(new SegmentedControl(QStringLiteral("Show"), {QStringLiteral("All"), QStringLiteral("Tasks"),
                                                                 QStringLiteral("Assignments"), QStringLiteral("Exams")})),
      m_courseButton(new CourseFilterButton),
      m_completedToggle(makeToolButton(QStringLiteral("checkmark.circle"), QStringLiteral("Show Completed"),
                                       QStringLiteral("Show completed items"))),
      m_deletedButton(makeToolButton(QStringLiteral("trash"), QStringLiteral("Recently Deleted"),
                                     QStringLiteral("Recently Deleted"))),
      m_addButton(makeToolButton(QStringLiteral("plus"), QStringLiteral("Add Item"), QStringLiteral("Add Item (Ctrl+N)"))),
      m_model(new ItemListModel(library, environment.clock.now(), environment.currentCalendar(), this)),
      m_list(new ItemListView(library, *m_model)), m_stack(new QStackedWidget(this)),
      m_nothingYet(new EmptyStateView(QStringLiteral("checklist"), QStringLiteral("Nothing to do yet"),
                                      QStringLiteral("Add your tasks, assignments and exams."))),
      m_allClear(new EmptyStateView(QStringLiteral("checkmark.circle"), QStringLiteral("All clear"),
                                    QStringLiteral("Nothing open."))),
      m_allClearFiltered(new EmptyStateView(QStringLiteral("checkmark.circle"), QStringLiteral("All clear"),
                                            QStringLiteral("Nothing open with these filters."))),
      m_timeline(new QTimer(this))
{
    setObjectName(QStringLiteral("tasksView"));
    setWindowTitle(QStringLiteral("Tasks"));

    m_kindPicker->setObjectName(QStringLiteral("kindFilter"));
    m_header->setPrincipal(m_kindPicker);
    m_completedToggle->setObjectName(QStringLiteral("showCompleted"));
    m_completedToggle->setCheckable(true);
    m_deletedButton->setObjectName(QStringLiteral("recentlyDeletedButton"));
    m_addButton->setObjectName(QStringLiteral("addItem"));
    // The casts give the four pointers one common type, which the braced list needs. The order
    // here is the order in which they are added to the header.
    for (QWidget* action : {static_cast<QWidget*>(m_courseButton), static_cast<QWidget*>(m_completedToggle),
                            static_cast<QWidget*>(m_deletedButton), static_cast<QWidget*>(m_addButton)})
        m_header->addTrailing(action);

    m_nothingYet->setObjectName(QStringLiteral("nothingToDo"));
    m_allClear->setObjectName(QStringLiteral("allClear"));
    m_allClearFiltered->setObjectName(QStringLiteral("allClearFiltered"));
    QPushButton* emptyAdd = m_nothingYet->addButton(QStringLiteral("Add Item"));
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_nothingYet);
    m_stack->addWidget(m_allClear);
    m_stack->addWidget(m_allClearFiltered);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_header);
    page->addWidget(m_stack, 1);

    connect(m_kindPicker, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        // Segment 0 is "All" and segment n stands for `allKinds[n - 1]`, so segment 2 gives
        // `allKinds[1]`. The picker's labels must therefore keep the order of `allKinds`. An index
        // out of range counts as no kind filter.
        setKind(index >= 1 && index <= int(Item::allKinds.size()) ? std::optional(Item::allKinds[size_t(index - 1)])
                                                                  : std::nullopt);
    });
    connect(m_courseButton, &CourseFilterButton::courseChosen, this, &TasksView::setCourseID);
    connect(m_completedToggle, &QToolButton::toggled, this, &TasksView::setShowCompleted);
    connect(m_deletedButton, &QToolButton::clicked, this, &TasksView::showDeleted);
    connect(m_addButton, &QToolButton::clicked, this, [this] { edit(ItemEditor::Target::makeNew()); });
    connect(emptyAdd, &QPushButton::clicked, this, [this] { edit(ItemEditor::Target::makeNew()); });
    connect(m_list, &ItemListView::editRequested, this,
            [this](const Item& item) { edit(ItemEditor::Target::existing(item)); });
    // A window-modal sheet keeps key presses from the page, so Ctrl+N cannot open a second one.
    auto* newItem = new QShortcut(QKeySequence::New, this);
    // The shortcut works only while the focus is on the page or a widget inside it.
    newItem->setContext(Qt::WidgetWithChildrenShortcut);
    connect(newItem, &QShortcut::activated, this, [this] { edit(ItemEditor::Target::makeNew()); });

    for (auto signal : {&LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged})
        connect(&m_library, signal, this, &TasksView::updateCourseButton);
    connect(m_model, &ItemListModel::rowsRebuilt, this, &TasksView::updateEmptyState);
    connect(m_timeline, &QTimer::timeout, this, &TasksView::refresh);
    m_timeline->setInterval(timelineMilliseconds);

    // The connections report only later changes, so the first label and the first page of the
    // stack are set here.
    updateCourseButton();
    updateEmptyState();
}

TasksView::~TasksView()
{
    // The sheets are windows of their own; they must not outlive the page whose model they use.
    delete m_editor.data();
    delete m_deleted.data();
}

QToolButton* TasksView::makeToolButton(const QString& symbol, const QString& label, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setIcon(SymbolIcon::icon(symbol));
    button->setText(label);
    button->setAccessibleName(label);
    button->setToolTip(toolTip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    return button;
}

void TasksView::refresh()
{
    // The calendar is fetched again along with the time, so a changed calendar takes effect by the
    // next tick.
    m_model->setNow(m_environment.clock.now(), m_environment.currentCalendar());
}

void TasksView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timer's first tick comes a full minute after its start. Without this call, a page shown
    // again after an hour would keep its old sections for that minute.
    refresh();
    m_timeline->start();
}

void TasksView::hideEvent(QHideEvent* event)
{
    m_timeline->stop();
    QWidget::hideEvent(event);
}

void TasksView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeader();
}

void TasksView::fitHeader()
{
    // The label must be back before measuring. Measured with the icon alone, the button would seem
    // to fit and the label would return in a header too narrow for it.
    m_courseButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Four actions have three gaps between them.
    int trailing = PageHeader::actionSpacing * (int(m_header->trailing().size()) - 1);
    for (const QWidget* action : m_header->trailing())
        trailing += action->sizeHint().width();
    // The header keeps the picker centred: both sides take the trailing actions' width.
    const int needed = m_kindPicker->sizeHint().width() + 2 * trailing + 2 * PageHeader::horizontalMargin +
                       2 * PageHeader::actionSpacing;
    // With a picker 300 wide and trailing actions of 200 in all, 700 plus the margins and two
    // spacings are needed; any narrower and the label goes.
    if (needed > width())
        m_courseButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Serves both the picker and outside callers. The kind is stored before the picker is moved, so if
// the picker signals the change back, that call finds an equal kind and returns.
void TasksView::setKind(std::optional<Item::Kind> kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // The reverse of the picker's mapping: `allKinds[1]` gives segment 2, no kind gives segment 0.
    const int index = kind ? int(std::find(Item::allKinds.begin(), Item::allKinds.end(), *kind) -
                                 Item::allKinds.begin()) + 1
                           : 0;
    m_kindPicker->setCurrentIndex(index);
    applyFilter();
}

void TasksView::setCourseID(const std::optional<QUuid>& courseID)
{
    if (courseID == m_courseID)
        return;
    m_courseID = courseID;
    updateCourseButton();
    applyFilter();
}

void TasksView::setShowCompleted(bool show)
{
    if (show == m_showCompleted)
        return;
    m_showCompleted = show;
    // Setting the button emits `toggled`, which calls this method again; the value is already
    // stored, so that call stops at the check above. After a click the button is already in this
    // state and nothing is emitted.
    m_completedToggle->setChecked(show);
    m_model->setShowCompleted(show);
}

void TasksView::applyFilter()
{
    // Built anew from both choices each time, so nothing of an earlier filter lingers. With "All"
    // the set of kinds stays empty.
    ItemFilter filter;
    if (m_kind)
        filter.kinds.insert(*m_kind);
    filter.groupID = m_courseID;
    m_model->setFilter(filter);
}

void TasksView::updateCourseButton()
{
    m_courseButton->setCourses(m_library.activeGroups());
    const std::optional<ItemGroup> course = m_library.group(m_courseID);
    m_courseButton->setCurrent(m_courseID, course ? course->name : QStringLiteral("All Courses"));
    // The new name may be wider or narrower than the last, so the fit is worked out again.
    fitHeader();
}

// The list stays whenever it has open rows or the completed section. Otherwise the whole library
// decides, not the filtered rows: with one open task and the "Exams" filter, the library is not
// empty and a kind is set, so the filtered "All clear" shows. "Nothing to do yet" needs a library
// with neither open nor completed items.
void TasksView::updateEmptyState()
{
    QWidget* shown = m_list;
    if (m_model->openListEmpty() && !m_model->showsCompletedSection()) {
        if (m_library.openItems().isEmpty() && m_library.completedItems().isEmpty())
            shown = m_nothingYet;
        else
            shown = m_kind || m_courseID ? m_allClearFiltered : m_allClear;
    }
    m_stack->setCurrentWidget(shown);
}

EmptyStateView* TasksView::shownEmptyState() const
{
    // The cast gives null for the list, as it is not an `EmptyStateView`.
    return qobject_cast<EmptyStateView*>(m_stack->currentWidget());
}

ItemEditor* TasksView::editor() const
{
    return m_editor.data();
}

RecentlyDeletedView* TasksView::deletedSheet() const
{
    return m_deleted.data();
}

bool TasksView::sheetOpen() const
{
    return !m_editor.isNull() || !m_deleted.isNull();
}

void TasksView::edit(const ItemEditor::Target& target)
{
    if (sheetOpen())
        return;
    // The filters carry over to the editor: under "Exams" it gets the exam kind, under "All" a
    // task, and in both cases the course filter, if set.
    const Item::Kind startKind = m_kind.value_or(Item::Kind::task);
    m_editor = new ItemEditor(m_library, m_environment.currentCalendar(), m_environment.clock.now(), target,
                              startKind, m_courseID, this);
    // Cleared when it finishes, not when its deferred deletion runs, so the next sheet can open at once.
    connect(m_editor, &QDialog::finished, this, [this] { m_editor = nullptr; });
    // `open` returns at once, so the outcome arrives through `finished` and not here.
    m_editor->open();
}

void TasksView::showDeleted()
{
    if (sheetOpen())
        return;
    const Clock& clock = m_environment.clock;
    // The sheet gets a function, not a reading, so it can ask for the time again while it stays
    // open. The lambda refers to the environment's clock itself, which outlives this call.
    m_deleted = new RecentlyDeletedView(m_library, m_environment.currentCalendar(), [&clock] { return clock.now(); },
                                        this);
    connect(m_deleted, &QDialog::finished, this, [this] { m_deleted = nullptr; });
    m_deleted->open();
}

} // namespace wren
