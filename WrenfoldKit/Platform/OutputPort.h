#pragma once

#include <QString>

namespace wren {

/// What the sound server knows of the default output beyond its name: the port it plays through (the jack,
/// the speakers) and the kind of device. Plain text fields, empty when unknown.
struct OutputPort
{
    enum class Kind {
        unknown,
        speaker,
        headphones, // also headsets, hands-free and earpieces
        digital,    // HDMI, S/PDIF, TV
        other,      // line out, aux, car, network and the rest
    };
    enum class Availability {
        unknown, // the hardware cannot tell whether something is plugged in
        available,
        unavailable,
    };

    /// The active port's name ("analog-output-headphones"); empty for a device without ports.
    QString name;
    Kind kind = Kind::unknown;
    Availability availability = Availability::unknown;
    /// The device's bus ("pci", "usb", "bluetooth") and form factor ("internal", "speaker", "headphones",
    /// "headset", "hands-free"), as the server's properties name them.
    QString bus;
    QString formFactor;
    /// The Bluetooth profile in use ("a2dp_sink", "headset_head_unit", "handsfree_head_unit"), if any.
    QString bluetoothProfile;

    bool operator==(const OutputPort&) const = default;
};

} // namespace wren
