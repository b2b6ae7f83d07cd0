#pragma once

#include "Features/Focus/Sound/OutputKind.h"

#include <QObject>
#include <QString>

#include <functional>

namespace wren {

class AudioOutputSource;

/// Tells the background sound whether it plays on speakers or headphones, from the default output's names.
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

private:
    AudioOutputSource& m_source;
    std::function<void(OutputKind)> m_onChange;
    bool m_started = false;
};

} // namespace wren
