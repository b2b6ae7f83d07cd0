#pragma once

#include "WrenCore/SetupStep.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

class SetupModel;

/// The row under the set-up pages: "Step N of 5" on a counted step, then at the trailing edge "Back", "Skip" and
/// the main buttons of the step. One set of widgets lives as long as the sheet and is only shown or hidden per
/// step, so a button that moves the sheet on is never freed inside its own click. The main button ("Get
/// Started", "Continue" or "Open Wrenfold") is the dialog's default, so Return presses it.
class FirstRunFooter final : public QWidget
{
    Q_OBJECT

public:
    explicit FirstRunFooter(SetupModel& setup, QWidget* parent = nullptr);

    /// Shows the counter and buttons of `step`.
    void showStep(SetupStep step);

    QLabel* counter() const { return m_counter; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* skipButton() const { return m_skip; }
    QPushButton* laterButton() const { return m_later; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* continueButton() const { return m_continue; }
    QPushButton* openButton() const { return m_open; }
    /// The visible button that Return presses.
    QPushButton* mainButton() const;

private:
    QPushButton* addButton(const QString& text);

    SetupModel& m_setup;
    QLabel* m_counter;
    QPushButton* m_back;
    QPushButton* m_skip;
    QPushButton* m_later;
    QPushButton* m_start;
    QPushButton* m_continue;
    QPushButton* m_open;
};

} // namespace wren
