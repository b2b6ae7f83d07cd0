#include "Features/Courses/CoursesView.h"

#include "Features/Courses/ArchivedCourseRow.h"
#include "Features/Courses/CourseEditor.h"
#include "Features/Courses/CourseRow.h"
#include "Features/Shared/CentredColumn.h"
#include "Features/Shared/DisclosureButton.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/PageHeader.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/LibraryModel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace wren {

namespace {

/// Takes every row out of `layout` at once; they go when control returns to the event loop, since the click
/// that changed the lists may still be running in one of them.
template<class Row>
void dropCourseRows(QVBoxLayout& layout, QList<Row*>& rows)
{
    for (Row* row : rows) {
        layout.removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows.clear();
}

} // namespace

CoursesView::CoursesView(LibraryModel& library, QWidget* parent)
    : QWidget(parent), m_library(library), m_header(new PageHeader(QStringLiteral("Courses"), this)),
      m_add(new QToolButton), m_body(new QWidget(this)), m_scroll(new QScrollArea(m_body)),
      m_rowList(new QVBoxLayout),
      m_footer(FormSection::makeNote(
          QStringLiteral("Archiving a course hides it from pickers but keeps its items and history."),
          TextStyle::caption)),
      m_disclosure(new DisclosureButton(QStringLiteral("Archived"))), m_archivedBox(new QWidget),
      m_archivedList(new QVBoxLayout(m_archivedBox)),
      m_empty(new EmptyStateView(QStringLiteral("books.vertical"), QStringLiteral("No courses yet"),
                                 QStringLiteral("Add the courses you're taking this semester."), m_body))
{
    setObjectName(QStringLiteral("coursesView"));
    setWindowTitle(QStringLiteral("Courses"));

    m_add->setObjectName(QStringLiteral("addCourse"));
    m_add->setText(QStringLiteral("Add Course"));
    m_add->setIcon(SymbolIcon::icon(QStringLiteral("plus")));
    m_add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_add->setAutoRaise(true);
    m_add->setToolTip(QStringLiteral("Add Course (Ctrl+N)"));
    m_add->setAccessibleName(QStringLiteral("Add Course"));
    connect(m_add, &QToolButton::clicked, this, [this] { edit(CourseEditorTarget::makeNew()); });
    m_header->addTrailing(m_add);
    auto* shortcut = new QShortcut(QKeySequence::New, this);
    connect(shortcut, &QShortcut::activated, this, [this] { edit(CourseEditorTarget::makeNew()); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_header);
    page->addWidget(m_body, 1);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_scroll);

    // The column is at most 680 wide and centred in the scroll area.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("coursesCanvas"));
    QVBoxLayout* column = centredColumn(*canvas, columnMaximumWidth);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(6);
    m_rowList->setContentsMargins(0, 0, 0, 0);
    m_rowList->setSpacing(2);
    column->addLayout(m_rowList);
    m_footer->setObjectName(QStringLiteral("coursesFooter"));
    column->addWidget(m_footer);
    column->addSpacing(12);
    m_disclosure->setObjectName(QStringLiteral("archivedCourses"));
    column->addWidget(m_disclosure, 0, Qt::AlignLeft);
    m_archivedList->setContentsMargins(0, 0, 0, 0);
    m_archivedList->setSpacing(2);
    column->addWidget(m_archivedBox);
    column->addStretch(1);
    m_scroll->setWidget(canvas);
    m_scroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab reaches the controls inside, and the page scrolls to each.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);

    // The empty state lies over the list, whose footer stays visible underneath.
    m_empty->setObjectName(QStringLiteral("coursesEmptyState"));
    connect(m_empty->addButton(QStringLiteral("Add Course")), &QPushButton::clicked, this,
            [this] { edit(CourseEditorTarget::makeNew()); });
    m_body->installEventFilter(this);

