/*
 * Shows one habit for one day, with a button for a full tick, one for the minimum version, and the
 * week's progress. Clicks change the model; its signals come back to refresh, which takes a
 * snapshot and calls render if the snapshot differs from the last one. The compact and the full
 * layout hold different widgets, so build and render must branch on m_compact in the same way.
 * Editing and archiving are passed on as signals.
 */
#include "Features/Habits/HabitTickRow.h"

#include "Features/Habits/SymbolGrid.h"
#include "Features/Habits/WeekDots.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr double habitRowRadius = 10;

/// A symbol drawn in `color` at `side` pixels, for a button or label icon.
QPixmap tintedHabitSymbol(const QString& name, const QColor& color, int side, double ratio)
{
    // The pixmap is made in device pixels and then told its ratio, so painting goes on in logical
    // units: a side of 28 at ratio 2 gives 56 by 56 pixels, still drawn as 28 by 28.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so it must be cleared before the symbol is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // An unknown stored symbol draws the plain circle.
    const QString shown = SymbolIcon::fallbackPath(name) ? name : QStringLiteral("circle");
    SymbolIcon::paint(painter, QRectF(0, 0, side, side), shown, color);
    return pixmap;
}

// Makes a label that takes its text literally. The note holds text the user typed, and a minimum
// such as "<b>5</b>" would otherwise be read as markup.
QLabel* habitRowLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Takes a colour rule and not a fixed colour, so the label's colour can be worked out from a
// palette.
void setHabitRowLabelColor(QWidget& label, PaletteColor color)
{
    AppliedTextColors::shared().keep(label, std::move(color));
}

QColor habitRowPrimaryText(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

} // namespace

// An invalid colour stands for "no alert" and paints nothing. Otherwise a rounded 12 % tint is
// drawn, with save and restore keeping the caller's pen, brush and hints as they were.
void paintHabitRowBackground(QPainter& painter, const QRectF& rect, const QColor& alert)
{
    if (!alert.isValid())
        return;
    QColor fill = alert;
    fill.setAlphaF(0.12F);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, habitRowRadius, habitRowRadius);
    painter.restore();
}

HabitTickRow::HabitTickRow(HabitsModel& model, Habit habit, Instant day, bool compact, QWidget* parent)
    : QWidget(parent), m_model(model), m_habit(std::move(habit)), m_day(day), m_compact(compact)
{
    build();
    // The four signals share one slot, which is cheap when nothing visible changed because refresh
    // compares snapshots first.
    for (auto signal : {&HabitsModel::habitsChanged, &HabitsModel::savedTicksChanged, &HabitsModel::nowChanged,
                        &HabitsModel::inputsChanged})
        connect(&m_model, signal, this, &HabitTickRow::refresh);
    // Nothing has been shown yet, so this first call always renders and fills the empty widgets
    // from build.
    refresh();
}

