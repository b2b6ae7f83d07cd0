#include "Platform/AudioModule.h"

#include "Platform/AudioBackend.h"
#include "Platform/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

// Set by the build for this file only: the module's file name and the folder the build puts it in.
#ifndef WREN_AUDIO_MODULE_FILE
#define WREN_AUDIO_MODULE_FILE "libwrenfold-audio.so"
#endif
#ifndef WREN_AUDIO_MODULE_DIR
#define WREN_AUDIO_MODULE_DIR ""
#endif

Q_LOGGING_CATEGORY(audioModuleLog, "app.wrenfold.audio", QtWarningMsg)

namespace wren {

QString AudioModule::fileName()
{
    return QStringLiteral(WREN_AUDIO_MODULE_FILE);
}

AudioModule::AudioModule(QStringList directories, QObject* parent)
    : QObject(parent), m_directories(std::move(directories))
{
}

AudioModule::~AudioModule()
{
    const std::lock_guard lock(m_loaderMutex);
    if (m_loader.joinable())
        m_loader.join();
}

AudioModule& AudioModule::shared()
{
    static AudioModule* const module = [] {
        auto* made = new AudioModule(standardDirectories());
        // `loaded()` is delivered on the main thread, whoever asks first.
        if (QCoreApplication* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *module;
}

QStringList AudioModule::standardDirectories()
{
    QStringList directories;
    if (QCoreApplication::instance())
        directories.append(InstallLayout::helperFolders(InstallLayout::executableFolder()));
    const QString build = QStringLiteral(WREN_AUDIO_MODULE_DIR);
    if (!build.isEmpty() && !directories.contains(build))
        directories.append(build);
    return directories;
}

AudioBackend* AudioModule::backend()
{
    std::call_once(m_once, [this] { load(); });
    return m_backend.load();
}

void AudioModule::loadInBackground()
{
    const std::lock_guard lock(m_loaderMutex);
    if (m_loader.joinable() || isLoaded())
        return;
    m_loader = std::thread([this] { backend(); });
}

void AudioModule::load()
{
    QStringList problems;
    for (const QString& directory : m_directories) {
        const QString path = QDir(directory).filePath(fileName());
        if (!QFileInfo::exists(path)) {
            problems.append(path + QStringLiteral(": no such file"));
            continue;
        }
        m_library.setFileName(path);
        if (!m_library.load()) {
            problems.append(m_library.errorString());
            continue;
        }
        const auto entry = reinterpret_cast<AudioBackend::EntryPoint>(m_library.resolve(AudioBackend::entryPointName));
        if (!entry) {
            problems.append(path + QStringLiteral(": no ") + QLatin1String(AudioBackend::entryPointName));
            // Not our module: nothing of it is in use, so it can go.
            m_library.unload();
            continue;
        }
        AudioBackend* backend = entry();
        if (!backend) {
            problems.append(path + QStringLiteral(": no audio back end"));
            continue;
        }
        m_backend.store(backend);
        QMetaObject::invokeMethod(this, [this] { Q_EMIT loaded(); }, Qt::QueuedConnection);
        return;
    }
    if (problems.isEmpty())
        problems.append(QStringLiteral("no folder to look in"));
    qCWarning(audioModuleLog, "Sound is off: the audio module could not be loaded (%s)",
              qUtf8Printable(problems.join(QStringLiteral("; "))));
}

} // namespace wren
