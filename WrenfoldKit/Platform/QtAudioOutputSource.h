#pragma once

#include "Platform/AudioOutputSource.h"

class QMediaDevices;

namespace wren {

/// The default output from `QMediaDevices`; `changed()` on each change of the output list.
class QtAudioOutputSource final : public AudioOutputSource
{
    Q_OBJECT

public:
    explicit QtAudioOutputSource(QObject* parent = nullptr);

    QString defaultOutputId() const override;
    QString defaultOutputDescription() const override;

private:
    QMediaDevices* m_devices = nullptr;
};

} // namespace wren
