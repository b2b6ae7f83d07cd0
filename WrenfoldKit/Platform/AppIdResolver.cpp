#include "Platform/AppIdResolver.h"

#include "WrenCore/Focus/AllowedApps.h"

#include <QFileInfo>

namespace wren::AppIdResolver {

namespace {

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QString programName(const QString& path)
{
    return QFileInfo(path).fileName();
}

const DesktopAppIndex::App* byExecutable(const DesktopAppIndex& index, const QString& executable)
{
    const QString name = programName(executable);
    if (name.isEmpty())
        return nullptr;
    // A program may have several entries (a player's entries for discs, kept out of menus): its own entry, named
    // after it, is the one a student chooses and allows, then one the menus show, then the first.
    const DesktopAppIndex::App* first = nullptr;
    const DesktopAppIndex::App* shown = nullptr;
    for (const DesktopAppIndex::App& app : index.apps()) {
        if (!(app.exec && programName(app.exec->first()) == name) && !(app.tryExec && programName(*app.tryExec) == name))
            continue;
        if (app.id == name)
            return &app;
        if (!first)
            first = &app;
        if (!shown && app.isApplication() && !app.noDisplay)
            shown = &app;
    }
    return shown ? shown : first;
}

const DesktopAppIndex::App* byStartupWMClass(const DesktopAppIndex& index, const QString& className,
                                             Qt::CaseSensitivity sensitivity)
{
    for (const DesktopAppIndex::App& app : index.apps()) {
        if (app.startupWMClass && app.startupWMClass->compare(className, sensitivity) == 0)
            return &app;
    }
    return nullptr;
}

} // namespace

std::optional<QString> resolve(const WindowFacts& facts, const DesktopAppIndex& index, const ProcessInfo& processInfo,
                               bool* indexMissed)
{
    if (indexMissed)
        *indexMissed = false;
    if (facts.pid && *facts.pid > 0 && *facts.pid == processInfo.ownPid())
        return QString(AllowedApps::wrenfoldBundleID);
    if (hasText(facts.appId)) {
        if (std::optional<QString> id = fromAppId(*facts.appId, index, indexMissed))
            return id;
    }
    if (hasText(facts.gtkApplicationId))
        return facts.gtkApplicationId;

    bool askedIndex = false;
    // A window whose class names an entry's StartupWMClass exactly says itself which entry it is, more surely than
    // its program: a script's program is its interpreter, which may have an entry of its own.
    for (const std::optional<QString>& name : {facts.wmClassName, facts.wmClassInstance}) {
        if (!hasText(name))
            continue;
        askedIndex = true;
        if (const DesktopAppIndex::App* app = byStartupWMClass(index, *name, Qt::CaseSensitive))
            return app->id;
    }
    if (facts.pid && *facts.pid > 0) {
        if (std::optional<QString> flatpak = processInfo.flatpakAppID(*facts.pid); hasText(flatpak))
            return flatpak;
        if (const std::optional<QString> executable = processInfo.executablePath(*facts.pid); hasText(executable)) {
            askedIndex = true;
            if (const DesktopAppIndex::App* app = byExecutable(index, *executable))
                return app->id;
        }
    }

    if (hasText(facts.wmClassName)) {
        askedIndex = true;
        for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            if (const DesktopAppIndex::App* app = byStartupWMClass(index, *facts.wmClassName, sensitivity))
                return app->id;
        }
    }
    for (const std::optional<QString>& name : {facts.wmClassName, facts.wmClassInstance}) {
        if (!hasText(name))
            continue;
        askedIndex = true;
        if (const DesktopAppIndex::App* app = index.app(name->toLower()))
            return app->id;
    }

    if (indexMissed)
        *indexMissed = askedIndex;
    if (hasText(facts.wmClassInstance))
        return facts.wmClassInstance;
    return std::nullopt;
}

std::optional<QString> fromAppId(const QString& appId, const DesktopAppIndex& index, bool* indexMissed)
{
    if (indexMissed)
        *indexMissed = false;
    QString id = appId.trimmed();
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    if (id.isEmpty())
        return std::nullopt;
    // Our own window: under XWayland the compositor names it by its X11 class, which is no desktop id.
    if (id == AllowedApps::wrenfoldBundleID || id.compare(QLatin1String("wrenfold"), Qt::CaseInsensitive) == 0)
        return QString(AllowedApps::wrenfoldBundleID);
    if (const DesktopAppIndex::App* app = index.app(id))
        return app->id;
    for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        if (const DesktopAppIndex::App* app = byStartupWMClass(index, id, sensitivity))
            return app->id;
    }
    if (const DesktopAppIndex::App* app = index.app(id.toLower()))
        return app->id;
    if (indexMissed)
        *indexMissed = true;
    return id;
}

} // namespace wren::AppIdResolver
