/*
 * Builds every settings page once, in the constructor, and hands each to `addScrollingTab`, which
 * wraps it in a scroll area and adds it as a tab. `tabContent` and `fittingSize` later walk the
 * tabs and cast each one's widget to `QScrollArea` without a check. They rely on no tab being
 * added by another route. The pages get the models and services by reference or pointer, so the
 * view itself keeps none of them.
 */
#include "Features/Settings/SettingsView.h"

#include "Features/Settings/AllowedAppsSettings.h"
#include "Features/Settings/DataSettings.h"
#include "Features/Settings/FocusSettings.h"
#include "Features/Settings/GeneralSettings.h"
#include "Features/Settings/SettingsServices.h"
#include "Features/Settings/ShellExtensionRow.h"
#include "Features/Settings/SiteSettings.h"
#include "Features/Settings/SoundSettings.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/AppModel.h"
#include "Models/DataModel.h"
#include "Models/FocusModel.h"
#include "Platform/DesktopAppIndex.h"
#include "Platform/InstalledApplications.h"
#include "Platform/DesktopSession.h"

#include <QProcessEnvironment>

#include <QScrollArea>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

namespace wren {

// `loginItem` is dereferenced on every run, `soundPreview`, `notifications` and `music` when there
// is a focus model, and `fileRevealer` when there is a data model too. These must be set by then;
// only the chooser and the running apps are passed on as pointers that may be null.
SettingsView::SettingsView(AppModel& model, const SettingsServices& services, QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("settingsView"));
    setAccessibleName(tr("Settings"));
    setDocumentMode(true);
    const std::optional<SettingsDesktop>& desktop = services.desktop;
    BindCommandHelp* bindHelp = nullptr;
    // Without a given desktop `bindHelp` stays null and is passed on as null. `gnomeShortcuts` is
    // tested before the call because calling an empty `std::function` throws.
    if (desktop)
        bindHelp = new BindCommandHelp(BindCommandHelp::standardCommand(), nullptr, desktop->desktop,
                                       desktop->gnomeShortcuts ? desktop->gnomeShortcuts() : nullptr);
    addScrollingTab(new GeneralSettings(model, *services.loginItem,
                                        desktop ? desktop->kind == DesktopSession::Kind::x11 : DesktopSession::isX11(),
                                        bindHelp),
                    QStringLiteral("gearshape"), tr("General"));
    if (FocusModel* focus = model.focus()) {
        addScrollingTab(new FocusSettings(focus->controller(), model.environment().defaults, *services.soundPreview,
                                          *services.notifications),
                        QStringLiteral("leaf"), tr("Focus"));
        auto* allowed = new AllowedAppsSettings(focus->controller(),
                                                InstalledApplications(InstalledApplications::standardDataFolders(
                                                                          QProcessEnvironment::systemEnvironment()))
                                                    .applicationFolders(),
                                                services.applicationChooser, services.runningApps);
        // GNOME on Wayland tells no program which app is in front; our extension does.
        if (desktop ? desktop->kind == DesktopSession::Kind::wayland && desktop->desktop == DesktopSession::Desktop::gnome
                    : ShellExtensionRow::wanted(DesktopSession::kind(), qEnvironmentVariable("XDG_CURRENT_DESKTOP")))
            allowed->offerShellExtension(desktop && desktop->shellExtension
                                             ? desktop->shellExtension
                                             : DesktopWindows::shared(DesktopWindows::Service::gnomeShellExtension));
        addScrollingTab(allowed, QStringLiteral("checkmark.app"), tr("Allowed Apps"));
        addScrollingTab(new SiteSettings(focus->controller()), QStringLiteral("globe"), tr("Websites"));
        addScrollingTab(new SoundSettings(*services.music), QStringLiteral("speaker.wave.2"), tr("Sound"));
    }
    if (DataModel* data = model.data(); data && model.focus()) {
        // The data model exists exactly when the focus model does.
        addScrollingTab(new DataSettings(*data, model.focus()->controller(), *services.fileRevealer,
                                         model.environment()),
                        QStringLiteral("externaldrive"), tr("Data"));
    }
}

// `title` is compared with the text on the tab, which went through `tr`, so callers must pass the
// translated title. The first match wins.
QWidget* SettingsView::tabContent(const QString& title) const
{
    for (int index = 0; index < count(); ++index) {
        if (tabText(index) == title)
            return static_cast<QScrollArea*>(widget(index))->widget();
    }
    return nullptr;
}

// The width must be settled before the height, because wrapped text needs more lines in a narrower
// page. With `minimumWidth` 600, a frame of 1 and a tab bar 30 high, `chrome` is 2 by 32 and the
// search starts from 598; a page that needs 640 raises it to 640, each page is then asked for its
// height at 640, and the result is 642 wide.
QSize SettingsView::fittingSize(int minimumWidth) const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QSize chrome(2 * frame, tabBar()->sizeHint().height() + 2 * frame);
    // Every tab's title in view, with no scroll arrows.
    int width = std::max(minimumWidth - chrome.width(), tabBar()->sizeHint().width());
    for (int index = 0; index < count(); ++index) {
        if (const QWidget* content = static_cast<QScrollArea*>(widget(index))->widget())
            width = std::max(width, content->minimumSizeHint().width());
    }
    int height = 0;
    for (int index = 0; index < count(); ++index) {
        const QWidget* content = static_cast<QScrollArea*>(widget(index))->widget();
        if (!content)
            continue;
        // Wrapped notes grow taller as the font grows: asked for this width, not for their one-line hint.
        const int wanted = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
        // The minimum hint counts too, since a page's preferred height can be smaller than the
        // least its layout accepts.
        height = std::max({height, wanted, content->minimumSizeHint().height()});
    }
    return QSize(width, height) + chrome;
}

void SettingsView::addScrollingTab(QWidget* content, const QString& symbol, const QString& title)
{
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width. With the horizontal bar off, a page wider than the
    // viewport would be cut with no way to scroll to the rest, which is why `fittingSize` takes in
    // the widest minimum.
    scroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab reaches the controls inside, and the page scrolls to each.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of `content`, so pages are created without a parent and are
    // deleted with the view.
    scroll->setWidget(content);
    addTab(scroll, SymbolIcon::icon(symbol), title);
}

} // namespace wren
