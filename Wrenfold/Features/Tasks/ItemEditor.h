#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemDraft.h"

#include <QDialog>
#include <QUuid>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wren {

class FormSection;
class LibraryModel;
class SegmentedControl;
class SpokenNotice;
class WeightField;

/// The sheet that adds a task, assignment or exam, or changes or deletes one. Everything typed lives in a private
/// draft plus the due day; nothing is stored until "Add" or "Save" (Return), which hands the draft to
/// `LibraryModel::save` and closes on success, or shows the store's message in red and keeps every input.
/// "Cancel" (Escape) drops the draft; "Delete" (stored items only) deletes the item as it was opened. Dates are
/// edited as wall-clock fields of the given calendar, never of the machine's zone. Window-modal, deleted when
/// closed.
class ItemEditor final : public QDialog
{
    Q_OBJECT

public:
    /// What the sheet edits: a stored item as it was when the sheet opened, or a new one.
    struct Target
    {
        std::optional<Item> item;

        static Target makeNew() { return {}; }
        static Target existing(const Item& item) { return Target{item}; }
        bool isNew() const { return !item.has_value(); }
        /// "new", or the item's id in upper-case text.
        QString id() const;
    };

    static constexpr int sheetWidth = 480;

    /// `startKind` and `startCourse` seed a new item; a stored item brings its own.
    ItemEditor(LibraryModel& library, Calendar calendar, Instant now, Target target, Item::Kind startKind,
               std::optional<QUuid> startCourse, QWidget* parent);

    const Target& target() const { return m_target; }
    const ItemDraft& draft() const { return m_draft; }
    bool hasDue() const { return m_hasDue; }
    Instant dueDate() const { return m_dueDate; }
    /// The last failed save's message; empty when none shows.
    QString errorText() const;

    SegmentedControl* kindPicker() const { return m_kind; }
    QLineEdit* titleField() const { return m_title; }
    QComboBox* coursePicker() const { return m_course; }
    QCheckBox* dueToggle() const { return m_dueToggle; }
    QDateTimeEdit* dayPicker() const { return m_day; }
    QCheckBox* timeToggle() const { return m_timeToggle; }
    QCheckBox* priorityToggle() const { return m_priority; }
    WeightField* weightField() const { return m_weight; }
    QLineEdit* placeField() const { return m_place; }
    QPlainTextEdit* notesField() const { return m_notes; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* deleteButton() const { return m_delete; }
    /// Says a refused save aloud.
    SpokenNotice* notice() const { return m_notice; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    /// Whether the row holding `field` shows.
    bool rowShows(QWidget* field) const;

    /// Picks the day (and time) in the due date's picker, as a student would.
    void setDueDate(Instant dueDate);
    /// The confirm button's action.
    void save();
    /// The delete button's action.
    void deleteItem();

private:
    void buildForm(QVBoxLayout& column);
    void kindChanged();
    void rebuildCourses();
    void showDueDate();
    void showDueRows();
    void fitNotes();

    LibraryModel& m_library;
    Calendar m_calendar;
    Target m_target;
    ItemDraft m_draft;
    bool m_hasDue = false;
    Instant m_dueDate;
    bool m_showingDay = false;

    FormSection* m_mainSection = nullptr;
    FormSection* m_dueSection = nullptr;
    FormSection* m_detailSection = nullptr;
    SegmentedControl* m_kind = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_course = nullptr;
    QCheckBox* m_dueToggle = nullptr;
    QDateTimeEdit* m_day = nullptr;
    QCheckBox* m_timeToggle = nullptr;
    QCheckBox* m_priority = nullptr;
    WeightField* m_weight = nullptr;
    QLineEdit* m_place = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    /// Says a refused save aloud.
    SpokenNotice* m_notice = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace wren
