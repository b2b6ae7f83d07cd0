#pragma once

#include <QObject>
#include <QString>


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

Q_SIGNALS:
    /// The list of outputs or the default output changed.
    void changed();
};

} // namespace wren
