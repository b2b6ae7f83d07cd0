#pragma once

#include <QString>

namespace wren {

/// A title as a menu or a button shows it: every "&" stays an ampersand instead of marking a mnemonic. Menus
/// show plain text, so this is the only escaping names from the user need there.
QString menuText(const QString& title);

} // namespace wren
