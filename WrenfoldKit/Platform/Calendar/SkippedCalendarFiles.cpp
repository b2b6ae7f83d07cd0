/*
 * Keeps a bounded list of file paths, each with a size and modification value, and mirrors it to
 * the user defaults. The constructor loads the list; lookups then read memory alone, while
 * remembering a file rewrites the stored list whole. One mutex guards the entries and the defaults
 * pointer until `detach` cuts that link.
 */
#include "Platform/Calendar/SkippedCalendarFiles.h"

#include "WrenCore/UserDefaults.h"

#include <QVariantList>
#include <algorithm>
#include <QVariantMap>

namespace wren {

const QString SkippedCalendarFiles::key = QStringLiteral("calendars.skippedFiles");

namespace {

const QString skippedPathKey = QStringLiteral("path");
const QString skippedSizeKey = QStringLiteral("size");
const QString skippedModifiedKey = QStringLiteral("modified");

} // namespace

SkippedCalendarFiles::SkippedCalendarFiles(UserDefaults& defaults) : m_defaults(&defaults)
{
    for (const QVariant& item : defaults.array(key).value_or(QVariantList())) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = item.toMap();
        const QVariant path = entry.value(skippedPathKey);
        const QVariant size = entry.value(skippedSizeKey);
        const QVariant modified = entry.value(skippedModifiedKey);
        // The types must match exactly: a size held as a plain int is not converted, it drops that
        // entry alone.
        if (path.typeId() != QMetaType::QString || size.typeId() != QMetaType::LongLong ||
            modified.typeId() != QMetaType::LongLong)
            continue;
        m_entries.append(Entry{path.toString(), Version{size.toLongLong(), modified.toLongLong()}});
    }
    while (m_entries.size() > maximumCount)
        m_entries.removeFirst();
}

bool SkippedCalendarFiles::contains(const QString& path, Version version) const
{
    const std::lock_guard lock(m_mutex);
    // The version must match too, so a file whose size or modification value changed is no longer
    // found.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return entry.path == path && entry.version == version; });
}

void SkippedCalendarFiles::remember(const QString& path, Version version)
{
    const std::lock_guard lock(m_mutex);
    // Leaves one entry per path and moves a repeated one to the newest end: a, b, c becomes b, c,
    // a, and b is the next to be dropped.
    m_entries.removeIf([&path](const Entry& entry) { return entry.path == path; });
    m_entries.append(Entry{path, version});
    while (m_entries.size() > maximumCount)
        m_entries.removeFirst();
    store();
}

void SkippedCalendarFiles::detach()
{
    // Waits for a `store` in progress; later calls to `remember` change memory only.
    const std::lock_guard lock(m_mutex);
    m_defaults = nullptr;
}

// Takes no lock itself: the caller must hold `m_mutex`.
void SkippedCalendarFiles::store()
{
    if (!m_defaults)
        return;
    QVariantList list;
    for (const Entry& entry : m_entries) {
        list.append(QVariantMap{{skippedPathKey, entry.path},
                                {skippedSizeKey, entry.version.size},
                                {skippedModifiedKey, entry.version.modified}});
    }
    m_defaults->set(key, list);
}

} // namespace wren
