/*
 * Picks the source of the running applications' windows for the kind of desktop session and
 * returns it behind one interface. On Wayland each listed window service is wrapped in an adapter,
 * and a chain asks the adapters for their answers at each call, then takes the list from the
 * chosen one alone. The choice is not stored, so a service that begins or stops working changes
 * the result of the next call.
 */
#include "Platform/RunningAppsSource.h"

#include "Platform/DesktopSession.h"
#include "Platform/DesktopWindows.h"

namespace wren {

namespace {

class DesktopWindowsRunningAppsSource final : public RunningAppsSource
{
public:
    explicit DesktopWindowsRunningAppsSource(std::shared_ptr<DesktopWindows> windows) : m_windows(std::move(windows)) {}

    // Any answer other than `works` counts as unavailable here, while `answer()` passes it on
    // unchanged for the chain's choice.
    bool isAvailable() const override { return m_windows->answer() == BackendAnswer::works; }
    BackendAnswer answer() const override { return m_windows->answer(); }

    QList<WindowFacts> windows() const override
    {
        QList<WindowFacts> result;
        if (!isAvailable())
            return result;
        // Only the app id is filled in: the other facts keep their defaults, so a reader must not
        // expect a pid or class names from this source.
        for (const QString& appId : m_windows->appIds()) {
            WindowFacts facts;
            facts.appId = appId;
            result.append(facts);
        }
        return result;
    }

private:
    std::shared_ptr<DesktopWindows> m_windows;
};

// `answer()` is not overridden, so a chain itself reports just `works` or `refused`, whatever
// finer answers its candidates gave.
class RunningAppsSourceChain final : public RunningAppsSource
{
public:
    explicit RunningAppsSourceChain(std::vector<std::unique_ptr<RunningAppsSource>> candidates)
        : m_candidates(std::move(candidates))
    {
    }

    bool isAvailable() const override { return chosen() != nullptr; }
    QList<WindowFacts> windows() const override
    {
        const RunningAppsSource* source = chosen();
        return source ? source->windows() : QList<WindowFacts>();
    }

private:
    const RunningAppsSource* chosen() const
    {
        // Answers are gathered in candidate order, because the index that `choose` returns is used
        // on `m_candidates` as it is. The pointer returned stays owned by that vector; null means
        // no candidate was chosen.
        QList<BackendAnswer> answers;
        for (const auto& candidate : m_candidates)
            answers.append(candidate->answer());
        const std::optional<qsizetype> index = DesktopSession::choose(answers);
        return index ? m_candidates[static_cast<std::size_t>(*index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<RunningAppsSource>> m_candidates;
};

} // namespace

std::unique_ptr<RunningAppsSource> makeRunningAppsSource()
{
    switch (DesktopSession::kind()) {
    case DesktopSession::Kind::x11:
        return makeDeferredX11RunningAppsSource();
    case DesktopSession::Kind::wayland: {
        std::vector<std::unique_ptr<RunningAppsSource>> candidates;
        // The order of the services becomes the chain's order of preference.
        for (const DesktopWindows::Service service : DesktopSession::waylandWindowServices())
            candidates.push_back(makeDesktopWindowsRunningAppsSource(DesktopWindows::shared(service)));
        return makeRunningAppsSourceChain(std::move(candidates));
    }
    case DesktopSession::Kind::other:
        break;
    }
    return makeNullRunningAppsSource();
}

std::unique_ptr<RunningAppsSource> makeDesktopWindowsRunningAppsSource(std::shared_ptr<DesktopWindows> windows)
{
    return std::make_unique<DesktopWindowsRunningAppsSource>(std::move(windows));
}

std::unique_ptr<RunningAppsSource> makeRunningAppsSourceChain(std::vector<std::unique_ptr<RunningAppsSource>> candidates)
{
    return std::make_unique<RunningAppsSourceChain>(std::move(candidates));
}

} // namespace wren
