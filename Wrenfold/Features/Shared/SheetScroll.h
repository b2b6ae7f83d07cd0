#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace wren {

/// The scrolling body of a sheet sized to its content (see SheetFit): it asks for its content's whole height, so
/// that on a screen with room the sheet shows everything with no scroll bar, as before; on a short screen (a
/// laptop at 150 %) the sheet gives way and the body scrolls, its buttons below it staying in reach. Scrolls
/// only up and down; the content is as wide as the sheet.
class SheetScroll final : public QScrollArea
{
    Q_OBJECT

public:
    /// Takes `content` (with its own layout) and owns it.
    explicit SheetScroll(QWidget* content, QWidget* parent = nullptr);

    /// Adds a scrolling body to `sheet`'s `column` and returns the body's own column, without margins or
    /// spacing, for the form's rows.
    static QVBoxLayout& addBody(QWidget& sheet, QVBoxLayout& column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fitContentWidth();
};

} // namespace wren
