/*
 * Sorts the default audio output into speakers, headphones or other, and reports the result
 * whenever the source signals a change. Each report reads id, description and port afresh; no kind
 * is cached, so the callback can get the same kind twice in a row. Port facts are weighed first,
 * and where they settle nothing the text-only overload decides by keywords.
 */
#include "Features/Focus/Sound/OutputMonitor.h"

#include "Platform/AudioOutputSource.h"

#include <QLatin1StringView>

#include <initializer_list>

namespace wren {

OutputMonitor::OutputMonitor(AudioOutputSource& source, std::function<void(OutputKind)> onChange, QObject* parent)
    : QObject(parent), m_source(source), m_onChange(std::move(onChange))
{
}

void OutputMonitor::start()
{
    // A second connection would call back twice for each change.
    if (m_started)
        return;
    m_started = true;
    // With this as the context object, Qt drops the connection when the monitor is destroyed.
    connect(&m_source, &AudioOutputSource::changed, this, [this] {
        if (m_onChange)
            m_onChange(currentKind());
    });
}

OutputKind OutputMonitor::currentKind() const
{
    return classify(m_source.defaultOutputId(), m_source.defaultOutputDescription(), m_source.defaultOutputPort());
}

OutputKind OutputMonitor::classify(const QString& id, const QString& description,
                                   const std::optional<OutputPort>& port)
{
    if (id.isEmpty() || !port)
        return classify(id, description);
    const auto named = [&](const char* word) { return port->name.contains(QLatin1StringView(word), Qt::CaseInsensitive); };
    const bool worn = port->kind == OutputPort::Kind::headphones || named("headphone") || named("headset");
    // A headphone port with nothing in its jack is the plug just pulled: what still sounds is the speakers.
    if (worn)
        return port->availability == OutputPort::Availability::unavailable ? OutputKind::speakers
                                                                            : OutputKind::headphones;
    const bool speaker = port->kind == OutputPort::Kind::speaker || named("speaker");
    // A Bluetooth profile alone counts as worn, but a port typed or named as a speaker goes on to
    // the checks below.
    if (!port->bluetoothProfile.isEmpty() && !speaker)
        return OutputKind::headphones;
    const QString& form = port->formFactor;
    // Asked before the speaker result is used: a port named "Speaker" on a device of form
    // "headset" gives headphones.
    if (form == u"headphones" || form == u"headset" || form == u"hands-free")
        return OutputKind::headphones;
    if (speaker)
        return OutputKind::speakers;
    // Comes before the remaining forms, so a digital port on an "internal" device is other, not
    // speakers.
    if (port->kind == OutputPort::Kind::digital)
        return OutputKind::other;
    if (form == u"speaker" || form == u"internal")
        return OutputKind::speakers;
    return classify(id, description);
}

OutputKind OutputMonitor::classify(const QString& id, const QString& description)
{
    if (id.isEmpty())
        return OutputKind::other;
    const auto mentions = [&](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            const QLatin1StringView text(word);
            if (id.contains(text, Qt::CaseInsensitive) || description.contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    // First matching row wins: a USB or Bluetooth device is worn, whatever else its name says.
    if (mentions({"bluez", "bluetooth", "usb"}))
        return OutputKind::headphones;
    if (mentions({"hdmi", "displayport", "iec958", "spdif"}))
        return OutputKind::other;
    // Must precede the analog row: "Analog Headphones" matches both and would otherwise become
    // speakers.
    if (mentions({"headphone", "headset"}))
        return OutputKind::headphones;
    if (mentions({"analog", "speaker", "built-in"}))
        return OutputKind::speakers;
    return OutputKind::other;
}

} // namespace wren
