#pragma once

#include <QWidget>

class QLabel;

namespace wren {

class AppModel;
class BindCommandHelp;
class SymbolNote;

/// Under the shortcut picker: an orange warning while another program holds the keys (an X11 grab refused, a
/// shortcuts service that answered with no keys, GNOME's own keybindings); where no shortcuts service took them, how to bind the capture
/// command to a key instead, with "Copy Command"; which keys the desktop bound when it says; a note that the tray
/// still captures while it is off; else nothing (the row hides). Follows the model's shortcut and its result.
class ShortcutStatusRow final : public QWidget
{
    Q_OBJECT

public:
    enum class Shows { nothing, warning, bindCommand, boundNote, offNote };

    /// `isX11`: every refusal is another program's grab (see `ShortcutWarning`). `bindHelp` (adopted): the help for
    /// binding the command by hand; null for one over this session's desktop.
    ShortcutStatusRow(AppModel& model, bool isX11, BindCommandHelp* bindHelp = nullptr, QWidget* parent = nullptr);

    Shows shows() const { return m_shows; }
    /// The text shown; empty while the row shows nothing.
    QString text() const;
    BindCommandHelp* bindHelp() const { return m_bindHelp; }

private:
    void refresh();

    AppModel& m_model;
    bool m_isX11;
    Shows m_shows = Shows::nothing;
    SymbolNote* m_warning;
    BindCommandHelp* m_bindHelp;
    QLabel* m_boundNote;
    QLabel* m_offNote;
};

} // namespace wren
