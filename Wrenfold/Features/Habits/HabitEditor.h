#pragma once

#include "Features/Habits/HabitEditorTarget.h"
#include "WrenCore/Habits/HabitDraft.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace wren {

class FormSection;
class HabitsModel;
class SpokenNotice;
class SymbolGrid;

/// The sheet that adds a habit or changes one. It edits a private draft; nothing is stored until "Add Habit" or
/// "Save" (Return), which hands the draft to `HabitsModel::save` and closes on success or shows the message in red
/// and keeps everything typed. "Cancel" (Escape) drops the draft; "Archive" (stored habits only) archives the
/// habit and drops unsaved edits. Window-modal, deleted when closed.
class HabitEditor final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 480;
    /// The focus length set when automatic ticking is switched on.
    static constexpr qint64 defaultFocusMinutes = 25;

    HabitEditor(HabitsModel& model, HabitEditorTarget target, QWidget* parent);

    const HabitEditorTarget& target() const { return m_target; }
    const HabitDraft& draft() const { return m_draft; }
    /// The message of the last failed save, empty when none is shown.
    QString errorText() const;

    QLineEdit* nameField() const { return m_name; }
    SymbolGrid* symbolGrid() const { return m_symbols; }
    QSpinBox* targetStepper() const { return m_targetStepper; }
    QLineEdit* minimumField() const { return m_minimum; }
    QLineEdit* keywordField() const { return m_keyword; }
    QCheckBox* focusToggle() const { return m_focusToggle; }
    QComboBox* focusPicker() const { return m_focusPicker; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* archiveButton() const { return m_archive; }
    /// Says a refused save aloud.
    SpokenNotice* notice() const { return m_notice; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

    /// The confirm button's action.
    void save();
    /// The archive button's action.
    void archive();

private:
    void buildForm(QVBoxLayout& column);
    void showFocusMinutes();
    void updateStepperSuffix();

    HabitsModel& m_model;
    HabitEditorTarget m_target;
    HabitDraft m_draft;

    FormSection* m_mainSection = nullptr;
    FormSection* m_focusSection = nullptr;
    QLineEdit* m_name = nullptr;
    SymbolGrid* m_symbols = nullptr;
    QSpinBox* m_targetStepper = nullptr;
    QLineEdit* m_minimum = nullptr;
    QLineEdit* m_keyword = nullptr;
    QCheckBox* m_focusToggle = nullptr;
    QComboBox* m_focusPicker = nullptr;
    /// Says a refused save aloud.
    SpokenNotice* m_notice = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_archive = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace wren
