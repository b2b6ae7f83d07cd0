#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace wren {

/// Shows a file or folder selected in the desktop's file manager. Used on the main thread only.
class FileRevealer
{
public:
    /// Nothing on success, else the sentence to show the student.
    using Done = std::function<void(const std::optional<QString>& problem)>;

    struct Options
    {
        /// Ask a file manager on the session bus first (`org.freedesktop.FileManager1`).
        bool askFileManager = true;
        /// The program that opens a folder with the desktop's default file manager.
        QString opener = QStringLiteral("xdg-open");
        /// How long the opener may take to fail; one still running then has become the file manager, or
        /// started it, and counts as success. Generous: the opener is a long script that takes seconds on a
        /// busy machine, and a late success shows nothing anyway.
        std::chrono::milliseconds settle{15000};
    };

    FileRevealer();
    explicit FileRevealer(Options options);
    virtual ~FileRevealer() = default;

    /// Asks the file manager over D-Bus to select `path`; without one, opens the folder that holds it with the
    /// opener. Never blocks. `done`, when set, runs later on the main thread unless `context` is gone by then:
    /// with nothing on success, else "Couldn't open the folder." and the opener's first line of output.
    virtual void reveal(const QString& path, QObject* context, Done done);

    /// The sentence for an opener's result; nothing when it opened the folder or is still opening it.
    static std::optional<QString> openerProblem(const QString& opener, int status, const QString& output,
                                                const QString& error);

private:
    void open(const QString& folder, QObject* context, Done done) const;

    Options m_options;
};

} // namespace wren
