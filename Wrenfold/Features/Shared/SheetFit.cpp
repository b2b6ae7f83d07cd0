#include "Features/Shared/SheetFit.h"

#include "Features/Shared/WindowFrame.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace wren {

SheetFit::SheetFit(QWidget& sheet) : QObject(&sheet), m_sheet(sheet)
{
    sheet.installEventFilter(this);
}

void SheetFit::install(QWidget& sheet)
{
    new SheetFit(sheet);
}

int SheetFit::fittingHeight(const QWidget& sheet)
{
    const int hinted = sheet.hasHeightForWidth() ? sheet.heightForWidth(sheet.width()) : sheet.sizeHint().height();
    return std::max(hinted, sheet.minimumSizeHint().height());
}

bool SheetFit::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the layout hears the request: settle it first, so the hint read is the new one.
    if (watched == &m_sheet && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        if (QLayout* layout = m_sheet.layout())
            layout->activate();
        // Not moved at its showing: a dialog places itself over its parent only after this filter has run, and
        // only while nothing has placed it yet, so a move here left it in the screen's corner.
        fit(event->type() == QEvent::LayoutRequest && m_sheet.isVisible());
    }
    return false;
}

void SheetFit::fit(bool keepOnScreen)
{
    // On a screen too short for the content (a laptop at 150 %), as tall as the screen's free area allows: the
    // sheet's scrolling body gives way, and its buttons stay on the screen.
    const int height = std::min(fittingHeight(m_sheet), WindowFrame::room(m_sheet).height());
    if (height != m_sheet.height())
        m_sheet.resize(m_sheet.width(), height);
    // Grown past the screen's bottom (a date row shown): it moves up, its title bar kept on the screen.
    if (keepOnScreen)
        WindowFrame::keepInside(m_sheet);
}

} // namespace wren
