// The audio module's one exported function (see AudioModule and AudioBackend in Platform).
#include "QtAudio/QtAudioBackend.h"

extern "C" Q_DECL_EXPORT wren::AudioBackend* wrenfold_audio_backend_v3()
{
    // Holds nothing; lives until the process exits, like every object it makes may.
    static wren::QtAudioBackend backend;
    return &backend;
}
