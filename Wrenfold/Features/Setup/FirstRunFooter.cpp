/*
 * Turns clicks into calls on the set-up model and fits the row to a step. A click changes nothing
 * here by itself: the sheet hears the model's new step and passes it to `showStep`. That method
 * sets which buttons show first, then asks `mainButton` for the default, so the order matters.
 */
#include "Features/Setup/FirstRunFooter.h"

#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupText.h"
#include "Models/SetupModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wren {

FirstRunFooter::FirstRunFooter(SetupModel& setup, QWidget* parent)
    : QWidget(parent), m_setup(setup), m_counter(SetupStyle::label(QString(), TextStyle::body))
{
    SetupStyle::makeSecondary(*m_counter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_counter);
    layout->addStretch(1);
    // The order of these calls is the order on the row, and the layout must exist before the
    // first, because `addButton` reaches it through `layout()`. The stretch added before them
    // pushes them to the trailing edge.
    m_back = addButton(QStringLiteral("Back"));
    m_skip = addButton(QStringLiteral("Skip"));
    m_later = addButton(QStringLiteral("Set Up Later"));
    m_start = addButton(QStringLiteral("Get Started"));
    m_continue = addButton(QStringLiteral("Continue"));
    m_open = addButton(QStringLiteral("Open Wrenfold"));

    // The model changes the step at once; these buttons stay, only the page under them is replaced.
    connect(m_back, &QPushButton::clicked, this, [this] { m_setup.back(); });
    connect(m_skip, &QPushButton::clicked, this, [this] { m_setup.next(); });
    connect(m_continue, &QPushButton::clicked, this, [this] { m_setup.next(); });
    connect(m_start, &QPushButton::clicked, this, [this] { m_setup.next(); });
    connect(m_later, &QPushButton::clicked, this, [this] { m_setup.finish(); });
    connect(m_open, &QPushButton::clicked, this, [this] { m_setup.finish(); });
}

QPushButton* FirstRunFooter::addButton(const QString& text)
{
    auto* button = new QPushButton(text);
    // Return presses the focused button, as Space does; with the keyboard on anything else it presses the main
    // button ("Get Started", "Continue" or "Open Wrenfold").
    button->setAutoDefault(true);
    // Adding the button to the installed layout also makes this row its parent, which then owns
    // it.
    layout()->addWidget(button);
    return button;
}

void FirstRunFooter::showStep(SetupStep step)
{
    const std::optional<QString> counter = SetupText::counter(step);
    m_counter->setText(counter.value_or(QString()));
    m_counter->setVisible(counter.has_value());
    const bool counted = counter.has_value();
    m_back->setVisible(counted);
    m_skip->setVisible(counted);
    m_continue->setVisible(counted);
    m_later->setVisible(step == SetupStep::welcome);
    m_start->setVisible(step == SetupStep::welcome);
    m_open->setVisible(step == SetupStep::done);
    for (QPushButton* button : {m_start, m_continue, m_open})
        button->setDefault(false);
    mainButton()->setDefault(true);
}

QPushButton* FirstRunFooter::mainButton() const
{
    // `isVisibleTo` asks whether the button would show if the row did. The sheet sets its first
    // step before it is on the screen, when `isVisible` is false for every button and the welcome
    // step would fall through to the hidden "Continue".
    if (m_start->isVisibleTo(this))
        return m_start;
    if (m_open->isVisibleTo(this))
        return m_open;
    return m_continue;
}

} // namespace wren
