#pragma once

#include "Platform/AudioOutputSource.h"

namespace wren {

/// No sound server to report: no default output, never a change.
class NullAudioOutputSource final : public AudioOutputSource
{
public:
    QString defaultOutputId() const override { return {}; }
    QString defaultOutputDescription() const override { return {}; }
};

} // namespace wren
