#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

namespace wren {

/// A menu as plain data: what the tray's menu shows, built by `MenuBarContent` and turned into a `QMenu` by
/// `MenuBarItem`. Titles are the plain texts to show; the conversion protects them from mnemonics.
struct MenuModel
{
    struct Entry
    {
        enum class Kind {
            /// A clickable item.
            Action,
            /// A disabled line of text.
            Text,
            /// A titled group of `children`.
            Section,
            /// A menu inside the menu, holding `children`.
            Submenu,
            Separator,
        };

        Kind kind = Kind::Action;
        QString title;
        /// A symbol name for `SymbolIcon`; empty for none.
        QString symbol;
        bool enabled = true;
        /// Marks an action that destroys something (the tree).
        bool destructive = false;
        QKeySequence shortcut;
        std::function<void()> action;
        QList<Entry> children;

        static Entry item(QString title, std::function<void()> action);
        static Entry text(QString title);
        static Entry section(QString title, QList<Entry> children);
        static Entry submenu(QString title, QList<Entry> children);
        static Entry separator();
    };

    QList<Entry> entries;
};

} // namespace wren
