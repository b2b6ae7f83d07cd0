#pragma once

#include "Platform/AudioBackend.h"

#include <memory>

class QMediaDevices;

namespace wren {

/// The default output from `QMediaDevices`; `changed` on each change of the output list.
class QtAudioOutputSource final : public AudioBackend::Outputs
{
public:
    explicit QtAudioOutputSource(std::function<void()> changed);
    ~QtAudioOutputSource() override;

    QString defaultOutputId() const override;
    QString defaultOutputDescription() const override;
    std::optional<OutputPort> defaultOutputPort() const override { return std::nullopt; }

private:
    std::unique_ptr<QMediaDevices> m_devices;
};

} // namespace wren