// Creates the widgets without content. A compact row has no symbol, week, focus or note label, and
// a full row has no count label, so those pointers must not be used outside the matching branch.
// The dots exist in both, in different places.
void HabitTickRow::build()
{
    auto* row = new QHBoxLayout(this);
    row->setSpacing(m_compact ? 8 : 14);
    row->setContentsMargins(m_compact ? 6 : 12, m_compact ? 4 : 10, m_compact ? 6 : 12, m_compact ? 4 : 10);

    const int glyphFrame = m_compact ? 20 : 32;
    m_tick = new QToolButton(this);
    m_tick->setObjectName(QStringLiteral("tickButton"));
    m_tick->setAutoRaise(true);
    m_tick->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    m_tick->setFixedSize(glyphFrame, glyphFrame);
    m_tick->setIconSize(QSize(m_compact ? 18 : 28, m_compact ? 18 : 28));
    // The handler reads m_habit and m_day at the moment of the click, so setHabit and setDay need
    // no new connection.
    connect(m_tick, &QToolButton::clicked, this,
            [this] { m_model.toggle(m_habit, m_day, HabitTick::Kind::full); });
    row->addWidget(m_tick, 0, Qt::AlignVCenter);

    if (!m_compact) {
        m_symbol = new QLabel(this);
        m_symbol->setFixedWidth(20);
        m_symbol->setAlignment(Qt::AlignCenter);
        row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    }

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    // A long name loses its end to "…" rather than pushing the buttons out of the row.
    m_name = new ElidedLabel(QString(), this);
    m_name->setObjectName(QStringLiteral("habitName"));
    (m_compact ? TextStyle(TextStyle::callout) : TextStyle(TextStyle::title3, QFont::Medium)).apply(*m_name);
    text->addWidget(m_name);
    if (!m_compact) {
        auto* weekLine = new QHBoxLayout;
        weekLine->setSpacing(8);
        m_week = habitRowLabel(this);
        TextStyle(TextStyle::subheadline).apply(*m_week);
        weekLine->addWidget(m_week);
        m_dots = new WeekDots(this);
        weekLine->addWidget(m_dots, 0, Qt::AlignVCenter);
        m_focus = habitRowLabel(this);
        m_focus->setObjectName(QStringLiteral("focusMinutes"));
        TextStyle(TextStyle::subheadline).apply(*m_focus);
        weekLine->addWidget(m_focus);
        weekLine->addStretch(1);
        text->addLayout(weekLine);
        m_note = habitRowLabel(this);
        m_note->setObjectName(QStringLiteral("habitNote"));
        // The student's own minimum text can be long: it wraps inside the row instead of widening the page.
        m_note->setWordWrap(true);
        text->addWidget(m_note);
    }
    // The text column takes the spare width, which keeps what follows at the right edge of the
    // row.
    row->addLayout(text, 1);
    row->addSpacing(4);

    if (m_compact) {
        m_dots = new WeekDots(this);
        row->addWidget(m_dots, 0, Qt::AlignVCenter);
        m_count = habitRowLabel(this);
        m_count->setObjectName(QStringLiteral("habitCount"));
        m_count->setFixedWidth(28);
        m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont font = TextStyle(TextStyle::caption).font();
        font.setStyleHint(QFont::Monospace);
        m_count->setFont(font);
        row->addWidget(m_count, 0, Qt::AlignVCenter);
    }

    m_min = new QPushButton(this);
    m_min->setObjectName(QStringLiteral("minButton"));
    m_min->setAutoDefault(false);
    m_min->setFont(TextStyle(m_compact ? TextStyle::caption2 : TextStyle::subheadline).font());
    // 46 or 62 wide at the usual font; a larger one widens it to hold "Min ✓" whole.
    const int minText = static_cast<int>(std::ceil(QFontMetricsF(m_min->font()).horizontalAdvance(QStringLiteral("Min ✓"))));
    // Margin and frame occur on both sides, hence the doubling: a margin of 6 and a frame of 2 add
    // 16. In a full row, a text of 50 then needs 66 and widens the button, while a text of 40
    // needs 56 and leaves it at 62.
    const int minPadding = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, m_min) +
                                style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_min));
    // The width is fixed for the longer label, so switching between "Min" and "Min ✓" does not
    // shift the row.
    m_min->setFixedWidth(std::max(m_compact ? 46 : 62, minText + minPadding));
    connect(m_min, &QPushButton::clicked, this,
            [this] { m_model.toggle(m_habit, m_day, HabitTick::Kind::minimum); });
    row->addWidget(m_min, 0, Qt::AlignVCenter);
}

void HabitTickRow::setHabit(const Habit& habit)
{
    if (habit == m_habit)
        return;
    // Stored before refresh, which builds its snapshot from the member.
    m_habit = habit;
    refresh();
}

void HabitTickRow::setDay(Instant day)
{
    if (day == m_day)
        return;
    m_day = day;
    refresh();
}

// Collects what the row displays into one value and compares it with the last. The habit itself is
// part of it, so a new name or symbol renders even when the progress and ticks are the same.
void HabitTickRow::refresh()
{
    Shown shown{m_habit, m_model.progress(m_habit), m_model.kind(m_habit, m_day), m_model.isFocusTick(m_habit, m_day),
                m_model.weekMarks(m_habit)};
    if (shown == m_shown)
        return;
    // Kept so that a palette change can draw the same state again without asking the model.
    m_shown = shown;
    render(shown);
}

