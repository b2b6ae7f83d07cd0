#include "App/LaunchWarmUp.h"

#include "Features/Home/HomeText.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/Page.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

namespace wren {

LaunchWarmUp::LaunchWarmUp(Instant now, const Calendar& calendar)
{
    // The font list takes longer than the rest together and is needed first at the window's first layout, after
    // the rest: it has a thread of its own.
    m_threads.setMaxThreadCount(2);
    // The threads end with their work rather than idling into the app's quiet hours.
    m_threads.setExpiryTimeout(0);
    m_threads.start([] { QFontDatabase::families(); });
    m_threads.start([now, calendar] {
        // In the order the window needs them. The symbol drawings, ICU's locale data and the image format plugins,
        // like the font database, are shared by every thread and guarded by their own locks.
        QStringList sidebar;
        for (const Page page : Pages::all())
            sidebar.append(Pages::systemImage(page));
        SymbolIcon::prepare(sidebar);
        // The menu bar's extension button loads the style's PNG icons, and the first image read loads every
        // image format plugin: a few milliseconds the window would otherwise wait for.
        QBuffer png;
        png.open(QIODevice::ReadWrite);
        QImage(1, 1, QImage::Format_ARGB32).save(&png, "PNG");
        png.seek(0);
        QImageReader(&png).format();
        HomeText::dateLine(now, calendar);
        // The home cards' headers and rows.
        SymbolIcon::prepare({QStringLiteral("calendar"), QStringLiteral("checklist"), QStringLiteral("hourglass"),
                             QStringLiteral("leaf"), QStringLiteral("checkmark.seal"), QStringLiteral("graduationcap"),
                             QStringLiteral("circle"), QStringLiteral("mappin")});
    });
}

LaunchWarmUp::~LaunchWarmUp()
{
    wait();
}

void LaunchWarmUp::wait()
{
    m_threads.waitForDone();
}

} // namespace wren
