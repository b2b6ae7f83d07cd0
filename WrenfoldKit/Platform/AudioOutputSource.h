#pragma once

#include "Platform/OutputPort.h"

#include <QObject>
#include <QString>

#include <optional>

namespace wren {

/// The system's default audio output as the sound server names it. Lives on the main thread.
class AudioOutputSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The default output's id ("alsa_output.usb-…"); empty when there is none.
    virtual QString defaultOutputId() const = 0;
    /// Its human-readable description ("Built-in Audio Analog Stereo").
    virtual QString defaultOutputDescription() const = 0;
    /// Its active port and device kind, where the sound server tells them; absent otherwise.
    virtual std::optional<OutputPort> defaultOutputPort() const { return std::nullopt; }

Q_SIGNALS:
    /// The list of outputs, the default output or its port changed.
    void changed();
};

} // namespace wren
