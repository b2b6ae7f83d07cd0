#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace wren {

/// Lets the student pick a folder in Qt's own file dialog (folders only). Tests swap in a recording fake.
class FolderChooser
{
public:
    struct Request
    {
        QString startFolder;
        QString title;
        QString acceptLabel;
        std::optional<QString> message; // shown above the folder view
        bool operator==(const Request&) const = default;
    };

    /// The dialog is modal over `parent` (may be null).
    explicit FolderChooser(QWidget* parent = nullptr) : m_parent(parent) {}
    virtual ~FolderChooser() = default;

    /// The chosen folder as an absolute path, or nothing when the student cancels.
    virtual std::optional<QString> chooseFolder(const Request& request);

private:
    QPointer<QWidget> m_parent;
};

} // namespace wren
