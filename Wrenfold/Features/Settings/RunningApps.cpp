/*
 * Turns a list of open windows into the sorted rows of a menu: one pass picks and names the apps,
 * then one sort orders them, with no state kept between calls.
 */
#include "Features/Settings/RunningApps.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace wren::RunningApps {

QList<Entry> entries(const QList<WindowFacts>& windows,
                     const std::function<std::optional<QString>(const WindowFacts&)>& resolve,
                     const AllowedApps& allowed, const DesktopAppIndex& index, const QLocale& locale)
{
    QList<Entry> result;
    QSet<QString> seen;
    for (const WindowFacts& window : windows) {
        const std::optional<QString> id = resolve(window);
        // Only ids that pass every test enter `seen`, so it holds exactly the ids in `result`.
        if (!id || id->isEmpty() || seen.contains(*id) || allowed.isAllowed(*id))
            continue;
        seen.insert(*id);
        const DesktopAppIndex::App* app = index.app(*id);
        QString name = app ? app->localizedName(locale) : QString();
        // Covers an id the index doesn't know and a name made only of spaces. Trimming is just for
        // the test: a real name keeps its outer spaces.
        if (name.trimmed().isEmpty())
            name = *id;
        result << Entry{*id, name};
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(result.begin(), result.end(),
                     [&collator](const Entry& a, const Entry& b) { return collator.compare(a.name, b.name) < 0; });
    return result;
}

} // namespace wren::RunningApps
