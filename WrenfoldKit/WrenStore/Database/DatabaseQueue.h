#pragma once

#include "WrenStore/Database/DatabaseWriter.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace wren {

/// One connection on a file or in memory (`Database::inMemoryPath`), used by one caller at a time: for backup
/// copies and in-memory stores. Foreign keys are enforced; the journal is SQLite's default.
class DatabaseQueue final : public DatabaseWriter
{
public:
    explicit DatabaseQueue(const QString& path);
    ~DatabaseQueue() override;

    const QString& path() const { return m_database->path(); }

protected:
    void withWriter(const Access& access) override;
    void withReader(const Access& access) override;

private:
    std::unique_ptr<Database> m_database;
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner;
};

} // namespace wren
