#pragma once

#include "Models/FocusServices.h"

namespace wren {

class ActiveWindowSource;
class AudioClipPlayer;
class MusicController;
class NotificationCenter;
class ProcessInfo;
class SessionEventsSource;
class UserDefaults;

/// The focus model's real services: the notifier and the session sounds over `center`, `defaults` and `player`;
/// `music`; the frontmost app monitor over the two sources and `processes`; the site monitor through the reader
/// helper; the desktop's idle time (X11 only); the system wall clock and the boot-time counter. Every referenced
/// object outlives the services and the focus model.
FocusServices makeDesktopFocusServices(NotificationCenter& center, UserDefaults& defaults, AudioClipPlayer& player,
                                       MusicController& music, ActiveWindowSource& windows,
                                       SessionEventsSource& session, const ProcessInfo& processes);

} // namespace wren
