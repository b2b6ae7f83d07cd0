#pragma once

#include "Features/Courses/CourseEditorTarget.h"
#include "WrenCore/GroupDraft.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wren {

class ColourSwatchGrid;
class LibraryModel;
class SpokenNotice;

/// The sheet that adds a course or changes one: name, optional code and one of the 16 colours. It edits a private
/// draft; nothing is stored until "Add Course" or "Save" (Return), which hands the draft to `LibraryModel::save`
/// and closes on success, or shows the message in red as the last row, says it and moves the keyboard to the field
/// it names, keeping everything typed. "Cancel"
/// (Escape) drops the draft. Window-modal, deleted when closed.
class CourseEditor final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 440;

    /// A new course starts on the colour the fewest active courses use, chosen now and kept for the sheet's life.
    CourseEditor(LibraryModel& library, CourseEditorTarget target, QWidget* parent);

    const CourseEditorTarget& target() const { return m_target; }
    const GroupDraft& draft() const { return m_draft; }
    /// The message of the last failed save; absent after a successful one and before any.
    const std::optional<QString>& error() const { return m_error; }

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* codeField() const { return m_code; }
    ColourSwatchGrid* swatchGrid() const { return m_swatches; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    /// Says a refused save aloud.
    SpokenNotice* notice() const { return m_notice; }

    /// The confirm button's action.
    void save();

private:
    LibraryModel& m_library;
    CourseEditorTarget m_target;
    GroupDraft m_draft;
    std::optional<QString> m_error;

    QLineEdit* m_name;
    QLineEdit* m_code;
    ColourSwatchGrid* m_swatches;
    QLabel* m_errorLabel;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
    SpokenNotice* m_notice;
};

} // namespace wren
