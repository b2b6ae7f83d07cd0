#pragma once

#include <QToolButton>

class QHBoxLayout;

namespace wren {

class CourseLabel;
class FocusModel;
class LibraryModel;

/// The course the next session counts for: a capsule like the shop's beside it, labelled with the selected
/// course (dot and name, callout semibold) and a chevron, that opens a menu of "No course", a separator when there are active courses, and the active
/// courses in the library's order. Picking writes the controller's selection; the label follows the focus
/// model's `selectedCourse`, so an archived selection reads "No course" while its id stays stored.
class CoursePicker final : public QToolButton
{
    Q_OBJECT

public:
    /// The models outlive the picker.
    CoursePicker(FocusModel& focus, LibraryModel& library, QWidget* parent = nullptr);

    CourseLabel& label() const { return *m_label; }

    /// Reads the selection and the courses again.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildMenu();
    void fitMargins();

    FocusModel& m_focus;
    LibraryModel& m_library;
    CourseLabel* m_label;
    QHBoxLayout* m_layout;
};

} // namespace wren
