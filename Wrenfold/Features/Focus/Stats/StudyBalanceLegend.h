#pragma once

#include "Features/Shared/ThemeColor.h"

#include <QFont>
#include <QList>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace wren {

struct StudyBalanceLegendParams
{
    struct Item
    {
        ThemeColor color;
        QString name;
        QString time;

        /// "Name 1 h 30 min".
        QString text() const { return name + u' ' + time; }
    };

    QList<Item> items;
    QFont font;
    QPalette palette;
};

/// The text widths of the legend's items in `width`: each keeps its own width while all fit; otherwise the room
/// is shared out so short texts stay whole and the longer ones elide to an equal width.
QList<double> studyBalanceLegendTextWidths(const QList<double>& natural, double room);

/// The texts the legend shows in `width`, in order: the times always whole, the names eliding where the room runs
/// short. One line while every name keeps its first three characters, else more lines of whole items.
QStringList studyBalanceLegendShownTexts(const StudyBalanceLegendParams& params, double width);
/// The lines the legend takes in `width`.
qsizetype studyBalanceLegendLineCount(const StudyBalanceLegendParams& params, double width);
/// One line's height in `font`.
double studyBalanceLegendLineHeight(const QFont& font);

/// The items from the top left of `rect`, line by line 4 apart: a 6 px dot, 4 apart from its text, items 10 apart,
/// the texts in the secondary colour. Texts are drawn as they are, never read as markup.
void paintStudyBalanceLegend(QPainter& painter, const QRectF& rect, const StudyBalanceLegendParams& params);

/// The study balance bar's short legend: a coloured dot and "Name 1 h 30 min" per item, in caption type.
class StudyBalanceLegend final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double dotSize = 6;
    static constexpr double dotSpacing = 4;
    static constexpr double itemSpacing = 10;
    static constexpr double lineSpacing = 4;

    explicit StudyBalanceLegend(QWidget* parent = nullptr);

    void setItems(const QList<StudyBalanceLegendParams::Item>& items);
    const QList<StudyBalanceLegendParams::Item>& items() const { return m_items; }
    QStringList texts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QList<StudyBalanceLegendParams::Item> m_items;
    /// The height the lines took at the last width, to ask the layout again when that changes.
    int m_shownHeight = -1;
};

} // namespace wren
