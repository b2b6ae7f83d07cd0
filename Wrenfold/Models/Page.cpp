/*
 * Keeps the pages' identities, titles and symbols in one constant table, which the functions below
 * scan from the top.
 */
#include "Models/Page.h"

namespace wren::Pages {

namespace {

struct PageInfo
{
    Page page;
    const char* raw;
    const char* title;
    const char* symbol;
};

// Row order is the order `all()` returns, so it has to match the sidebar.
constexpr PageInfo pageTable[] = {
    {Page::Home, "home", "Home", "house"},
    {Page::Tasks, "tasks", "Tasks", "checklist"},
    {Page::Calendar, "calendar", "Calendar", "calendar"},
    {Page::Focus, "focus", "Focus", "leaf"},
    {Page::Habits, "habits", "Habits", "checkmark.seal"},
    {Page::Courses, "courses", "Courses", "books.vertical"},
};

const PageInfo& info(Page page)
{
    for (const PageInfo& entry : pageTable) {
        if (entry.page == page)
            return entry;
    }
    // A page with no row reads as Home, so a new enum value needs its own row.
    return pageTable[0];
}

} // namespace

QList<Page> all()
{
    QList<Page> pages;
    for (const PageInfo& entry : pageTable)
        pages.append(entry.page);
    return pages;
}

QString rawValue(Page page)
{
    return QString::fromLatin1(info(page).raw);
}

std::optional<Page> fromRawValue(const QString& raw)
{
    for (const PageInfo& entry : pageTable) {
        // The match is exact and case-sensitive: "tasks" gives Tasks, "Tasks" gives nullopt.
        if (raw == QLatin1String(entry.raw))
            return entry.page;
    }
    return std::nullopt;
}

QString title(Page page)
{
    return QString::fromLatin1(info(page).title);
}

QString systemImage(Page page)
{
    return QString::fromLatin1(info(page).symbol);
}

} // namespace wren::Pages
