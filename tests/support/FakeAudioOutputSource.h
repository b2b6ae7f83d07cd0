#pragma once

#include "Platform/AudioOutputSource.h"

namespace wren::test {

/// A default output the test names and switches.
class FakeAudioOutputSource final : public AudioOutputSource
{
public:
    QString defaultOutputId() const override { return id; }
    QString defaultOutputDescription() const override { return description; }
    std::optional<OutputPort> defaultOutputPort() const override { return port; }

    void switchTo(const QString& newId, const QString& newDescription = {})
    {
        id = newId;
        description = newDescription;
        Q_EMIT changed();
    }

    /// A new port on the same output, as a jack's plug or unplug reports it.
    void switchPort(const std::optional<OutputPort>& newPort)
    {
        port = newPort;
        Q_EMIT changed();
    }

    QString id;
    QString description;
    std::optional<OutputPort> port;
};

} // namespace wren::test
