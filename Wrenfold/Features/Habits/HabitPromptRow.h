#pragma once

#include "WrenCore/Habits/HabitPrompt.h"
#include "WrenCore/Habits/HabitTick.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace wren {

class ElidedLabel;
class HabitsModel;

/// Asks whether a calendar event that belongs to a habit happened, and records the answer straight in the store
/// with one click: "Yes" (a full tick), "Minimum" or "No". The row goes once the model no longer offers the
/// prompt; a failed answer goes to the library's error message and the prompt stays.
class HabitPromptRow final : public QWidget
{
    Q_OBJECT

public:
    HabitPromptRow(HabitsModel& model, HabitPrompt prompt, bool compact, QWidget* parent = nullptr);

    const HabitPrompt& prompt() const { return m_prompt; }
    ElidedLabel* questionLabel() const { return m_question; }
    QLabel* detailLabel() const { return m_detail; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* minimumButton() const { return m_minimum; }
    QPushButton* noButton() const { return m_no; }

    /// Records `kind` (none for "No") for the prompt's habit and day.
    void answer(std::optional<HabitTick::Kind> kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void styleYes();

    HabitsModel& m_model;
    HabitPrompt m_prompt;
    bool m_compact;
    ElidedLabel* m_question;
    QLabel* m_detail;
    QPushButton* m_yes;
    QPushButton* m_minimum;
    QPushButton* m_no;
};

} // namespace wren
