#pragma once

#include "WrenCore/Item.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace wren {

class AppModel;
class BindCommandHelp;
class LibraryModel;
class SegmentedControl;
class SpokenNotice;
class StepHeader;
class SubmitLineEdit;

/// The capture page: the global shortcut's key (and why it does nothing, when its grab failed; where another
/// program holds the keys, a picker for others under the warning), then a practice capture that is stored for
/// real, with its result line under it.
class CaptureStep final : public QWidget
{
    Q_OBJECT

public:
    /// `library` and `model` outlive the page; `isX11` picks the warning's wording. `bindHelp` (the desktop's own
    /// when null) says how to bind the command by hand; the page takes it.
    CaptureStep(LibraryModel& library, AppModel& model, bool isX11, QWidget* parent = nullptr,
                BindCommandHelp* bindHelp = nullptr);

    QWidget* keyLine() const { return m_keyLine; }
    QLabel* keyLabel() const { return m_key; }
    QWidget* warning() const { return m_warning; }
    BindCommandHelp* bindHelp() const { return m_bindHelp; }
    QLabel* warningLabel() const { return m_warningText; }
    /// Offered once the chosen keys are held by something else, so that another can be picked here.
    QWidget* shortcutRow() const { return m_shortcutRow; }
    QComboBox* shortcutPicker() const { return m_shortcutPicker; }
    SegmentedControl* kindPicker() const { return m_kind; }
    SubmitLineEdit* field() const { return m_field; }
    QPushButton* captureButton() const { return m_capture; }
    /// The green line of a saved capture.
    QWidget* result() const { return m_result; }
    QLabel* resultLabel() const { return m_resultText; }
    /// The warning line of a refused one.
    QWidget* failure() const { return m_failure; }
    QLabel* failureLabel() const { return m_failureText; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void capture();
    void syncShortcut();
    /// Says the taken key's warning, once in the step's life, when it appears while the step shows (an answer
    /// from the desktop arriving late): one there as the step arrives is read with the step's heading.
    void tellWarning();

    LibraryModel& m_library;
    AppModel& m_model;
    bool m_isX11;
    /// Where the keyboard lands as the step arrives: a reader says its name and description, and nothing else.
    StepHeader* m_header = nullptr;
    QWidget* m_keyLine;
    QLabel* m_key;
    QWidget* m_warning;
    BindCommandHelp* m_bindHelp;
    QLabel* m_warningText;
    QWidget* m_shortcutRow;
    QComboBox* m_shortcutPicker;
    /// Set once the picker showed: it stays for the step's life, so a pick does not pull it away.
    bool m_offeredPicker = false;
    SegmentedControl* m_kind;
    SubmitLineEdit* m_field;
    QPushButton* m_capture;
    QWidget* m_result;
    QLabel* m_resultText;
    QWidget* m_failure = nullptr;
    QLabel* m_failureText;
    /// Tells the reader each capture's line: the keyboard stays in the emptied field.
    SpokenNotice* m_notice;
    bool m_toldWarning = false;
};

} // namespace wren
