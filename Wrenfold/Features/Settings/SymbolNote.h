#pragma once

#include "Features/Shared/AppliedTextColors.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace wren {

/// A symbol beside a wrapping plain-text note, aligned at the top: the settings window's warnings.
class SymbolNote final : public QWidget
{
    Q_OBJECT

public:
    SymbolNote(const QString& symbol, QColor symbolColor, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    /// The note's own colour (the palette's text colour until set).
    void setTextColor(PaletteColor color);
    QColor symbolColor() const { return m_symbolColor; }
    QLabel* label() const { return m_text; }

private:
    QColor m_symbolColor;
    QLabel* m_text;
};

} // namespace wren
