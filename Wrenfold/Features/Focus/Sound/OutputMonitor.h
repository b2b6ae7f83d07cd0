#pragma once

#include "Features/Focus/Sound/OutputKind.h"
#include "Platform/OutputPort.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace wren {

class AudioOutputSource;

/// Tells the background sound whether it plays on speakers or headphones: from the default output's active port
/// where the sound server reports it (so pulling headphones from a jack is a change), else from its names.
/// Main thread only.
class OutputMonitor : public QObject
{
public:
    /// Nothing is watched until `start()`.
    OutputMonitor(AudioOutputSource& source, std::function<void(OutputKind)> onChange, QObject* parent = nullptr);

    /// From now on every change of the outputs calls back with a fresh `currentKind()`.
    void start();
    OutputKind currentKind() const;

    /// The kind of an output from its id and description (either text, ignoring case); an empty id is no output.
    static OutputKind classify(const QString& id, const QString& description);
    /// The same, the port's facts first where they tell: its type or name, whether the jack holds a plug, the
    /// device's form factor and Bluetooth profile.
    static OutputKind classify(const QString& id, const QString& description, const std::optional<OutputPort>& port);

private:
    AudioOutputSource& m_source;
    std::function<void(OutputKind)> m_onChange;
    bool m_started = false;
};

} // namespace wren
