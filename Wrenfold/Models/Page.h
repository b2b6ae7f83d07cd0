#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace wren {

/// The sidebar pages, in sidebar order.
enum class Page { Home, Tasks, Calendar, Focus, Habits, Courses };

namespace Pages {

/// Every page in sidebar order.
QList<Page> all();
/// "home", "tasks", ...: a page's identity.
QString rawValue(Page page);
std::optional<Page> fromRawValue(const QString& raw);
/// "Home", "Tasks", "Calendar", "Focus", "Habits", "Courses".
QString title(Page page);
/// The symbol name ("house", "checklist", "calendar", "leaf", "checkmark.seal", "books.vertical").
QString systemImage(Page page);

} // namespace Pages

} // namespace wren
