#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QPainter;

namespace wren {

struct SymbolCellParams
{
    QString symbol;
    bool selected = false;
    QColor ink;       // the symbol
    QColor highlight; // the fill behind a selected cell
};

/// One cell of the symbol grid: the symbol in a 24 × 24 box centred in `rect`, over a rounded fill (radius 5)
/// when selected.
void paintSymbolCell(QPainter& painter, const QRectF& rect, const SymbolCellParams& params);

/// The habit editor's symbol choices: 8 columns of 26-px cells, 6 px apart, each a checkable button whose accessible
/// name and tooltip say in plain words what it shows. A cell is highlighted exactly when its name equals the chosen symbol; a stored symbol
/// outside the list highlights none.
class SymbolGrid final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columns = 8;
    static constexpr int cellSide = 26;
    static constexpr int cellSpacing = 6;

    /// How a reader says `symbol`: a plain name for each choice ("Brain"); another symbol's name parts as words.
    static QString spokenName(const QString& symbol);
    /// The 16 choices, in order.
    static const QStringList& choices();

    explicit SymbolGrid(QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    QAbstractButton* cell(int index) const { return m_cells.value(index); }

Q_SIGNALS:
    /// A cell was clicked.
    void symbolChosen(const QString& symbol);

private:
    QString m_symbol;
    QList<QAbstractButton*> m_cells;
};

} // namespace wren
