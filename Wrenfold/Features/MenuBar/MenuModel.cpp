/*
 * Builds menu entries as plain values: each factory starts from a default `Entry`, an enabled
 * Action, and sets only what its kind needs. A symbol, a shortcut or the destructive mark has to
 * be set on the returned entry.
 */
#include "Features/MenuBar/MenuModel.h"

#include <utility>

namespace wren {

MenuModel::Entry MenuModel::Entry::item(QString title, std::function<void()> action)
{
    Entry entry;
    entry.title = std::move(title);
    entry.action = std::move(action);
    return entry;
}

MenuModel::Entry MenuModel::Entry::text(QString title)
{
    Entry entry;
    entry.kind = Kind::Text;
    entry.title = std::move(title);
    // `enabled` defaults to true whatever the kind, so a text line has to switch it off itself.
    entry.enabled = false;
    return entry;
}

MenuModel::Entry MenuModel::Entry::section(QString title, QList<Entry> children)
{
    Entry entry;
    entry.kind = Kind::Section;
    entry.title = std::move(title);
    entry.children = std::move(children);
    return entry;
}

MenuModel::Entry MenuModel::Entry::submenu(QString title, QList<Entry> children)
{
    Entry entry;
    entry.kind = Kind::Submenu;
    entry.title = std::move(title);
    entry.children = std::move(children);
    return entry;
}

MenuModel::Entry MenuModel::Entry::separator()
{
    Entry entry;
    entry.kind = Kind::Separator;
    return entry;
}

} // namespace wren
