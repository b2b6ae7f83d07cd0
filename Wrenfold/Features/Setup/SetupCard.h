#pragma once

#include "Features/Home/HomeCard.h"
#include "WrenCore/SetupChecklist.h"

class QPushButton;

namespace wren {

class SetupModel;

/// Home's "Finish setting up": one row per open set-up task, in the checklist's order, each with "Do It", which
/// reopens the first-run sheet at the task's step; "Hide" puts the card away for good. The rows are worked out
/// again whenever a fact behind the checklist changes.
class SetupCard final : public HomeCard
{
    Q_OBJECT

public:
    /// `setup` (and the models it holds) outlive the card.
    explicit SetupCard(SetupModel& setup, QWidget* parent = nullptr);

    /// The row texts shown, in order.
    QStringList rowTexts() const;
    /// The "Do It" button of `task`'s row; null when the task is not open.
    QPushButton* doItButton(SetupChecklist::Task task) const;

private:
    void syncRows();

    SetupModel& m_setup;
    QList<SetupChecklist::Task> m_shown;
    bool m_built = false;
};

} // namespace wren
