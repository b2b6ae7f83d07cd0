#pragma once

#include "Features/Focus/Stats/CourseScale.h"
#include "Features/Shared/ThemeColor.h"
#include "WrenCore/Focus/Stats.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QPalette;

namespace wren {

class CourseLabel;
class CourseTrack;
class ShareBar;

/// The week's minutes per course: the share bar (while the total is above 0), then one row per studied course,
/// busiest first (name, a bar against the busiest course, time, share), then the untouched courses greyed.
class CourseBreakdown final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnSpacing = 14;
    static constexpr int rowSpacing = 10;
    static constexpr double trackHeight = 6;
    /// Beyond this a course name elides.
    static constexpr int maximumNameWidth = 220;

    explicit CourseBreakdown(QWidget* parent = nullptr);

    /// Rebuilds the rows.
    void setData(const QList<Stats::GroupMinutes>& data, const QList<ItemGroup>& untouched, double total,
                 const QList<ItemGroup>& courses);

    ShareBar& shareBar() const { return *m_shareBar; }
    QGridLayout& grid() const { return *m_grid; }
    /// The texts of each row's cells: name, time, percentage.
    QList<QStringList> rowTexts() const;

    /// Most minutes first, ties kept in order.
    static QList<Stats::GroupMinutes> sortedRows(const QList<Stats::GroupMinutes>& data);
    /// "42%", halves away from zero; "—" while the share is undefined (no positive total, damaged minutes).
    static QString percentText(double minutes, double total);
    /// The coloured fill of a track: max(6, width · minutes / top), never past the track; 6 without a positive top.
    static double fillWidth(double trackWidth, double minutes, double top);
    /// The track under a row's bar: the faintest foreground, at half strength in the dark appearance, where at
    /// full strength it is the grey of the no-course bar over it.
    static QColor trackColor(const QPalette& palette);

private:
    /// The widgets of one table row, kept across refreshes so a week step only changes texts.
    struct Row
    {
        CourseLabel* label;
        CourseTrack* track;
        QLabel* time;
        QLabel* percent;
    };

    Row& row(int index);

    ShareBar* m_shareBar;
    QGridLayout* m_grid;
    QList<Row> m_rows;
};

/// The 6 px capsule track of a breakdown row, with a coloured fill from its left when a row has minutes.
class CourseTrack final : public QWidget
{
    Q_OBJECT

public:
    /// `fraction` is minutes / top; none for an untouched course's empty track.
    CourseTrack(std::optional<double> minutes, double top, ThemeColor color, QWidget* parent = nullptr);

    void setValues(std::optional<double> minutes, double top, ThemeColor color);

    double fillWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> m_minutes;
    double m_top;
    ThemeColor m_color;
};

} // namespace wren
