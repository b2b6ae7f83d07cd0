#pragma once

class QAbstractItemView;

namespace wren {

/// Shows `view`, a list drawn by `BlockedSiteDelegate`, to screen readers as one item per domain, each holding its
/// drawn remove button as a button named "Stop blocking <domain>" that a reader can press. Call before the view is
/// first shown to the reader (right after creating it): the reader keeps the first interface it gets.
void exposeBlockedSiteButtons(QAbstractItemView& view);

} // namespace wren
