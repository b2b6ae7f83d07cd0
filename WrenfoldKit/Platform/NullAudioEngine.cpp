/*
 * Refuses to start by returning a reason, so isRunning() stays false.
 */
#include "Platform/NullAudioEngine.h"

namespace wren {

std::optional<QString> NullAudioEngine::start()
{
    return QStringLiteral("no audio output");
}

} // namespace wren
