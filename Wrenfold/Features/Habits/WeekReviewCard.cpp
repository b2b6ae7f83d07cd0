/*
 * Shows the current week's habits in two lists, those that hold their target and the rest, above a
 * tinted box with one suggestion. The constructor builds the fixed frame once, connects the
 * model's change signals to refresh and calls it for the first fill. Each refresh works out the
 * whole review from the model, turns it into a list of texts and rebuilds the rows only if that
 * list differs from the last one. The rows carry their text as a property, which heldRows and
 * otherRows read back.
 */
#include "Features/Habits/WeekReviewCard.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/DateText.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"
#include "WrenCore/Habits/HabitReview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace wren {

namespace {

// An empty `color` leaves the label with its normal text colour; any other is handed to the shared
// AppliedTextColors to keep on the label.
QLabel* reviewLabel(const QString& text, QWidget* parent, const TextStyle& style, const PaletteColor& color)
{
    auto* label = new QLabel(text, parent);
    // Habit names go through here: without this, QLabel could take a name such as "<b>Run</b>" for
    // rich text.
    label->setTextFormat(Qt::PlainText);
    style.apply(*label);
    if (color)
        AppliedTextColors::shared().keep(*label, color);
    return label;
}

void clearReviewLayout(QVBoxLayout& layout)
{
    // takeAt hands the item over to the caller, and deleting an item does not delete its widget,
    // so both are disposed of. The widget goes through deleteLater, once control is back in the
    // event loop.
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

// The two list layouts start without a parent and get one when they are added to their sections
// below.
WeekReviewCard::WeekReviewCard(HabitsModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_held(new QVBoxLayout), m_other(new QVBoxLayout)
{
    setObjectName(QStringLiteral("weekReview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(2);
    m_title = reviewLabel(QString(), this, TextStyle(TextStyle::title2, QFont::Bold), {});
    m_title->setObjectName(QStringLiteral("reviewTitle"));
    m_range = reviewLabel(QString(), this, TextStyle::body, UiColor::secondary);
    m_range->setObjectName(QStringLiteral("reviewRange"));
    heading->addWidget(m_title);
    heading->addWidget(m_range);
    column->addLayout(heading);

    // Both sections are built alike. The second has no text yet, because its wording depends on
    // the day and refresh sets it.
    for (auto [list, text, symbol] : {std::tuple{m_held, QStringLiteral("Held"), QStringLiteral("checkmark.seal")},
                                      std::tuple{m_other, QString(), QStringLiteral("exclamationmark.triangle")}}) {
        auto* section = new QVBoxLayout;
        section->setSpacing(6);
        QLabel* label = nullptr;
        section->addWidget(makeSectionHeading(text, symbol, &label));
        // Only this heading changes later, so only its label is kept.
        if (list == m_other)
            m_secondHeading = label;
        // No spacing is needed between rows, as each has its own 2-px margin above and below.
        list->setSpacing(0);
        section->addLayout(list);
        column->addLayout(section);
    }

    // A plain widget that only groups the advice; its tinted background is painted by the card in
    // paintEvent.
    m_adviceBox = new QWidget(this);
    auto* advice = new QVBoxLayout(m_adviceBox);
    advice->setContentsMargins(16, 16, 16, 16);
    advice->setSpacing(6);
    QLabel* adviceHeading = nullptr;
    advice->addWidget(makeSectionHeading(QStringLiteral("One change to try"), QStringLiteral("lightbulb"), &adviceHeading));
    m_advice = reviewLabel(QString(), m_adviceBox, TextStyle::body, {});
    m_advice->setObjectName(QStringLiteral("reviewAdvice"));
    m_advice->setWordWrap(true);
    advice->addWidget(m_advice);
    column->addWidget(m_adviceBox);

    // The braced list deduces a single type, so a signal added here must have the same signature
    // as the others.
    for (auto signal : {&HabitsModel::habitsChanged, &HabitsModel::savedTicksChanged, &HabitsModel::nowChanged,
                        &HabitsModel::inputsChanged})
        connect(&m_model, signal, this, &WeekReviewCard::refresh);
    // Comes last because refresh writes to the labels and lists made above.
    refresh();
}

// Returns the box to put in a layout and hands the text label back through `label`, which must not
// be null.
QWidget* WeekReviewCard::makeSectionHeading(const QString& text, const QString& symbol, QLabel** label)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(box);
    icon->setPixmap(SymbolIcon::icon(symbol).pixmap(16, 16));
    row->addWidget(icon);
    *label = reviewLabel(text, box, TextStyle::headline, {});
    row->addWidget(*label);
    row->addStretch(1);
    return box;
}

// Safe to call at any time after construction and cheap to repeat: the review is worked out each
// time, but widgets are touched only when its texts change.
void WeekReviewCard::refresh()
{
    const Calendar calendar = m_model.environment().habitCalendar();
    // The logical day and not the raw time decides which week is reviewed, and the calls below all
    // take the same day and calendar, so they agree.
    const Instant today = HabitDays::logicalDay(m_model.now(), calendar);
    const auto ticks = m_model.allTicks();
    const QList<HabitReview::Row> rows = HabitReview::rows(m_model.habits(), ticks, today, calendar);
    // Only weekday index 6, the week's seventh day, gets the closing wording; on other days unmet
    // habits are still to do.
    const bool endOfWeek = HabitDays::weekdayIndex(today, calendar) == 6;
    const Instant weekStart = HabitDays::weekStart(today, calendar);

    const QString advice = HabitReview::suggestion(m_model.habits(), ticks, today, calendar);
    // These texts stand for all that is rendered. A value newly shown on the card must be added
    // here too, or a change to it alone would be taken for no change.
    QStringList texts{QString::number(endOfWeek), QString::number(weekStart.unixSeconds()), advice};
    for (const HabitReview::Row& row : rows)
        texts << row.habit.name << QString::number(row.count) << QString::number(row.habit.weeklyTarget)
              << QString::number(row.minimum);
    // The first call always gets past this: the stored list is empty, while the new one has at
    // least three entries.
    if (texts == m_shownTexts)
        return;
    m_shownTexts = texts;

    m_title->setText(endOfWeek ? QStringLiteral("Week in review") : QStringLiteral("Week so far"));
    // Start plus 6 days gives both ends of the week inclusive: a week starting on the 3rd ends on
    // the 9th.
    m_range->setText(DateText::text(u"dMMM", weekStart, calendar) + QStringLiteral(" to ") +
                     DateText::text(u"dMMM", HabitDays::addDays(weekStart, 6, calendar), calendar));
    m_secondHeading->setText(endOfWeek ? QStringLiteral("Slipped") : QStringLiteral("Still to do"));

    // Emptied before refilling; this also removes the placeholder lines, which sit in the same
    // layouts.
    clearReviewLayout(*m_held);
    clearReviewLayout(*m_other);
    const PaletteColor secondary = UiColor::secondary;
    const PaletteColor tertiary = UiColor::tertiary;
    for (const HabitReview::Row& row : rows) {
        auto* line = new QWidget(this);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(reviewLabel(row.habit.name, line, TextStyle::body, {}));
        layout->addStretch(1);
        const QString count = QStringLiteral("%1 of %2").arg(row.count).arg(row.habit.weeklyTarget);
        layout->addWidget(reviewLabel(count, line, TextStyle::body, secondary));
        QString minimum;
        // Without minimum ticks the label is left out and the string stays empty, so the row's
        // text ends in a bar: "Read|3 of 5|".
        if (row.minimum >= 1) {
            minimum = QStringLiteral("%1 minimum").arg(row.minimum);
            layout->addWidget(reviewLabel(minimum, line, TextStyle::caption, tertiary));
        }
        // Marks the line as a real row for heldRows and otherRows, which skip widgets without this
        // property.
        line->setProperty("reviewText", QString(row.habit.name + u'|' + count + u'|' + minimum));
        (row.held() ? m_held : m_other)->addWidget(line);
    }
    // The placeholders carry no "reviewText", so an empty section still reads back as an empty
    // list.
    if (m_held->count() == 0)
        m_held->addWidget(reviewLabel(QStringLiteral("Nothing has hit its target yet."), this, TextStyle::body, secondary));
    if (m_other->count() == 0)
        m_other->addWidget(reviewLabel(QStringLiteral("Everything is on target."), this, TextStyle::body, secondary));

    m_advice->setText(advice);
}

// Goes by the layout's order, which is the order of the review's rows.
QStringList WeekReviewCard::heldRows() const
{
    QStringList texts;
    for (int index = 0; index < m_held->count(); ++index) {
        if (QWidget* widget = m_held->itemAt(index)->widget(); widget && widget->property("reviewText").isValid())
            texts.append(widget->property("reviewText").toString());
    }
    return texts;
}

// Works as heldRows does, on the second list.
QStringList WeekReviewCard::otherRows() const
{
    QStringList texts;
    for (int index = 0; index < m_other->count(); ++index) {
        if (QWidget* widget = m_other->itemAt(index)->widget(); widget && widget->property("reviewText").isValid())
            texts.append(widget->property("reviewText").toString());
    }
    return texts;
}

// A parent paints beneath its children, so the fill lies behind the advice text. The box is a
// direct child, so its geometry is already in the card's coordinates.
void WeekReviewCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = UiColor::accent(palette());
    fill.setAlphaF(0.12F);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(m_adviceBox->geometry()), 12, 12);
}

} // namespace wren
