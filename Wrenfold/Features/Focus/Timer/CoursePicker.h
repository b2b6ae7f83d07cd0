#pragma once

#include <QPushButton>

namespace wren {

class CourseLabel;
class FocusModel;
class LibraryModel;

/// The course the next session counts for: a pull-down menu drawn as the style's button with its menu
/// indicator, labelled with the selected course (dot and name, callout semibold), at its ideal size; only a name
/// wider than the column it stands in elides. The menu holds "No course", a separator when there are active
/// courses, and the active courses in the library's order. Picking writes the controller's selection; the label
/// follows the focus model's `selectedCourse`, so an archived selection reads "No course" while its id stays
/// stored.
class CoursePicker final : public QPushButton
{
    Q_OBJECT

public:
    /// The models outlive the picker.
    CoursePicker(FocusModel& focus, LibraryModel& library, QWidget* parent = nullptr);

    CourseLabel& label() const { return *m_label; }

    /// Reads the selection and the courses again.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildMenu();
    int indicatorWidth() const;
    /// The style's room around the contents on either side.
    int sidePadding() const;
    void placeLabel();

    FocusModel& m_focus;
    LibraryModel& m_library;
    CourseLabel* m_label;
};

} // namespace wren
