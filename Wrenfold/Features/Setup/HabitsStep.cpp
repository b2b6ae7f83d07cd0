/*
 * Lists the suggested habits and saves one when its button is clicked. Control runs in a circle: a
 * click calls `add`, which saves through the habits model, and the model's `habitsChanged` leads
 * to `syncButtons`, which compares every suggestion with the model's habits. No row remembers that
 * it was added, so a change made elsewhere shows here as well. A suggestion and its button are
 * tied together only by their shared index.
 */
#include "Features/Setup/HabitsStep.h"

#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupSymbol.h"
#include "Features/Setup/SetupText.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"
#include "WrenCore/Habits/HabitDraft.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

namespace {

/// A suggestion's row: rounded, on the window's secondary background.
class SetupHabitRow final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill is the palette's text colour at 5 % opacity, so it darkens a light window
        // slightly and lightens a dark one without a colour for each.
        QColor fill = palette().color(QPalette::Text);
        fill.setAlphaF(0.05);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, fill);
    }
};

} // namespace

HabitsStep::HabitsStep(HabitsModel& habits, QWidget* parent)
    : QWidget(parent), m_habits(habits), m_error(SetupStyle::label(QString(), TextStyle::callout, true))
{
    setObjectName(QStringLiteral("habitsStep"));
    SetupStyle::tint(*m_error, UiColor::red());
    // A hidden label takes no room in the layout, so the page has no gap under the suggestions
    // until a save is refused.
    m_error->hide();
    m_notice = new SpokenNotice(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new StepHeader(
        QStringLiteral("A few habits"),
        QStringLiteral("Pick any you want to keep up. Each has a weekly target and a minimum for bad days, which still "
                       "counts. You can change them or add your own later.")));

    const QList<HabitDraft>& suggestions = HabitDraft::suggestions();
    for (int i = 0; i < suggestions.size(); ++i) {
        const HabitDraft& draft = suggestions.at(i);
        auto* row = new SetupHabitRow;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(10, 10, 10, 10);
        rowLayout->setSpacing(12);
        auto* symbolFrame = new QWidget;
        // The width stays the same whatever the font, and a smaller symbol is centred in it: a
        // nominal 20 pixels gives a symbol of 20 × 1.3 = 26, with 1 pixel free on each side.
        symbolFrame->setFixedWidth(28);
        auto* symbolLayout = new QVBoxLayout(symbolFrame);
        symbolLayout->setContentsMargins(0, 0, 0, 0);
        symbolLayout->addWidget(
            new SetupSymbol(draft.symbol, qRound(TextStyle(TextStyle::title3).nominalPixels() * 1.3),
                            [](const QPalette& palette) { return palette.color(QPalette::WindowText); }),
            0, Qt::AlignCenter);
        rowLayout->addWidget(symbolFrame);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(SetupStyle::label(draft.name, TextStyle::headline));
        QLabel* caption = SetupStyle::label(SetupText::habitCaption(draft), TextStyle::caption);
        SetupStyle::makeSecondary(*caption);
        texts->addWidget(caption);
        m_captions.append(caption);
        rowLayout->addLayout(texts, 1);
        auto* button = new QPushButton;
        button->setAutoDefault(true);
        // Every button reads just "Add" or "Added"; the description tells a screen reader which
        // habit it belongs to.
        button->setAccessibleDescription(draft.name);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, i] { add(i); });
        rowLayout->addWidget(button);
        m_buttons.append(button);
        layout->addWidget(row);
    }
    layout->addWidget(m_error);
    layout->addStretch(1);

    connect(&m_habits, &HabitsModel::habitsChanged, this, &HabitsStep::syncButtons);
    // The buttons were made without text, so this first pass, after all of them exist, gives each
    // its label and state.
    syncButtons();
}

void HabitsStep::add(int suggestion)
{
    // A returned text is the refusal and an empty optional means success, which also clears the
    // message of an earlier attempt. The button is left alone here: after a refusal it still says
    // "Add" and can be pressed again.
    const std::optional<QString> error = m_habits.save(HabitDraft::suggestions().at(suggestion), std::nullopt);
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    // The red line under the suggestions says nothing to a reader.
    if (error)
        m_notice->say(*error);
}

void HabitsStep::syncButtons()
{
    const QList<HabitDraft>& suggestions = HabitDraft::suggestions();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool added = SetupText::isSuggestionAdded(suggestions.at(i), m_habits.habits());
        QPushButton* button = m_buttons.at(i);
        // Readers do not speak a focused button's new name, and the keyboard moves on as it is disabled: the
        // student who pressed it hears the change as a notice first.
        if (added && button->isEnabled() && button->hasFocus()) {
            m_notice->say(QStringLiteral("Added"));
            // A focused button that turns grey hands the keyboard to the sheet, which a reader then reads whole:
            // the keyboard goes on to the next suggestion still to add first.
            for (int next = i + 1; next < m_buttons.size(); ++next) {
                // Later buttons have not been updated in this pass, so their enabled state may be
                // old and the model is asked instead. With the second of four pressed and the
                // third already added, index 2 is passed over and index 3 gets the keyboard.
                if (!SetupText::isSuggestionAdded(suggestions.at(next), m_habits.habits())) {
                    m_buttons.at(next)->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
        }
        // This comes last because the test above reads the button's old state: still enabled but
        // now added means it changed just now, so a repeated signal does not repeat the notice. It
        // also works in reverse, offering "Add" again once the habit no longer counts as added.
        button->setText(added ? QStringLiteral("Added") : QStringLiteral("Add"));
        button->setEnabled(!added);
    }
}

} // namespace wren
