// wrenfold-player-pause: started by the app at a quit for a music player that did not confirm its pause. It
// outlives the app: the player's sound stays muted at the sound server until the player answers a Pause, then
// the player gets its volume back, is unmuted, and what the server stored for it goes back to what it was before
// the session. It ends once that is done, or once the player has gone.
//
// Usage: wrenfold-player-pause --pid <pid> --player <bus name> --owner <unique name> [--level <0-100>]
//            (--stored <name> <channel map> <mute 0/1> <volumes>)... | --stored-unknown
// Status 0 when done; 2 for wrong usage.

#include "Audio/PulseQuitStreamGuard.h"
#include "Audio/WirePlumberStreamState.h"

#include "Platform/MediaPlayerBus.h"
#include "Platform/QuitPauseKeeper.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    // The terminal or session the app ran in may go before the player answers: it is waited for all the same.
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
    QCoreApplication app(argc, argv);
    const std::optional<wren::QuitPauseRequest> request =
        wren::QuitPauseRequest::fromArguments(app.arguments().mid(1));
    if (!request) {
        std::fputs("usage: wrenfold-player-pause --pid <pid> --player <bus name> --owner <unique name> "
                   "[--level <0-100>] (--stored <name> <channel map> <mute> <volumes>)... | --stored-unknown\n",
                   stderr);
        return 2;
    }
    const std::unique_ptr<wren::MediaPlayerBus> bus = wren::makeMediaPlayerBus();
    wren::PulseQuitStreamGuard guard(
        [path = wren::WirePlumberStreamState::path(QProcessEnvironment::systemEnvironment())] {
            return wren::WirePlumberStreamState::read(path);
        });
    wren::QuitPauseKeeper keeper(*bus, guard, [](std::chrono::milliseconds duration) {
        std::this_thread::sleep_for(duration);
    });
    keeper.run(*request);
    return 0;
}
