/*
 * Turns a week's parts into a share bar with a short legend or one row per part below it, all
 * stacked in one vertical layout. The constructor and setParts() both end in rebuild(), which
 * deletes the child widgets of the previous build, makes new ones from m_parts, colours them and
 * joins their texts into the accessible name. The empty label is kept across rebuilds and is only
 * shown or hidden. A palette change recolours the existing labels without building anything.
 */
#include "Features/Focus/Stats/StudyBalanceBar.h"

#include "Features/Focus/Stats/ShareBar.h"
#include "Features/Focus/Stats/StudyBalanceLegend.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/TextRules.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace wren {

namespace {

QLabel* studyBalancePlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel detects rich text by default, so a text that looks like markup would be rendered
    // instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setStudyBalanceTextColor(QWidget& widget, PaletteColor color)
{
    AppliedTextColors::shared().keep(widget, std::move(color));
}

} // namespace

StudyBalanceBar::StudyBalanceBar(QList<StudyBalance::Part> parts, bool showsEveryCourse, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)), m_showsEveryCourse(showsEveryCourse),
      m_layout(new QVBoxLayout(this)),
      m_emptyLabel(studyBalancePlainLabel(QStringLiteral("No focus yet this week."), this))
{
    setObjectName(QStringLiteral("studyBalanceBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    // As tall as its lines, top-aligned: extra height from a card is never spread between them.
    m_layout->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_emptyLabel->setObjectName(QStringLiteral("studyBalanceEmpty"));
    TextStyle(TextStyle::callout).apply(*m_emptyLabel);
    m_layout->addWidget(m_emptyLabel);
    rebuild();
}

void StudyBalanceBar::setParts(const QList<StudyBalance::Part>& parts)
{
    // Equal parts leave the child widgets alone. Any difference replaces them, so a pointer taken
    // from shareBar() or legend() must not be kept across this call.
    if (parts == m_parts)
        return;
    m_parts = parts;
    rebuild();
}

QList<StudyBalance::Part> StudyBalanceBar::shownParts(const QList<StudyBalance::Part>& parts)
{
    QList<StudyBalance::Part> shown;
    for (const StudyBalance::Part& part : parts)
        if (part.minutes > 0)
            shown.append(part);
    return shown;
}

ThemeColor StudyBalanceBar::color(const StudyBalance::Part& part)
{
    return part.group ? CoursePalette::color(part.group->colorSlot) : CoursePalette::none();
}

QString StudyBalanceBar::legendText(const StudyBalance::Part& part)
{
    const QString name = part.group ? part.group->name : QStringLiteral("No course");
    return name + u' ' + TimeFormatting::roundedDurationLabel(part.minutes);
}

QString StudyBalanceBar::percentText(const StudyBalance::Part& part)
{
    // A fraction of 0.125 gives 12.5, which rounds to "13%"; 0.004 with some minutes gives "0%",
    // not the dash.
    const double percent = part.fraction * 100;
    if (!(part.minutes > 0) || !std::isfinite(percent))
        return QStringLiteral("\u2014");
    return QString::number(TextRules::saturatingInt64(std::round(percent))) + u'%';
}

void StudyBalanceBar::rebuild()
{
    // Deleting a child widget also takes it out of m_layout, so no stale layout items remain. The
    // pointers are cleared because the code below sets m_shareBar only when there is focus and
    // m_legend only in legend mode.
    delete m_shareBar;
    m_shareBar = nullptr;
    delete m_legend;
    m_legend = nullptr;
    // The row's layout and its three labels are children of row.widget and go with it, so the
    // entries in m_rows are unusable until the list is cleared.
    for (const Row& row : std::as_const(m_rows))
        delete row.widget;
    m_rows.clear();

    const QList<StudyBalance::Part> shown = shownParts(m_parts);
    m_emptyLabel->setVisible(shown.isEmpty());
    if (!shown.isEmpty()) {
        // Fractions of the whole week against a total of 1, so the segments are never stretched to fill the bar:
        // focus on a course without a part leaves it short. A damaged fraction keeps the minimum segment.
        QList<double> fractions;
        QList<ThemeColor> colors;
        for (const StudyBalance::Part& part : shown) {
            fractions.append(std::isfinite(part.fraction) ? part.fraction : 0.0);
            colors.append(color(part));
        }
        m_shareBar = new ShareBar(this);
        m_shareBar->setObjectName(QStringLiteral("studyBalanceShares"));
        m_shareBar->setShares(fractions, colors, 1.0);
        // The empty label stays in the layout even while hidden. Index 0 puts the bar above it,
        // while the legend or the rows are appended after it.
        m_layout->insertWidget(0, m_shareBar);
    }

    if (!m_showsEveryCourse) {
        QList<StudyBalanceLegendParams::Item> items;
        // The smaller count keeps first() within the list: six shown parts give four items, two
        // give two, and none gives an empty list. Parts after the fourth still have their segment
        // in the bar.
        for (const StudyBalance::Part& part : shown.first(std::min(shown.size(), legendLimit)))
            items.append({color(part), part.group ? part.group->name : QStringLiteral("No course"),
                          TimeFormatting::roundedDurationLabel(part.minutes)});
        m_legend = new StudyBalanceLegend(this);
        m_legend->setObjectName(QStringLiteral("studyBalanceLegend"));
        m_legend->setItems(items);
        // A legend without items still asks for the height of one line, so it is hidden, though
        // not null, when only the empty message shows.
        m_legend->setVisible(!items.isEmpty());
        m_layout->addWidget(m_legend);
    } else {
        const QFont callout = TextStyle(TextStyle::callout).font(font());
        // The times and shares in a fixed-pitch face of the callout's size, so their digits line up row to row.
        QFont monospace = callout;
        monospace.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        monospace.setStyleHint(QFont::Monospace);
        // Walks m_parts rather than the shown parts, so a course without focus still gets a row,
        // with a dash as its share. In a week without focus these rows stand below the empty
        // message.
        for (const StudyBalance::Part& part : m_parts) {
            auto* widget = new QWidget(this);
            widget->setObjectName(QStringLiteral("studyBalanceRow"));
            auto* row = new QHBoxLayout(widget);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(spacing);
            auto* label = new CourseLabel(part.group, widget);
            label->setFont(callout);
            auto* time = studyBalancePlainLabel(TimeFormatting::roundedDurationLabel(part.minutes), widget);
            time->setFont(monospace);
            auto* share = studyBalancePlainLabel(percentText(part), widget);
            share->setFont(monospace);
            // Each row has its own layout, so only a fixed share width makes the times end at the
            // same edge, whether the share reads "5%" or "100%".
            share->setFixedWidth(shareWidth);
            share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(label, 0, Qt::AlignVCenter);
            row->addStretch(1);
            row->addWidget(time, 0, Qt::AlignVCenter);
            row->addWidget(share, 0, Qt::AlignVCenter);
            m_layout->addWidget(widget);
            // Whether the part has minutes is stored with the row, so applyColors() can run again
            // later without matching rows to parts.
            m_rows.append({widget, label, time, share, part.minutes > 0});
        }
    }
    // Both calls come last because they read the finished contents: applyColors() walks m_rows,
    // and texts() reads the empty label, the legend and the rows.
    applyColors();
    setAccessibleName(texts().join(QStringLiteral(", ")));
}

void StudyBalanceBar::applyColors()
{
    // Both colours are functions of a palette, not fixed values.
    const PaletteColor primary = [](const QPalette& palette) { return palette.color(QPalette::WindowText); };
    const PaletteColor secondary = UiColor::secondary;
    setStudyBalanceTextColor(*m_emptyLabel, secondary);
    for (const Row& row : std::as_const(m_rows)) {
        // Name and time are greyed in a row without focus; the share is secondary in both cases.
        const PaletteColor text = row.focused ? primary : secondary;
        setStudyBalanceTextColor(*row.label, text);
        setStudyBalanceTextColor(*row.time, text);
        setStudyBalanceTextColor(*row.share, secondary);
    }
}

void StudyBalanceBar::changeEvent(QEvent* event)
{
    // A switch of appearance: the greyed texts follow the new text colour.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

QList<QStringList> StudyBalanceBar::rowTexts() const
{
    QList<QStringList> result;
    for (const Row& row : m_rows)
        result.append({row.label->text(), row.time->text(), row.share->text()});
    return result;
}

QStringList StudyBalanceBar::texts() const
{
    QStringList result;
    // Asks isHidden() and not isVisible(), which is false until the window is on screen, while
    // rebuild() already needs these texts in the constructor.
    if (!m_emptyLabel->isHidden())
        result.append(m_emptyLabel->text());
    if (m_legend != nullptr)
        result.append(m_legend->texts());
    // Rows are flattened, so one row adds three entries: name, time and share. In legend mode
    // m_rows is empty and this adds nothing.
    for (const QStringList& row : rowTexts())
        result.append(row);
    return result;
}

} // namespace wren
