#pragma once

#include "Platform/DesktopWindows.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_handle_v1_listener;

namespace wren {

class WaylandConnection;

/// The toplevel windows of a wlroots compositor (zwlr_foreign_toplevel_manager_v1) with their app ids and which
/// one is activated.
class WaylandToplevels final : public DesktopWindows
{
    Q_OBJECT

public:
    /// Connects to `display` (the environment's when empty); refused at once when no compositor answers there.
    explicit WaylandToplevels(const QByteArray& display = {}, QObject* parent = nullptr);
    ~WaylandToplevels() override;

    BackendAnswer answer() const override { return m_answer; }
    std::optional<QString> activeAppId() const override;
    /// In the order the compositor announced them.
    QStringList appIds() const override;

private:
    struct Toplevel;
    void listed();
    void gone();
    static const zwlr_foreign_toplevel_handle_v1_listener& toplevelListener();
    void added(zwlr_foreign_toplevel_handle_v1* handle);
    void done(Toplevel* toplevel);
    void closed(Toplevel* toplevel);
    void reportActive();

    std::unique_ptr<WaylandConnection> m_connection;
    zwlr_foreign_toplevel_manager_v1* m_manager = nullptr;
    std::vector<std::unique_ptr<Toplevel>> m_toplevels;
    BackendAnswer m_answer = BackendAnswer::asking;
    /// The front app last announced: changes are announced once the compositor's events read together are
    /// handled, so the moment between one window's deactivation and the next one's activation is never seen.
    std::optional<QString> m_reported;
};

} // namespace wren
