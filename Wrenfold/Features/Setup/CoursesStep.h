#pragma once

#include <QHash>
#include <QUuid>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace wren {

class LibraryModel;
class SpokenNotice;
class SubmitLineEdit;

/// The courses page: a name and an optional code, "Add" (or Return in either field) saving the course through the
/// library, the refusal in red under the row with the typed text kept, and the active courses listed as the
/// library delivers them.
class CoursesStep final : public QWidget
{
    Q_OBJECT

public:
    /// `library` outlives the page.
    explicit CoursesStep(LibraryModel& library, QWidget* parent = nullptr);

    /// Gives the course-name field the keyboard focus.
    void focusName();

    SubmitLineEdit* nameField() const { return m_name; }
    SubmitLineEdit* codeField() const { return m_code; }
    QPushButton* addButton() const { return m_add; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* emptyLabel() const { return m_empty; }
    /// The listed courses' texts in order: the name, then " " and the code when there is one.
    QStringList listedCourses() const;

private:
    void add();
    void syncCourses();

    LibraryModel& m_library;
    SubmitLineEdit* m_name;
    SubmitLineEdit* m_code;
    QPushButton* m_add;
    QLabel* m_error;
    QLabel* m_empty;
    QVBoxLayout* m_list;
    QHash<QUuid, QWidget*> m_rows;
    /// Tells the reader of each Add: the course added, or why not.
    SpokenNotice* m_notice;
};

} // namespace wren
