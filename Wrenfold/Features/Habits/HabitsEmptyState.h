#pragma once

#include <QWidget>

class QPushButton;

namespace wren {

class HabitsModel;

/// Stands in for the rows while no habit is active: a short invitation, one button per suggestion (disabled
/// while the store would refuse its name) and "Custom Habit…".
class HabitsEmptyState final : public QWidget
{
    Q_OBJECT

public:
    explicit HabitsEmptyState(HabitsModel& model, QWidget* parent = nullptr);

    QList<QPushButton*> suggestionButtons() const { return m_suggestions; }
    QPushButton* customButton() const { return m_custom; }

Q_SIGNALS:
    void customRequested();

private:
    QList<QPushButton*> m_suggestions;
    QPushButton* m_custom;
};

} // namespace wren
