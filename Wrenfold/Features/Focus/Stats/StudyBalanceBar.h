#pragma once

#include "Features/Shared/ThemeColor.h"
#include "WrenCore/Focus/StudyBalance.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace wren {

class CourseLabel;
class ShareBar;
class StudyBalanceLegend;

/// This week's focus split by course: one bar of coloured segments (or "No focus yet this week."), then either a
/// short legend of the first four courses with focus or, with `showsEveryCourse`, one row per part (course,
/// time, share). It only shows what it is given; screen readers read its texts as one item.
class StudyBalanceBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 6;
    static constexpr qsizetype legendLimit = 4;
    static constexpr int shareWidth = 40;

    /// `parts` in display order, as `StudyBalance::parts` gives them.
    explicit StudyBalanceBar(QList<StudyBalance::Part> parts, bool showsEveryCourse, QWidget* parent = nullptr);

    /// Rebuilds the contents for new parts (a refresh keeps the widget).
    void setParts(const QList<StudyBalance::Part>& parts);
    const QList<StudyBalance::Part>& parts() const { return m_parts; }
    bool showsEveryCourse() const { return m_showsEveryCourse; }

    /// The parts with minutes above 0, in order: the bar's segments.
    static QList<StudyBalance::Part> shownParts(const QList<StudyBalance::Part>& parts);
    /// The course's palette colour, or the no-course colour.
    static ThemeColor color(const StudyBalance::Part& part);
    /// "Calculus 1 h 30 min", or "No course 25 min".
    static QString legendText(const StudyBalance::Part& part);
    /// The whole percentage of the fraction, halves away from zero ("13%"); "—" without minutes or when the
    /// fraction is damaged (not finite).
    static QString percentText(const StudyBalance::Part& part);

    /// Null while nothing was focused this week.
    ShareBar* shareBar() const { return m_shareBar; }
    /// "No focus yet this week.", hidden while the bar shows.
    QLabel& emptyLabel() const { return *m_emptyLabel; }
    /// Null in row mode.
    StudyBalanceLegend* legend() const { return m_legend; }
    /// Each row's name, time and share (row mode).
    QList<QStringList> rowTexts() const;
    /// Every visible text in reading order, as the accessible name joins them.
    QStringList texts() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row
    {
        QWidget* widget;
        CourseLabel* label;
        QLabel* time;
        QLabel* share;
        bool focused;
    };

    void rebuild();
    void applyColors();

    QList<StudyBalance::Part> m_parts;
    bool m_showsEveryCourse;
    QVBoxLayout* m_layout;
    QLabel* m_emptyLabel;
    ShareBar* m_shareBar = nullptr;
    StudyBalanceLegend* m_legend = nullptr;
    QList<Row> m_rows;
};

} // namespace wren
