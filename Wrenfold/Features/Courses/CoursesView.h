#pragma once

#include "Features/Courses/CourseEditor.h"
#include "Features/Courses/CourseEditorTarget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace wren {

class ArchivedCourseRow;
class CourseRow;
class DisclosureButton;
class EmptyStateView;
class LibraryModel;
class PageHeader;

/// The "Courses" page: the active courses with their codes and open-item counts, a footer on archiving, and the
/// archived courses behind "Archived" (only while there are some), each with "Restore". Its header's "Add Course"
/// (Ctrl+N) and a row's "Edit…", double click or menu open the course editor. The lists come from the library
/// model in its order and are rebuilt whenever they or the open items change.
class CoursesView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnMaximumWidth = 680;

    explicit CoursesView(LibraryModel& library, QWidget* parent = nullptr);
    ~CoursesView() override;

    /// The target of the editor on show, if any.
    const std::optional<CourseEditorTarget>& editing() const { return m_editing; }
    /// Opens the editor for `target`; the one already open stays when it has the same identity.
    void edit(const CourseEditorTarget& target);
    CourseEditor* editor() const { return m_editor; }

    bool showArchived() const { return m_showArchived; }

    PageHeader* pageHeader() const { return m_header; }
    QToolButton* addButton() const { return m_add; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QLabel* footer() const { return m_footer; }
    DisclosureButton* archivedDisclosure() const { return m_disclosure; }
    EmptyStateView* emptyState() const { return m_empty; }
    /// The rows in their shown order.
    const QList<CourseRow*>& rows() const { return m_rows; }
    const QList<ArchivedCourseRow*>& archivedRows() const { return m_archivedRows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void setShowArchived(bool shown);
    void placeEmptyState();
    /// Puts the page's controls in reading order in the window's Tab order.
    void orderTabs();

    LibraryModel& m_library;
    std::optional<CourseEditorTarget> m_editing;
    QPointer<CourseEditor> m_editor;
    bool m_showArchived = false;

    PageHeader* m_header;
    QToolButton* m_add;
    QWidget* m_body;
    QScrollArea* m_scroll;
    QVBoxLayout* m_rowList;
    QLabel* m_footer;
    DisclosureButton* m_disclosure;
    QWidget* m_archivedBox;
    QVBoxLayout* m_archivedList;
    EmptyStateView* m_empty;
    QList<CourseRow*> m_rows;
    QList<ArchivedCourseRow*> m_archivedRows;
};

} // namespace wren