    m_archivedBox->setVisible(false);
    connect(m_disclosure, &DisclosureButton::toggled, this, &CoursesView::setShowArchived);
    for (auto signal : {&LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged,
                        &LibraryModel::openItemsChanged, &LibraryModel::isLoadedChanged})
        connect(&m_library, signal, this, &CoursesView::rebuild);
    rebuild();
}

CoursesView::~CoursesView()
{
    // The editor is a window of its own: it goes with the page, and its close must not reach the page being
    // destroyed.
    if (m_editor) {
        m_editor->disconnect(this);
        delete m_editor.data();
    }
}

void CoursesView::edit(const CourseEditorTarget& target)
{
    if (m_editor) {
        if (m_editor->target().identity() == target.identity()) {
            m_editor->raise();
            m_editor->activateWindow();
            return;
        }
        m_editor->disconnect(this);
        m_editor->reject();
    }
    m_editing = target;
    m_editor = new CourseEditor(m_library, target, this);
    // The page is the context: a page that is already gone runs nothing when its sheet closes.
    connect(m_editor, &QDialog::finished, this, [this, editor = m_editor.data()] {
        if (m_editor == editor)
            m_editing.reset();
    });
    m_editor->open();
}

void CoursesView::setShowArchived(bool shown)
{
    m_showArchived = shown;
    if (m_disclosure->isExpanded() != shown)
        m_disclosure->setExpanded(shown);
    m_archivedBox->setVisible(shown);
}

void CoursesView::rebuild()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int scrolled = bar->value();

    dropCourseRows(*m_rowList, m_rows);
    for (const ItemGroup& group : m_library.activeGroups()) {
        auto* row = new CourseRow(group, m_library.openCount(group));
        connect(row, &CourseRow::editRequested, this,
                [this](const ItemGroup& edited) { edit(CourseEditorTarget::existing(edited)); });
        connect(row, &CourseRow::archiveRequested, this,
                [this](const ItemGroup& archived) { m_library.setArchived(archived, true); });
        m_rowList->addWidget(row);
        row->show(); // at once, not when the layout's deferred show runs
        m_rows.append(row);
    }

    dropCourseRows(*m_archivedList, m_archivedRows);
    for (const ItemGroup& group : m_library.archivedGroups()) {
        auto* row = new ArchivedCourseRow(group);
        connect(row, &ArchivedCourseRow::restoreRequested, this,
                [this](const ItemGroup& restored) { m_library.setArchived(restored, false); });
        m_archivedList->addWidget(row);
        row->show();
        m_archivedRows.append(row);
    }
    const bool anyArchived = !m_archivedRows.isEmpty();
    m_disclosure->setVisible(anyArchived);
    m_archivedBox->setVisible(anyArchived && m_showArchived);

    // Before the first lists arrive, empty lists say nothing about the student's courses.
    m_empty->setVisible(m_library.isLoaded() && m_rows.isEmpty() && !anyArchived);
    placeEmptyState();
    orderTabs();

    if (QWidget* canvas = m_scroll->widget(); canvas && canvas->layout())
        canvas->layout()->activate();
    bar->setValue(scrolled);
}

void CoursesView::orderTabs()
{
    // Rows made after the page join the window's Tab order at its end: they are put back in reading order,
    // "Add Course", the courses' "Edit…", then "Archived" and its "Restore" buttons.
    QList<QWidget*> stops{m_add};
    for (const CourseRow* row : std::as_const(m_rows))
        stops.append(row->editButton());
    stops.append(m_disclosure);
    for (const ArchivedCourseRow* row : std::as_const(m_archivedRows))
        stops.append(row->restoreButton());
    for (qsizetype index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops.at(index - 1), stops.at(index));
}

void CoursesView::placeEmptyState()
{
    m_empty->setGeometry(m_body->rect());
    m_empty->raise();
}

bool CoursesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeEmptyState();
    return QWidget::eventFilter(watched, event);
}

} // namespace wren
