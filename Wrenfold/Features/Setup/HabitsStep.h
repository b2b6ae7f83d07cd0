#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

class HabitsModel;
class SpokenNotice;

/// The habits page: the four suggested habits, each with "Add" or, while an active habit has its name, a disabled
/// "Added"; the store's refusal of the last "Add" in red under them.
class HabitsStep final : public QWidget
{
    Q_OBJECT

public:
    /// `habits` outlives the page.
    explicit HabitsStep(HabitsModel& habits, QWidget* parent = nullptr);

    /// One per suggestion, in order.
    const QList<QPushButton*>& addButtons() const { return m_buttons; }
    const QList<QLabel*>& captions() const { return m_captions; }
    QLabel* errorLabel() const { return m_error; }

private:
    void add(int suggestion);
    void syncButtons();

    HabitsModel& m_habits;
    QList<QPushButton*> m_buttons;
    QList<QLabel*> m_captions;
    QLabel* m_error;
    SpokenNotice* m_notice;
};

} // namespace wren
