/*
 * Shows one calendar prompt as a tinted row with a question, a detail line and three answer
 * buttons. A click goes through answer to the database, and the row neither hides nor removes
 * itself afterwards. Changes to the habits rewrite the detail line, and a palette change also
 * restyles the "Yes" button. The model is held by reference and must outlive the row.
 */
#include "Features/Habits/HabitPromptRow.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/TimeText.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Clock.h"
#include "WrenStore/AppDatabase.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

// The prompt is moved into m_prompt, so the body reads the member and not the parameter.
HabitPromptRow::HabitPromptRow(HabitsModel& model, HabitPrompt prompt, bool compact, QWidget* parent)
    : QWidget(parent), m_model(model), m_prompt(std::move(prompt)), m_compact(compact),
      m_question(new ElidedLabel(QString(), this)), m_detail(new QLabel(this)),
      m_yes(new QPushButton(QStringLiteral("Yes"), this)), m_minimum(new QPushButton(QStringLiteral("Minimum"), this)),
      m_no(new QPushButton(QStringLiteral("No"), this))
{
    auto* column = new QVBoxLayout(this);
    const int padding = compact ? 8 : 12;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(6);

    m_question->setObjectName(QStringLiteral("promptQuestion"));
    m_question->setFont(
        (compact ? TextStyle(TextStyle::callout, QFont::Medium) : TextStyle(TextStyle::headline)).font());
    // The title is isolated so that right-to-left text in it cannot reorder the quotation marks
    // and the words around it.
    m_question->setText(QStringLiteral("Did “%1” happen?").arg(BidiIsolate::isolated(m_prompt.eventTitle)));
    column->addWidget(m_question);

    m_detail->setObjectName(QStringLiteral("promptDetail"));
    m_detail->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::caption).apply(*m_detail);
    column->addWidget(m_detail);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const QFont small = TextStyle(TextStyle::subheadline).font();
    for (QPushButton* button : {m_yes, m_minimum, m_no}) {
        // In a dialog an auto-default button could be pressed by Return, which would record an
        // answer nobody chose.
        button->setAutoDefault(false);
        button->setFont(small);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    m_yes->setObjectName(QStringLiteral("promptYes"));
    m_minimum->setObjectName(QStringLiteral("promptMinimum"));
    m_no->setObjectName(QStringLiteral("promptNo"));
    connect(m_yes, &QPushButton::clicked, this, [this] { answer(HabitTick::Kind::full); });
    connect(m_minimum, &QPushButton::clicked, this, [this] { answer(HabitTick::Kind::minimum); });
    // "No" is recorded too, as an answer without a kind; it is not the same as leaving the prompt
    // open.
    connect(m_no, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
    // The habit may have been renamed, and the detail line shows its current name.
    connect(&m_model, &HabitsModel::habitsChanged, this, &HabitPromptRow::refresh);
    styleYes();
    refresh();
}

// Writes the accent colour into a style sheet for "Yes". The colours are fixed as text at that
// moment, so this must run again when the palette changes.
void HabitPromptRow::styleYes()
{
    // The prominent look at the small size of the row's other buttons: the page-sized prominent style is 40 px
    // tall, too big for a row of three small answers.
    const QColor fill = UiColor::accent(palette());
    const QString sheet =
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 5px;"
                       " padding: 3px 14px; }"
                       "QPushButton:pressed { background-color: %3; }"
                       "QPushButton:focus { border: 2px solid %4; }")
            .arg(fill.name(), palette().color(QPalette::HighlightedText).name(), fill.darker(120).name(),
                 fill.lighter(150).name());
    // Setting a style sheet makes Qt polish the button again, so an identical one is skipped.
    if (m_yes->styleSheet() != sheet)
        m_yes->setStyleSheet(sheet);
}

void HabitPromptRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The style sheet and the detail text's colour both come from the palette; the background
    // needs nothing here, as paintEvent reads the accent afresh.
    if (event->type() == QEvent::PaletteChange) {
        styleYes();
        refresh();
    }
}

void HabitPromptRow::refresh()
{
    // The habit is looked up each time instead of being kept. If the model no longer has it, the
    // name is left blank and the end time still shows.
    const std::optional<Habit> habit = m_model.habit(m_prompt.habitID);
    const Calendar calendar = m_model.environment().currentCalendar();
    // The end is converted to the calendar's time zone before the time of day is taken: 13:30 UTC
    // reads as 15:30 in a zone two hours ahead.
    const QString ended =
        TimeText::shortTime(m_prompt.endedAt.toDateTime().toTimeZone(calendar.timeZone()).time(), calendar.locale());
    // One call fills both places, so a "%2" inside the name stays as typed.
    m_detail->setText(QStringLiteral("%1 · ended %2").arg(habit ? BidiIsolate::isolated(habit->name) : QString(), ended));
    AppliedTextColors::shared().keep(*m_detail, UiColor::secondary);
}

// Writes the answer under the prompt's own day key, not under today's, so a late answer still
// counts for the day of the event.
void HabitPromptRow::answer(std::optional<HabitTick::Kind> kind)
{
    try {
        m_model.database().answerHabitPrompt(m_prompt.habitID, m_prompt.dayKey, kind,
                                             m_model.environment().clock.now(), m_model.environment().habitCalendar());
    } catch (const std::exception& error) {
        // The exception is stopped here because this runs from a click, and Qt does not support
        // exceptions leaving a slot through its event loop.
        m_model.library().setErrorMessage(LibraryModel::describe(error));
    }
}

void HabitPromptRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = UiColor::accent(palette());
    // A faint tint, 12 % of the accent, keeps the text on top readable.
    fill.setAlphaF(0.12F);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

} // namespace wren
