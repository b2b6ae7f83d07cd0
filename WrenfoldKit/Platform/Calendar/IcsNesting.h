#pragma once

#include <QByteArrayView>

/// How deep the components of iCalendar text nest, counted before libical sees it: libical builds and frees
/// its tree recursively, so a file of a few megabytes nested hundreds of thousands of levels deep overflows the
/// reader's stack. Real calendars nest three or four levels (VCALENDAR, VEVENT, VALARM).
namespace wren::IcsNesting {

inline constexpr int maximumDepth = 64;

/// Whether no component of `text` lies deeper than `maximumDepth`. Lines are unfolded as libical unfolds them;
/// anything that might open a component counts as opening one, and only an END naming the innermost open
/// component closes it, so the count never falls below libical's.
bool withinLimit(QByteArrayView text);

} // namespace wren::IcsNesting
