/*
 * Lays out a fixed list of icon choices as checkable buttons and keeps the one that matches the
 * chosen symbol highlighted. A click runs the grid's handler, which first stores the symbol
 * through setSymbol and then emits symbolChosen; a call to setSymbol from other code emits
 * nothing. The cells keep no selection of their own to paint from: each compares its name with the
 * grid's symbol whenever it paints. The drawing itself is in a free function that needs only a
 * painter, a rectangle and parameters.
 */
#include "Features/Habits/SymbolGrid.h"

#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHash>
#include <QPainter>

namespace wren {

namespace {

/// A cell button that paints itself with `paintSymbolCell`.
class SymbolGridCell final : public QAbstractButton
{
public:
    // The cell keeps a reference to the grid, which must outlive it; the grid passes itself as
    // parent too, so the cells are destroyed along with it.
    SymbolGridCell(QString symbol, const SymbolGrid& grid, QWidget* parent)
        : QAbstractButton(parent), m_symbol(std::move(symbol)), m_grid(grid)
    {
        setFixedSize(SymbolGrid::cellSide, SymbolGrid::cellSide);
        // What the symbol shows ("Fork and knife", not "fork.knife"); checked marks the chosen one.
        setAccessibleName(SymbolGrid::spokenName(m_symbol));
        setToolTip(SymbolGrid::spokenName(m_symbol));
        // Tab reaches the cell, but a mouse click does not move focus to it.
        setFocusPolicy(Qt::TabFocus);
        setCheckable(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor highlight = UiColor::accent(palette());
        highlight.setAlphaF(0.25F);
        // Selection comes from the grid's symbol and not from isChecked(), because a click flips
        // the check before the grid puts it right.
        paintSymbolCell(painter, QRectF(rect()),
                        {m_symbol, m_grid.symbol() == m_symbol, palette().color(QPalette::WindowText), highlight});
        // Focus is drawn apart from selection, so a cell can show both. With the 1-px inset, the
        // 1.5-px stroke reaches 0.75 px outwards and stays 0.25 px inside the widget's edge,
        // unclipped.
        if (hasFocus()) {
            painter.setPen(QPen(UiColor::accent(palette()), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
        }
    }

public:
    const QString& symbol() const { return m_symbol; }

private:
    QString m_symbol;
    const SymbolGrid& m_grid;
};

} // namespace

void paintSymbolCell(QPainter& painter, const QRectF& rect, const SymbolCellParams& params)
{
    // The box has a fixed size whatever `rect` is: in a 26-px cell the centre is 13, so it runs
    // from 1 to 25.
    const QRectF box(rect.center() - QPointF(12, 12), QSizeF(24, 24));
    if (params.selected) {
        // Saved and restored around the fill alone, so the symbol is painted with the caller's own
        // painter state.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(params.highlight);
        painter.drawRoundedRect(box, 5, 5);
        painter.restore();
    }
    // 3 off each side of the 24-px box leaves 18 × 18 for the symbol.
    SymbolIcon::paint(painter, box.adjusted(3, 3, -3, -3), params.symbol, params.ink);
}

const QStringList& SymbolGrid::choices()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The order here is the order of the cells.
    static const QStringList list{
        QStringLiteral("circle"),      QStringLiteral("book.closed"), QStringLiteral("text.book.closed"),
        QStringLiteral("figure.run"),  QStringLiteral("figure.walk"), QStringLiteral("dumbbell"),
        QStringLiteral("moon.stars"),  QStringLiteral("drop"),        QStringLiteral("fork.knife"),
        QStringLiteral("brain.head.profile"), QStringLiteral("pencil"), QStringLiteral("music.note"),
        QStringLiteral("leaf"),        QStringLiteral("heart"),       QStringLiteral("sun.max"),
        QStringLiteral("bed.double")};
    return list;
}

QString SymbolGrid::spokenName(const QString& symbol)
{
    // What each choice shows, in plain words; the symbol names are the drawing's, not the student's.
    static const QHash<QString, QString> names{
        {QStringLiteral("circle"), QStringLiteral("Circle")},
        {QStringLiteral("book.closed"), QStringLiteral("Book")},
        {QStringLiteral("text.book.closed"), QStringLiteral("Textbook")},
        {QStringLiteral("figure.run"), QStringLiteral("Running")},
        {QStringLiteral("figure.walk"), QStringLiteral("Walking")},
        {QStringLiteral("dumbbell"), QStringLiteral("Dumbbell")},
        {QStringLiteral("moon.stars"), QStringLiteral("Moon and stars")},
        {QStringLiteral("drop"), QStringLiteral("Water drop")},
        {QStringLiteral("fork.knife"), QStringLiteral("Fork and knife")},
        {QStringLiteral("brain.head.profile"), QStringLiteral("Brain")},
        {QStringLiteral("pencil"), QStringLiteral("Pencil")},
        {QStringLiteral("music.note"), QStringLiteral("Music note")},
        {QStringLiteral("leaf"), QStringLiteral("Leaf")},
        {QStringLiteral("heart"), QStringLiteral("Heart")},
        {QStringLiteral("sun.max"), QStringLiteral("Sun")},
        {QStringLiteral("bed.double"), QStringLiteral("Bed")},
    };
    // Looks in the table first; a name that is not there falls through to the splitting below.
    if (const auto found = names.constFind(symbol); found != names.cend())
        return *found;
    // A symbol from elsewhere: its name's parts as words.
    QString words = symbol;
    // "star.fill" becomes "star fill"; the case is left as it is.
    words.replace(QLatin1Char('.'), QLatin1Char(' '));
    return words;
}

SymbolGrid::SymbolGrid(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(cellSpacing);
    grid->setVerticalSpacing(cellSpacing);
    // Cells fill row by row: index 7 ends row 0 and index 8 starts row 1 at column 0, so 16
    // choices make two full rows.
    for (int index = 0; index < choices().size(); ++index) {
        const QString symbol = choices()[index];
        auto* cell = new SymbolGridCell(symbol, *this, this);
        // The handler holds its own copy of the symbol, since the loop's variable is gone by the
        // time of a click. setChecked does not emit clicked, so setSymbol cannot set this off
        // again.
        connect(cell, &QAbstractButton::clicked, this, [this, symbol] {
            setSymbol(symbol);
            Q_EMIT symbolChosen(symbol);
        });
        m_cells.append(cell);
        grid->addWidget(cell, index / columns, index % columns);
    }
    // The size stays at the layout's hint: 8 × 26 + 7 × 6 = 250 wide and 2 × 26 + 6 = 58 high.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolGrid::setSymbol(const QString& symbol)
{
    // A click toggles a cell's check: every cell is set again, the chosen one too.
    for (QAbstractButton* cell : m_cells)
        cell->setChecked(static_cast<SymbolGridCell*>(cell)->symbol() == symbol);
    // This test must come after the checks are set: clicking the chosen cell unchecks it, and
    // returning earlier would leave it so. The highlight has not changed, so no repaint is needed.
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    for (QAbstractButton* cell : m_cells)
        cell->update();
}

} // namespace wren
