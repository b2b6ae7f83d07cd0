#include "Platform/WaylandToplevels.h"

#include "Platform/WaylandConnection.h"

#include <wayland-client.h>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <algorithm>

namespace wren {

struct WaylandToplevels::Toplevel
{
    WaylandToplevels* owner = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    QString appId;
    bool activated = false;
    // Changes take effect together at the handle's `done`.
    QString pendingAppId;
    bool pendingActivated = false;
};

WaylandToplevels::WaylandToplevels(const QByteArray& display, QObject* parent)
    : DesktopWindows(parent), m_connection(WaylandConnection::open(display))
{
    if (!m_connection) {
        m_answer = BackendAnswer::refused;
        return;
    }
    connect(m_connection.get(), &WaylandConnection::globalsListed, this, &WaylandToplevels::listed);
    connect(m_connection.get(), &WaylandConnection::lost, this, &WaylandToplevels::gone);
    connect(m_connection.get(), &WaylandConnection::eventsHandled, this, &WaylandToplevels::reportActive);
}

WaylandToplevels::~WaylandToplevels()
{
    for (const auto& toplevel : m_toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    if (m_manager)
        zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
}

std::optional<QString> WaylandToplevels::activeAppId() const
{
    const auto found = std::find_if(m_toplevels.cbegin(), m_toplevels.cend(),
                                    [](const auto& toplevel) { return toplevel->activated; });
    if (found == m_toplevels.cend())
        return std::nullopt;
    return (*found)->appId;
}

QStringList WaylandToplevels::appIds() const
{
    QStringList ids;
    for (const auto& toplevel : m_toplevels)
        ids.append(toplevel->appId);
    return ids;
}

void WaylandToplevels::listed()
{
    static const zwlr_foreign_toplevel_manager_v1_listener managerListener = {
        .toplevel = [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
            static_cast<WaylandToplevels*>(data)->added(handle);
        },
        .finished = [](void* data, zwlr_foreign_toplevel_manager_v1*) { static_cast<WaylandToplevels*>(data)->gone(); },
    };
    m_manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        m_connection->bind(&zwlr_foreign_toplevel_manager_v1_interface, 3));
    if (!m_manager) {
        m_answer = BackendAnswer::refused;
        Q_EMIT answerChanged();
        return;
    }
    zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &managerListener, this);
    m_connection->flush();
    m_answer = BackendAnswer::works;
    Q_EMIT answerChanged();
}

void WaylandToplevels::gone()
{
    if (m_answer == BackendAnswer::refused)
        return;
    for (const auto& toplevel : m_toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    m_toplevels.clear();
    m_answer = BackendAnswer::refused;
    Q_EMIT answerChanged();
    reportActive();
}

void WaylandToplevels::added(zwlr_foreign_toplevel_handle_v1* handle)
{
    auto toplevel = std::make_unique<Toplevel>();
    toplevel->owner = this;
    toplevel->handle = handle;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener(), toplevel.get());
    m_toplevels.push_back(std::move(toplevel));
}

void WaylandToplevels::done(Toplevel* toplevel)
{
    toplevel->appId = toplevel->pendingAppId;
    // One activated toplevel per seat; with one seat a newly activated one ends the old one's turn even before
    // the compositor's own state change for it arrives.
    if (toplevel->pendingActivated && !toplevel->activated) {
        for (const auto& other : m_toplevels) {
            if (other.get() != toplevel)
                other->activated = other->pendingActivated = false;
        }
    }
    toplevel->activated = toplevel->pendingActivated;
}

void WaylandToplevels::closed(Toplevel* toplevel)
{
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    std::erase_if(m_toplevels, [toplevel](const auto& t) { return t.get() == toplevel; });
}

void WaylandToplevels::reportActive()
{
    std::optional<QString> active = activeAppId();
    if (active == m_reported)
        return;
    m_reported = std::move(active);
    Q_EMIT activeChanged();
}

const zwlr_foreign_toplevel_handle_v1_listener& WaylandToplevels::toplevelListener()
{
    static const zwlr_foreign_toplevel_handle_v1_listener listener = {
        .title = [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},
        .app_id =
            [](void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
                static_cast<Toplevel*>(data)->pendingAppId = QString::fromUtf8(appId);
            },
        .output_enter = [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
        .output_leave = [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
        .state =
            [](void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
                bool activated = false;
                const auto* state = static_cast<const quint32*>(states->data);
                for (std::size_t i = 0; i < states->size / sizeof(quint32); ++i)
                    activated = activated || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
                static_cast<Toplevel*>(data)->pendingActivated = activated;
            },
        .done =
            [](void* data, zwlr_foreign_toplevel_handle_v1*) {
                auto* toplevel = static_cast<Toplevel*>(data);
                toplevel->owner->done(toplevel);
            },
        .closed =
            [](void* data, zwlr_foreign_toplevel_handle_v1*) {
                auto* toplevel = static_cast<Toplevel*>(data);
                toplevel->owner->closed(toplevel);
            },
        .parent = [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
    };
    return listener;
}

} // namespace wren

namespace wren {

std::unique_ptr<DesktopWindows> makeWlrDesktopWindows(const QByteArray& display)
{
    return std::make_unique<WaylandToplevels>(display);
}

} // namespace wren
