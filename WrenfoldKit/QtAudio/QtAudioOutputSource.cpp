/*
 * Answers from Qt's device list, asking afresh on each call, so there is no stored state to go
 * stale.
 */
#include "QtAudio/QtAudioOutputSource.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace wren {

QtAudioOutputSource::QtAudioOutputSource(std::function<void()> changed) : m_devices(std::make_unique<QMediaDevices>())
{
    // The connection belongs to `m_devices`, so `changed` is not called once this object is gone.
    QObject::connect(m_devices.get(), &QMediaDevices::audioOutputsChanged, m_devices.get(),
                     [changed = std::move(changed)] { changed(); });
}

QtAudioOutputSource::~QtAudioOutputSource() = default;

QString QtAudioOutputSource::defaultOutputId() const
{
    return QString::fromUtf8(QMediaDevices::defaultAudioOutput().id());
}

QString QtAudioOutputSource::defaultOutputDescription() const
{
    return QMediaDevices::defaultAudioOutput().description();
}

} // namespace wren
