#pragma once

#include <QObject>

class QWidget;

namespace wren {

/// Keeps a sheet of fixed width exactly as tall as its content: whenever its layout settles again (a row shown
/// or hidden, an error line filled), the sheet takes its height for that width once more. A resize called
/// straight after hiding a row would read the nested layouts' old size hints and leave a blank band, or clip
/// rows when one appears. Never taller than the screen's free area, and kept on it as it grows. Owned by the sheet.
class SheetFit final : public QObject
{
    Q_OBJECT

public:
    /// Watches `sheet` from now on.
    static void install(QWidget& sheet);
    /// The height `sheet`'s content asks for at its current width.
    static int fittingHeight(const QWidget& sheet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SheetFit(QWidget& sheet);
    /// Takes the content's height; with `keepOnScreen`, moves a shown sheet that grew past the screen back onto it.
    void fit(bool keepOnScreen);

    QWidget& m_sheet;
};

} // namespace wren
