// The audio module's one exported function (see AudioModule and AudioBackend in Platform).
#include "Audio/PulseAudioBackend.h"

extern "C" Q_DECL_EXPORT wren::AudioBackend* wrenfold_audio_backend_v3()
{
    // Holds nothing; lives until the process exits, like every object it makes may.
    static wren::PulseAudioBackend backend;
    return &backend;
}
