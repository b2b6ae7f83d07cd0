#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace wren {

/// Lets the student pick application entries ("*.desktop", several at once) in Qt's own file dialog, with the
/// XDG applications folders (Flatpak's too) in its sidebar. Tests swap in a recording fake.
class ApplicationChooser
{
public:
    /// `folders`: the applications folders, highest priority first; the dialog opens in the first one of
    /// `$XDG_DATA_DIRS` that holds entries. The dialog is modal over `parent` (may be null).
    explicit ApplicationChooser(QStringList folders, QWidget* parent = nullptr)
        : m_folders(std::move(folders)), m_parent(parent)
    {
    }
    virtual ~ApplicationChooser() = default;

    /// The chosen files as absolute paths in the dialog's order; empty when the student cancels.
    virtual QStringList chooseApplications();

    const QStringList& folders() const { return m_folders; }

private:
    QStringList m_folders;
    QPointer<QWidget> m_parent;
};

} // namespace wren
