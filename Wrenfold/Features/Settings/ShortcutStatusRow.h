#pragma once

#include <QWidget>

class QLabel;

namespace wren {

class AppModel;
class SymbolNote;

/// Under the shortcut picker: an orange warning while the hot key does not work, a note that the tray still
/// captures while it is off, else nothing (the row hides). Follows the model's shortcut and its result.
class ShortcutStatusRow final : public QWidget
{
    Q_OBJECT

public:
    enum class Shows { nothing, warning, offNote };

    /// `isX11` picks the warning's wording (see `ShortcutWarning`).
    ShortcutStatusRow(AppModel& model, bool isX11, QWidget* parent = nullptr);

    Shows shows() const { return m_shows; }
    /// The text shown; empty while the row shows nothing.
    QString text() const;

private:
    void refresh();

    AppModel& m_model;
    bool m_isX11;
    Shows m_shows = Shows::nothing;
    SymbolNote* m_warning;
    QLabel* m_offNote;
};

} // namespace wren
