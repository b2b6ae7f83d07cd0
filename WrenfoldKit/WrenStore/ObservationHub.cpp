#include "WrenStore/ObservationHub.h"

#include "WrenCore/UserError.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabasePool.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/ObservationCore.h"
#include "WrenStore/StoreError.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace wren {

ObservationHub::ObservationHub(DatabaseWriter& writer) : m_writer(writer)
{
    // One thread per reader the pool will open: more would only wait for a reader.
    m_threads.setMaxThreadCount(DatabasePool::maximumReaderCount);
}

ObservationHub::~ObservationHub()
{
    shutDown();
}

void ObservationHub::start(const std::shared_ptr<ObservationCore>& core, QObject* receiver)
{
    core->attach(receiver);
    std::lock_guard lock(m_mutex);
    if (m_shutDown)
        return;
    m_observations.push_back(core);
    // Marked as fetching from here on, held or not: a commit before the first fetch then only marks it dirty, and
    // the first fetch reads after it anyway.
    core->markStarted();
    if (m_holding && m_stillHeld.isEmpty()) {
        m_held.push_back(core);
        return;
    }
    launch(core);
}

void ObservationHub::hold()
{
    std::lock_guard lock(m_mutex);
    m_holding = true;
}

void ObservationHub::release()
{
    std::lock_guard lock(m_mutex);
    m_holding = false;
    m_stillHeld.clear();
    if (m_shutDown)
        return;
    for (const std::weak_ptr<ObservationCore>& entry : std::exchange(m_held, {})) {
        // One stopped meanwhile has nothing to fetch; its task ends at its first step all the same.
        if (const std::shared_ptr<ObservationCore> core = entry.lock())
            launch(core);
    }
}

void ObservationHub::releaseExcept(const DatabaseRegion& tables)
{
    std::lock_guard lock(m_mutex);
    if (!m_holding || m_shutDown || tables.isEmpty() || tables.isEverything())
        return;
    m_stillHeld = tables;
    for (const std::weak_ptr<ObservationCore>& entry : std::exchange(m_held, {})) {
        if (const std::shared_ptr<ObservationCore> core = entry.lock())
            launch(core);
    }
}

void ObservationHub::publish(const DatabaseRegion& changed)
{
    std::lock_guard lock(m_mutex);
    if (m_shutDown)
        return;
    std::erase_if(m_observations, [this, &changed](const std::weak_ptr<ObservationCore>& entry) {
        const std::shared_ptr<ObservationCore> core = entry.lock();
        if (!core || core->isCancelled())
            return true;
        if (core->noteCommit(changed))
            launch(core);
        return false;
    });
}

void ObservationHub::shutDown()
{
    {
        std::lock_guard lock(m_mutex);
        m_shutDown = true;
        for (const std::weak_ptr<ObservationCore>& entry : m_observations) {
            if (const std::shared_ptr<ObservationCore> core = entry.lock())
                core->cancel();
        }
        m_observations.clear();
        m_held.clear();
    }
    m_threads.waitForDone();
}

void ObservationHub::launch(std::shared_ptr<ObservationCore> core)
{
    m_threads.start([this, core = std::move(core)] { run(core); });
}

void ObservationHub::run(const std::shared_ptr<ObservationCore>& core)
{
    while (core->beginFetch()) {
        DatabaseRegion held;
        {
            std::lock_guard lock(m_mutex);
            if (m_holding)
                held = m_stillHeld;
        }
        DatabaseRegion learnt;
        std::function<void()> delivery;
        std::optional<QString> failure;
        try {
            delivery = m_writer.read([&core, &learnt, &held](Database& database) -> std::function<void()> {
                // Stopped while waiting for a reader: nobody would receive what it read.
                if (core->isCancelled())
                    return {};
                struct Tracking
                {
                    Database& database;
                    ~Tracking()
                    {
                        database.setReadRegion(nullptr);
                        database.setHeldRegion(nullptr);
                    }
                } tracking{database};
                database.setReadRegion(&learnt);
                if (!held.isEmpty())
                    database.setHeldRegion(&held);
                return core->fetch(database);
            });
        } catch (const Database::HeldTableRead&) {
            // It reads a table that is still held: nothing was read that counts. It waits for the release,
            // unless that came meanwhile; commits until then only mark it.
            core->abandonFetch();
            std::lock_guard lock(m_mutex);
            if (m_shutDown)
                return;
            if (m_holding && !m_stillHeld.isEmpty()) {
                m_held.push_back(core);
                return;
            }
            continue;
        } catch (const DatabaseError& error) {
            // SQLite's line about a damaged file names only a statement; the store's sentence says what it means.
            failure = error.isDamage() ? StoreError(StoreError::Kind::damaged).message() : error.message();
        } catch (const UserError& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("The data couldn't be read.");
        }
        if (failure) {
            // A failed fetch ends the observation with its error, after the values already delivered.
            core->finish();
            core->deliver(core->failure(*failure));
            return;
        }
        core->endFetch(learnt);
        if (delivery)
            core->deliver(std::move(delivery));
        if (!core->needsAnotherFetch())
            return;
    }
}

} // namespace wren
