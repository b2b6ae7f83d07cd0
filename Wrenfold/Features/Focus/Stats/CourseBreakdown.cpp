/*
 * Shows minutes per course as a share bar above a four-column grid. `setData` sorts the studied
 * courses, hands their minutes and colours to the share bar in that order, then fills grid rows
 * through `row`, which reuses existing widgets and makes new ones only past the end; surplus rows
 * are deleted last. Each `CourseTrack` gets the first sorted row's minutes as its full width, so
 * the bars compare courses with the busiest one, while the percentages are shares of `total`.
 */
#include "Features/Focus/Stats/CourseBreakdown.h"

#include "Features/Focus/Stats/ShareBar.h"
#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/TextRules.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

QLabel* breakdownText(const QString& text, Qt::Alignment alignment, bool secondary, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (secondary)
        AppliedTextColors::shared().keep(*label, UiColor::secondary);
    return label;
}

} // namespace

CourseTrack::CourseTrack(std::optional<double> minutes, double top, ThemeColor color, QWidget* parent)
    : QWidget(parent), m_minutes(minutes), m_top(top), m_color(std::move(color))
{
    // Expanding sideways at a fixed height lets the track take the spare width of its stretched
    // grid column without growing taller.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(CourseBreakdown::trackHeight));
}

void CourseTrack::setValues(std::optional<double> minutes, double top, ThemeColor color)
{
    m_minutes = minutes;
    m_top = top;
    m_color = std::move(color);
    update();
}

double CourseTrack::fillWidth() const
{
    // Computed from the current width at each call, so a resize needs no new values.
    return m_minutes ? CourseBreakdown::fillWidth(width(), *m_minutes, m_top) : 0.0;
}

QSize CourseTrack::sizeHint() const
{
    return QSize(120, static_cast<int>(CourseBreakdown::trackHeight));
}

QSize CourseTrack::minimumSizeHint() const
{
    return QSize(24, static_cast<int>(CourseBreakdown::trackHeight));
}

void CourseTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = CourseBreakdown::trackHeight / 2;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(track, CourseBreakdown::trackColor(palette()));
    // An untouched course has no minutes and shows the bare track; a value of 0 would still paint
    // the minimum fill of 6.
    if (m_minutes) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(0, 0, fillWidth(), height()), radius, radius);
        painter.fillPath(fill, m_color.resolveOn(palette(), palette().color(QPalette::AlternateBase)));
    }
}

CourseBreakdown::CourseBreakdown(QWidget* parent) : QWidget(parent), m_shareBar(new ShareBar), m_grid(new QGridLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    m_shareBar->setObjectName(QStringLiteral("shareBar"));
    // The share bar and the grid are created without a parent; adding them to `layout` hands them
    // to this widget.
    layout->addWidget(m_shareBar);
    m_grid->setHorizontalSpacing(columnSpacing);
    m_grid->setVerticalSpacing(rowSpacing);
    m_grid->setColumnStretch(1, 1);
    layout->addLayout(m_grid);
    TextStyle(TextStyle::callout).apply(*this);
    // Each row is read once, by its name's label: the bars and the time and share cells beside it are in that name.
    AccessibleRole::set(*this, QAccessible::List, AccessibleRole::Children::namedOnly);
}

QList<Stats::GroupMinutes> CourseBreakdown::sortedRows(const QList<Stats::GroupMinutes>& data)
{
    QList<Stats::GroupMinutes> rows = data;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Stats::GroupMinutes& a, const Stats::GroupMinutes& b) { return a.minutes > b.minutes; });
    return rows;
}

QString CourseBreakdown::percentText(double minutes, double total)
{
    const double share = minutes / total * 100;
    // `!(total > 0)` also catches a NaN total, and the finite check catches damaged minutes. 17 of
    // 40 is 42.5, which rounds to 43%.
    if (!(total > 0) || !std::isfinite(share))
        return QStringLiteral("\u2014");
    return QString::number(TextRules::saturatingInt64(std::round(share))) + u'%';
}

QColor CourseBreakdown::trackColor(const QPalette& palette)
{
    QColor color = UiColor::quaternary(palette);
    if (ThemeColor::isDark(palette))
        color.setAlphaF(color.alphaF() / 2);
    return color;
}

double CourseBreakdown::fillWidth(double trackWidth, double minutes, double top)
{
    // 30 of 120 minutes on a 200-wide track fills 50; 1 minute would give 1.7 and is raised to 6.
    // A track narrower than 6 still gets 6, because the upper bound is raised too.
    const double proportional = top > 0 ? trackWidth * minutes / top : 0.0;
    const double width = std::isfinite(proportional) ? std::max(6.0, proportional) : 6.0;
    return std::min(width, std::max(trackWidth, 6.0));
}

