#pragma once

#include <QLibrary>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

namespace wren {

class AudioBackend;

/// The audio module: the sound server's client and what it pulls in live in a library of their own, opened the
/// first time a sound is needed, so that the dynamic linker does not load them at every launch. Looked for in
/// `directories`, in order; opened at most once per object. When it cannot be opened, one warning says why and the
/// callers take their null back-ends.
class AudioModule final : public QObject
{
    Q_OBJECT

public:
    /// The module's file name ("libwrenfold-audio.so").
    static QString fileName();

    explicit AudioModule(QStringList directories, QObject* parent = nullptr);
    /// Waits for a load still running on its own thread; the module itself stays loaded.
    ~AudioModule() override;

    /// The process's module, looked for in `standardDirectories()`. Made on first use and never destroyed:
    /// objects from the module may live until the process exits.
    static AudioModule& shared();
    /// Beside the executable or in an install's private folder first (InstallLayout), then the folder the build
    /// puts it in, which every program of the build (the app, the tools, the benchmarks, the tests) runs from a
    /// folder of its own and finds the module through, the way the build's own run paths find its libraries.
    static QStringList standardDirectories();

    /// The module's makers, loading it first if needed (any thread; a second caller waits for the first); null
    /// when it cannot be loaded.
    AudioBackend* backend();
    /// Starts loading on a thread of its own; `loaded()` follows on this object's thread. Does nothing once a
    /// load has started or finished.
    void loadInBackground();
    bool isLoaded() const { return m_backend.load() != nullptr; }

Q_SIGNALS:
    /// The module was loaded, by whichever caller; sent once, on this object's thread.
    void loaded();

private:
    void load();

    const QStringList m_directories;
    std::once_flag m_once;
    std::atomic<AudioBackend*> m_backend{nullptr};
    QLibrary m_library;
    std::mutex m_loaderMutex;
    std::thread m_loader;
};

} // namespace wren
