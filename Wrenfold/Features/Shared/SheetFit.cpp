#include "Features/Shared/SheetFit.h"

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
        fit();
    }
    return false;
}

void SheetFit::fit()
{
    const int height = fittingHeight(m_sheet);
    if (height != m_sheet.height())
        m_sheet.resize(m_sheet.width(), height);
}

} // namespace wren