void CourseBreakdown::setData(const QList<Stats::GroupMinutes>& data, const QList<ItemGroup>& untouched, double total,
                              const QList<ItemGroup>& courses)
{
    const CourseScale scale{courses};
    const QList<Stats::GroupMinutes> rows = sortedRows(data);
    // The rows are sorted, so the first holds the maximum. Without rows the 1.0 is never divided
    // by, since untouched courses have no minutes.
    const double top = rows.isEmpty() ? 1.0 : rows.constFirst().minutes;

    QList<double> minutes;
    QList<ThemeColor> colors;
    for (const Stats::GroupMinutes& row : rows) {
        // Ids that are missing or match no course take the no-course colour. `colors` stays
        // parallel to `rows`, which the loop below relies on.
        const auto course = scale.group(row.groupID);
        minutes.append(row.minutes);
        colors.append(course ? CoursePalette::color(course->colorSlot) : CoursePalette::none());
    }
    m_shareBar->setShares(minutes, colors, total);
    m_shareBar->setVisible(total > 0);

    int line = 0;
    // `line` runs on across both loops below, so untouched courses follow the studied ones and its
    // final value says how many rows to keep.
    const auto showRow = [&](const std::optional<ItemGroup>& course, std::optional<double> rowMinutes,
                             const ThemeColor& color, const QString& time, const QString& percent, bool greyed) {
        Row& cells = row(line++);
        // The group goes first: the width and the accessible name below are read from the label's
        // new content.
        cells.label->setGroup(course);
        // The name column keeps its names whole up to a point; longer ones elide and the track takes the rest.
        cells.label->setMinimumWidth(std::min(cells.label->sizeHint().width(), maximumNameWidth));
        cells.label->setAccessibleName(cells.label->text() + QStringLiteral(", ") + time + QStringLiteral(", ") +
                                       percent);
        // Set on each fill because a reused row may have held a greyed course before. The
        // percentage cell is left out: it is created in the secondary colour and keeps it.
        const PaletteColor text = greyed ? PaletteColor(UiColor::secondary)
                                         : [](const QPalette& palette) { return palette.color(QPalette::WindowText); };
        for (QWidget* cell : {static_cast<QWidget*>(cells.label), static_cast<QWidget*>(cells.time)})
            AppliedTextColors::shared().keep(*cell, text);
        cells.track->setValues(rowMinutes, top, color);
        cells.time->setText(time);
        cells.percent->setText(percent);
    };
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const Stats::GroupMinutes& entry = rows.at(index);
        showRow(scale.group(entry.groupID), entry.minutes, colors.at(index),
                TimeFormatting::roundedDurationLabel(entry.minutes), percentText(entry.minutes, total), false);
    }
    for (const ItemGroup& course : untouched)
        showRow(course, std::nullopt, CoursePalette::none(), QStringLiteral("No focus"), QStringLiteral("\u2014"),
                true);

    // Rows no longer needed go, so the grid holds exactly the shown ones.
    while (m_rows.size() > line) {
        const Row gone = m_rows.takeLast();
        for (QWidget* cell : {static_cast<QWidget*>(gone.label), static_cast<QWidget*>(gone.track),
                              static_cast<QWidget*>(gone.time), static_cast<QWidget*>(gone.percent)}) {
            m_grid->removeWidget(cell);
            delete cell;
        }
    }
}

// Expects indices in sequence: one past the end makes a row, while a larger one would be stored at
// a position that differs from its grid row. The reference is good only until the next append, so
// finish with it before asking for another row.
CourseBreakdown::Row& CourseBreakdown::row(int index)
{
    if (index < m_rows.size())
        return m_rows[index];
    Row made{new CourseLabel(std::nullopt, this), new CourseTrack(std::nullopt, 1, CoursePalette::none(), this),
             breakdownText(QString(), Qt::AlignRight, false, this),
             breakdownText(QString(), Qt::AlignRight, true, this)};
    made.label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_grid->addWidget(made.label, index, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(made.track, index, 1, Qt::AlignVCenter);
    m_grid->addWidget(made.time, index, 2);
    m_grid->addWidget(made.percent, index, 3);
    m_rows.append(made);
    return m_rows.last();
}

QList<QStringList> CourseBreakdown::rowTexts() const
{
    QList<QStringList> result;
    for (const Row& cells : m_rows)
        result.append({cells.label->text(), cells.time->text(), cells.percent->text()});
    return result;
}

} // namespace wren
