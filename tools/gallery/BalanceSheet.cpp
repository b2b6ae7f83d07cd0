/*
 * Paints the real StudyBalanceBar widget into sheet cells, first in its legend form, then with a
 * row for every course. Hand-made parts and a palette go into a callback that builds a temporary
 * widget whenever it paints, so painting needs a running QApplication. The same six-part list
 * appears in both forms, which makes the effect of showsEveryCourse easy to compare.
 */
#include "GallerySheets.h"

#include "Features/Focus/Stats/StudyBalanceBar.h"

#include <QPainter>
#include <QPalette>

namespace wren::gallery {

namespace {

// Sets three roles by hand so the cell follows the sheet's dark flag; the other roles keep the
// application's defaults.
QPalette balanceSheetPalette(bool dark)
{
    QPalette palette;
    const QColor text = dark ? QColor(0xe6, 0xe6, 0xe6) : QColor(0x1d, 0x1d, 0x1f);
    palette.setColor(QPalette::Window, dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xf4, 0xf4, 0xf4));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    return palette;
}

// The number sets both id and colour slot: 7 gives an id ending in 000000000007 and slot 7, so
// courses in one list need different numbers. The fraction is taken as given, not worked out from
// the minutes.
StudyBalance::Part balanceSheetPart(int number, const QString& name, double minutes, double fraction)
{
    ItemGroup group;
    group.id = QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(number, 12, 10, QLatin1Char('0')));
    group.name = name;
    group.colorSlot = number;
    return {group, minutes, fraction};
}

/// The widget itself, laid out in the box, on the window colour.
GallerySheet::Paint balanceSheetCell(QList<StudyBalance::Part> parts, bool showsEveryCourse, QPalette palette)
{
    return [parts = std::move(parts), showsEveryCourse, palette](QPainter& painter, const QRectF& box) {
        painter.fillRect(box, palette.color(QPalette::Window));
        StudyBalanceBar bar(parts, showsEveryCourse);
        bar.setPalette(palette);
        bar.resize(box.size().toSize());
        bar.ensurePolished();
        // DrawChildren without DrawWindowBackground leaves out the widget's own background, hence
        // the fill above. The bar is never shown, so it is polished by hand before this.
        bar.render(&painter, box.topLeft().toPoint(), QRegion(), QWidget::DrawChildren);
    };
}

} // namespace

GallerySheet balanceSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Study balance bar"), 860, dark);
    const QPalette palette = balanceSheetPalette(dark);
    // 400 minutes this week; 20 of them on a course no longer listed, so the bar stops short.
    const QList<StudyBalance::Part> five{
        balanceSheetPart(0, QStringLiteral("Calculus"), 120, 0.3),
        balanceSheetPart(1, QStringLiteral("Organic Chemistry"), 90, 0.225),
        balanceSheetPart(6, QStringLiteral("Linear Algebra"), 80, 0.2),
        balanceSheetPart(7, QStringLiteral("History of Science"), 45.5, 0.11375),
        balanceSheetPart(2, QStringLiteral("Biology"), 0, 0),
        {std::nullopt, 44.5, 0.11125},
    };
    const QSizeF legendBox(380, 40);
    const QSizeF rowsBox(380, 170);

    sheet.heading(QStringLiteral("Legend: no focus, one course, five with focus (only four named), a sliver"));
    sheet.cell(QStringLiteral("none"), legendBox, balanceSheetCell({}, false, palette));
    sheet.cell(QStringLiteral("one course, 90 min"), legendBox,
               balanceSheetCell({balanceSheetPart(0, QStringLiteral("Calculus"), 90, 1)}, false, palette));
    sheet.cell(QStringLiteral("five with focus"), legendBox, balanceSheetCell(five, false, palette));
    // 0.002 of the 380 px box is 0.76 px, well below the 3 px the label names.
    sheet.cell(QStringLiteral("a sliver keeps 3 px"), legendBox,
               balanceSheetCell({balanceSheetPart(0, QStringLiteral("Calculus"), 600, 0.998),
                                 balanceSheetPart(1, QStringLiteral("Physics"), 1.2, 0.002)},
                                false, palette));
    sheet.newRow();

    sheet.heading(QStringLiteral("Rows: every course, those without focus greyed"));
    sheet.cell(QStringLiteral("every course"), rowsBox, balanceSheetCell(five, true, palette));
    // Courses with zero minutes, unlike the empty list of the "none" cell.
    sheet.cell(QStringLiteral("nothing this week"), rowsBox,
               balanceSheetCell({balanceSheetPart(0, QStringLiteral("Calculus"), 0, 0),
                                 balanceSheetPart(1, QStringLiteral("Physics"), 0, 0)},
                                true, palette));
    return sheet;
}

} // namespace wren::gallery
