#pragma once

namespace wren {

class LibraryModel;
class UndoBanner;

/// Shows the library's undo offer on `banner`, now and whenever it changes, and sends the banner's undo to the
/// library, for as long as both exist.
void connectUndoBanner(UndoBanner& banner, LibraryModel& library);

} // namespace wren