// Writes a snapshot into the widgets. The colours are worked out from the current palette here,
// and some end up inside pixmaps, so the method must run again when the palette changes.
void HabitTickRow::render(const Shown& shown)
{
    const HabitProgress& progress = shown.progress;
    const std::optional<HabitTick::Kind> kind = shown.kind;
    const bool focusTick = shown.focusTick;
    const QPalette& colours = palette();

    switch (progress.alert) {
    case HabitAlertLevel::ok:
        // The invalid colour is the mark for "no alert", which the code below and
        // paintHabitRowBackground test with isValid.
        m_alert = QColor();
        break;
    case HabitAlertLevel::amber:
        m_alert = UiColor::orange().resolve(colours);
        break;
    case HabitAlertLevel::red:
        m_alert = UiColor::red().resolve(colours);
        break;
    }
    // The ok level also comes out as orange here, but the name uses this colour only while m_alert
    // is valid, and the note only when there is an alert message.
    const PaletteColor alertText =
        AppliedTextColors::variant(progress.alert == HabitAlertLevel::red ? UiColor::red() : UiColor::orange());
    const std::optional<QString> alertMessage = progress.alertMessage();
    setToolTip(alertMessage.value_or(QString()));

    if (!kind)
        m_glyph = QStringLiteral("circle");
    else if (*kind == HabitTick::Kind::minimum)
        m_glyph = QStringLiteral("circle.lefthalf.filled");
    else
        m_glyph = QStringLiteral("checkmark.circle.fill");
    // A tick outranks an alert: a ticked habit shows the accent even at red, an unticked one shows
    // its alert colour, and without an alert it is secondary.
    m_tickColor = kind ? UiColor::accent(colours) : (m_alert.isValid() ? m_alert : UiColor::secondary(colours));
    // A focus tick disables the button but keeps its accent: the disabled mode gets the same drawing.
    const QPixmap glyph = tintedHabitSymbol(m_glyph, m_tickColor, m_compact ? 18 : 28, devicePixelRatioF());
    QIcon icon(glyph);
    // Without a pixmap for the disabled mode, Qt would derive a greyed one from the normal one.
    icon.addPixmap(glyph, QIcon::Disabled);
    m_tick->setIcon(icon);
    // A tick that came from focus sessions cannot be switched off by hand, so this button and the
    // minimum button below are both disabled.
    m_tick->setEnabled(!focusTick);
    // After a minimum tick the tip still says "Done", as just a full tick turns it into "Undo".
    if (focusTick)
        m_tick->setToolTip(QStringLiteral("Ticked by your focus sessions"));
    else
        m_tick->setToolTip(kind == HabitTick::Kind::full ? QStringLiteral("Undo") : QStringLiteral("Done"));
    // Read before the name is overwritten, as the comparison below needs the old one.
    const QString spokenBefore = m_tick->accessibleName();
    m_tick->setAccessibleName(m_habit.name + QStringLiteral(", ") +
                              (kind ? QStringLiteral("done") : QStringLiteral("not done")));
    // Readers do not speak a focused button's new name: the student who just ticked hears it as a notice.
    const QWidget* focused = QApplication::focusWidget();
    // An empty old name means the first render, which is not announced. Going from a minimum to a
    // full tick says nothing either, since both read "done". The focus test keeps rows the user is
    // not on from speaking when the model changes.
    if (!spokenBefore.isEmpty() && spokenBefore != m_tick->accessibleName() && focused != nullptr &&
        (focused == m_tick || focused == m_min)) {
        // Made at the first announcement, so rows that never speak do not carry one; the row owns
        // it as its parent.
        if (!m_notice)
            m_notice = new SpokenNotice(this);
        m_notice->say(m_tick->accessibleName());
    }

    // Comparing the optional directly makes "no tick" false here, with no separate check.
    const bool minimumTick = kind == HabitTick::Kind::minimum;
    m_min->setText(minimumTick ? QStringLiteral("Min ✓") : QStringLiteral("Min"));
    m_min->setEnabled(!focusTick);
    // Every row has one: the reader also hears whose minimum it ticks.
    m_min->setAccessibleDescription(m_habit.name + QStringLiteral(", ") +
                                    QStringLiteral("Minimum version: %1").arg(m_habit.minimumText));
    // The minimum is typed text, and a plain Qt tool tip would show text that looks like HTML as
    // rich text.
    PlainToolTip::set(*m_min, QStringLiteral("Minimum version: %1").arg(m_habit.minimumText));

    m_name->setText(m_habit.name);
    // The name takes the alert colour as well, so a habit in trouble stands out before its note is
    // read, and in a compact row, which has no note.
    setHabitRowLabelColor(*m_name, m_alert.isValid() ? alertText : habitRowPrimaryText);
    m_dots->setMarks(shown.marks);

    if (m_compact) {
        // Reads as "3/5". The count is not capped, so six ticks against a target of five would
        // show "6/5", which is wider than usual and still green.
        m_count->setText(QString::number(progress.count) + QLatin1Char('/') + QString::number(progress.target));
        // 28 wide at the usual font, wider where a larger one needs it.
        m_count->setFixedWidth(std::max(
            28, static_cast<int>(std::ceil(QFontMetricsF(m_count->font()).horizontalAdvance(m_count->text())))));
        setHabitRowLabelColor(*m_count, progress.count >= progress.target ? AppliedTextColors::variant(UiColor::green())
                                                                          : UiColor::secondary);
    } else {
        // The colour is painted into the pixmap, unlike that of the labels, so it does not follow
        // the palette until the next render.
        m_symbol->setPixmap(tintedHabitSymbol(m_habit.symbol, UiColor::secondary(colours), 18, devicePixelRatioF()));
        m_symbol->setAccessibleName(SymbolGrid::spokenName(m_habit.symbol));
        m_week->setText(QStringLiteral("%1 of %2 this week").arg(progress.count).arg(progress.target));
        setHabitRowLabelColor(*m_week, UiColor::secondary);
        // Hidden for habits without a focus length; the old text may stay in the label, as it is
        // set again before the label is next shown with one.
        m_focus->setVisible(m_habit.focusMinutes.has_value());
        if (m_habit.focusMinutes) {
            m_focus->setText(QStringLiteral("%1 min focus").arg(*m_habit.focusMinutes));
            setHabitRowLabelColor(*m_focus, UiColor::secondary);
        }
        // An alert takes the place of the bad-day text in the same label. Both branches set style
        // and colour in full, so nothing of the medium weight or the alert colour remains once the
        // alert is over.
        if (alertMessage) {
            m_note->setText(*alertMessage);
            TextStyle(TextStyle::caption, QFont::Medium).apply(*m_note);
            setHabitRowLabelColor(*m_note, alertText);
        } else {
            m_note->setText(QStringLiteral("Bad day: %1").arg(m_habit.minimumText));
            TextStyle(TextStyle::caption).apply(*m_note);
            setHabitRowLabelColor(*m_note, UiColor::tertiary);
        }
    }
    // The setters above repaint their own widgets; the row's background depends on m_alert and
    // needs its own repaint.
    update();
}

void HabitTickRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHabitRowBackground(painter, QRectF(rect()), m_alert);
}

void HabitTickRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_compact) {
        // The base class ignores the event, so it goes on to the parent, which can offer a menu of
        // its own.
        QWidget::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    // exec below runs its own event loop, in which a model change may replace m_habit. The copy
    // makes the actions apply to the habit the menu was opened on.
    const Habit habit = m_habit;
    menu.addAction(QStringLiteral("Edit…"), this, [this, habit] { Q_EMIT editRequested(habit); });
    menu.addAction(QStringLiteral("Archive"), this, [this, habit] { Q_EMIT archiveRequested(habit); });
    menu.exec(event->globalPos());
}

void HabitTickRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The buttons take their own clicks; a double click elsewhere on the row edits.
    if (!m_compact)
        Q_EMIT editRequested(m_habit);
    QWidget::mouseDoubleClickEvent(event);
}

void HabitTickRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Calls render directly, since refresh would find an unchanged snapshot and return. The test
    // on m_shown covers a palette change that arrives before the first refresh, when there is
    // nothing to draw again.
    if (event->type() == QEvent::PaletteChange && m_shown)
        render(*m_shown);
}

} // namespace wren
