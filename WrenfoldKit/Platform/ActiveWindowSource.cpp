/*
 * Picks the active window source for the session and supplies two of its building blocks. One
 * adapts a shared `DesktopWindows` to the source interface; the other holds several sources and
 * forwards the one currently chosen. Under Wayland each window service gets an adapter and the
 * chain goes over them all. Changes travel up as signals: an adapter's new answer makes the chain
 * choose again, which may in turn announce a new answer and a new window.
 */
#include "Platform/ActiveWindowSource.h"

#include "Platform/DesktopSession.h"
#include "Platform/DesktopWindows.h"

namespace wren {

namespace {

class DesktopWindowsActiveWindowSource final : public ActiveWindowSource
{
public:
    explicit DesktopWindowsActiveWindowSource(std::shared_ptr<DesktopWindows> windows) : m_windows(std::move(windows))
    {
        connect(m_windows.get(), &DesktopWindows::answerChanged, this, &ActiveWindowSource::answerChanged);
        connect(m_windows.get(), &DesktopWindows::activeChanged, this, &ActiveWindowSource::activeWindowChanged);
    }

    bool isAvailable() const override { return m_windows->answer() == BackendAnswer::works; }
    BackendAnswer answer() const override { return m_windows->answer(); }

    std::optional<WindowFacts> current() const override
    {
        // Only the app id is filled in; the process id and X11 class fields stay unset.
        const std::optional<QString> appId = m_windows->activeAppId();
        if (!appId)
            return std::nullopt;
        WindowFacts facts;
        facts.appId = *appId;
        return facts;
    }

private:
    std::shared_ptr<DesktopWindows> m_windows;
};

class ActiveWindowSourceChain final : public ActiveWindowSource
{
public:
    explicit ActiveWindowSourceChain(std::vector<std::unique_ptr<ActiveWindowSource>> candidates)
        : m_candidates(std::move(candidates))
    {
        for (const auto& candidate : m_candidates) {
            ActiveWindowSource* source = candidate.get();
            connect(source, &ActiveWindowSource::answerChanged, this, &ActiveWindowSourceChain::choose);
            connect(source, &ActiveWindowSource::activeWindowChanged, this, [this, source] {
                // Compared when the signal arrives, not when it is connected, so the filter
                // follows later hand-overs and candidates not in use stay silent.
                if (source == m_chosen)
                    Q_EMIT activeWindowChanged();
            });
        }
        // Candidates may already have an answer, and no signal would come for that, so the first
        // choice is made here.
        choose();
    }

    bool isAvailable() const override { return m_chosen != nullptr; }
    std::optional<WindowFacts> current() const override { return m_chosen ? m_chosen->current() : std::nullopt; }

    BackendAnswer answer() const override
    {
        return chainAnswer(m_chosen != nullptr, m_candidates);
    }

private:
    void choose()
    {
        // Answers are gathered in candidate order, so the index that comes back is valid for
        // `m_candidates`.
        QList<BackendAnswer> answers;
        for (const auto& candidate : m_candidates)
            answers.append(candidate->answer());
        const std::optional<qsizetype> index = DesktopSession::choose(answers);
        ActiveWindowSource* chosen = index ? m_candidates[static_cast<std::size_t>(*index)].get() : nullptr;
        const bool handedOver = chosen != m_chosen;
        m_chosen = chosen;
        // `answer()` reads `m_chosen`, so it must come after the assignment above.
        const BackendAnswer now = answer();
        // Without a hand-over the answer can still change, for instance from `asking` to `refused`
        // while nothing is chosen. A hand-over between two working sources is announced although
        // the answer stays `works`.
        if (!handedOver && now == m_answer)
            return;
        m_answer = now;
        Q_EMIT answerChanged();
        // Another source may see another window in front.
        if (handedOver && m_chosen)
            Q_EMIT activeWindowChanged();
    }

    std::vector<std::unique_ptr<ActiveWindowSource>> m_candidates;
    // Points into `m_candidates`, which owns it and is not altered after construction; null while
    // no candidate is chosen.
    ActiveWindowSource* m_chosen = nullptr;
    // The last announced answer. Starting at `asking` means a first choice that is still waiting
    // emits nothing.
    BackendAnswer m_answer = BackendAnswer::asking;
};

} // namespace

std::unique_ptr<ActiveWindowSource> makeActiveWindowSource()
{
    switch (DesktopSession::kind()) {
    case DesktopSession::Kind::x11:
        return makeBackgroundX11ActiveWindowSource();
    case DesktopSession::Kind::wayland: {
        // X11's active window under XWayland sees only X11 windows, so it is never asked there.
        std::vector<std::unique_ptr<ActiveWindowSource>> candidates;
        // The order of the services becomes the chain's order of preference.
        for (const DesktopWindows::Service service : DesktopSession::waylandWindowServices())
            candidates.push_back(makeDesktopWindowsActiveWindowSource(DesktopWindows::shared(service)));
        return makeActiveWindowSourceChain(std::move(candidates));
    }
    case DesktopSession::Kind::other:
        break;
    }
    return makeNullActiveWindowSource();
}

std::unique_ptr<ActiveWindowSource> makeDesktopWindowsActiveWindowSource(std::shared_ptr<DesktopWindows> windows)
{
    return std::make_unique<DesktopWindowsActiveWindowSource>(std::move(windows));
}

std::unique_ptr<ActiveWindowSource> makeActiveWindowSourceChain(std::vector<std::unique_ptr<ActiveWindowSource>> candidates)
{
    return std::make_unique<ActiveWindowSourceChain>(std::move(candidates));
}

} // namespace wren
