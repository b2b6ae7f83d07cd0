/*
 * Keeps the card's rows equal to the set-up model's list of open tasks. Every signal watched here
 * leads to `syncRows`, which fetches the list anew and rebuilds the rows only if it differs from
 * `m_shown`. Clicks go straight to the set-up model and never edit the rows.
 */
#include "Features/Setup/SetupCard.h"

#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupSymbol.h"
#include "Features/Setup/SetupText.h"
#include "Features/Shared/UiColor.h"
#include "Models/CalendarModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

// The "Hide" action captures the parameter `setup`, because `m_setup` is not yet bound when the
// base class receives its link.
SetupCard::SetupCard(SetupModel& setup, QWidget* parent)
    : HomeCard(QStringLiteral("Finish setting up"), QStringLiteral("sparkles"),
               CardLink{QStringLiteral("Hide"), [&setup] { setup.setCardDismissed(true); }}, parent),
      m_setup(setup)
{
    setObjectName(QStringLiteral("setupCard"));
    connect(&setup.library(), &LibraryModel::activeGroupsChanged, this, &SetupCard::syncRows);
    // The loop works because the three signals have the same pointer type; one with other
    // parameters needs its own `connect`.
    for (auto signal : {&CalendarModel::accessChanged, &CalendarModel::calendarsChanged, &CalendarModel::choicesChanged})
        connect(&setup.calendar(), signal, this, &SetupCard::syncRows);
    connect(&setup.habits(), &HabitsModel::habitsChanged, this, &SetupCard::syncRows);
    connect(&setup, &SetupModel::hasCapturedChanged, this, &SetupCard::syncRows);
    syncRows();
}

QStringList SetupCard::rowTexts() const
{
    QStringList texts;
    for (SetupChecklist::Task task : m_shown)
        texts.append(SetupText::taskTitle(task));
    return texts;
}

QPushButton* SetupCard::doItButton(SetupChecklist::Task task) const
{
    // Old rows are deleted later, so a button may outlive its task for a moment. The test against
    // `m_shown` keeps such a button from being returned.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (!button->isHidden() && button->property("setupTask").toInt() == static_cast<int>(task) &&
            m_shown.contains(task))
            return button;
    }
    return nullptr;
}

void SetupCard::syncRows()
{
    const QList<SetupChecklist::Task> open = m_setup.checklist().open;
    // Skipping an unchanged list keeps the existing buttons, and the keyboard focus on them.
    // `m_built` lets the first call through even when no task is open and both lists are empty,
    // hence equal.
    if (m_built && open == m_shown)
        return;
    m_built = true;
    m_shown = open;
    // A "Do It" may be in its own click here (opening the sheet changes no fact, but stay safe): the old rows go later.
    const ContentBatch batch(*this);
    clearContent();
    for (SetupChecklist::Task task : open) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        const int size = qRound(TextStyle(TextStyle::body).nominalPixels() * 1.3);
        layout->addWidget(new SetupSymbol(QStringLiteral("circle"), size, &UiColor::secondary));
        layout->addWidget(SetupStyle::label(SetupText::taskTitle(task), TextStyle::body));
        layout->addStretch(1);
        auto* doIt = new QPushButton(QStringLiteral("Do It"));
        // The number stored here is what `doItButton` compares, so both must cast the task in the
        // same way.
        doIt->setProperty("setupTask", static_cast<int>(task));
        doIt->setAccessibleDescription(SetupText::taskTitle(task));
        connect(doIt, &QPushButton::clicked, this, [this, task] { m_setup.open(SetupText::taskStep(task)); });
        layout->addWidget(doIt);
        contentLayout()->addWidget(row);
    }
}

} // namespace wren
