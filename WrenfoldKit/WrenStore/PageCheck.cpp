#include "WrenStore/PageCheck.h"

#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabasePool.h"
#include "WrenStore/Database/Row.h"
#include "WrenStore/Schema.h"
#include "WrenStore/StoreError.h"

#include <sqlite3.h>

namespace wren {

PageCheck::PageCheck(QString path) : m_path(std::move(path)) {}

PageCheck::Answer PageCheck::run()
{
    {
        std::unique_lock lock(m_mutex);
        if (m_state != State::waiting) {
            m_answered.wait(lock, [this] { return m_state == State::answered; });
            return m_answer;
        }
        m_state = State::running;
    }
    const Answer answer = walk();
    // Before any waiting write learns it: what the answer asks of the file is done by the time one goes on.
    if (m_onAnswer)
        m_onAnswer(answer);
    {
        std::lock_guard lock(m_mutex);
        m_answer = answer;
        m_state = State::answered;
    }
    m_answered.notify_all();
    return answer;
}

PageCheck::Answer PageCheck::walk()
{
    try {
        if (m_stopRequested)
            return Answer::stopped;
        // Read-only: it never writes, nor checkpoints the "-wal" into the file when it closes.
        Database database(m_path, Database::OpenMode::readOnly);
        database.stopWhen(&m_stopRequested);
        // Mapped like the pool's connections: each page is then a memory access, not a system call.
        database.fetchOne(QStringLiteral("PRAGMA mmap_size = %1").arg(DatabasePool::mapBytes),
                          [](const Row& row) { return row.value<qint64>(0); });
        {
            std::lock_guard lock(m_mutex);
            if (m_stopRequested)
                return Answer::stopped;
            m_walking = &database;
        }
        struct Forget
        {
            PageCheck& check;
            ~Forget()
            {
                std::lock_guard lock(check.m_mutex);
                check.m_walking = nullptr;
            }
        } forget{*this};
        if (Schema::pagesAreSound(database))
            return Answer::sound;
        // A walk cut short may say so as a finding: that is no damage.
        return m_stopRequested ? Answer::stopped : Answer::damaged;
    } catch (const DatabaseError& error) {
        if (error.resultCode() == SQLITE_INTERRUPT)
            return Answer::stopped;
        // A page that can't be read is as lost as one that reads wrong.
        return Answer::damaged;
    } catch (...) {
        return Answer::damaged;
    }
}

void PageCheck::stop()
{
    std::lock_guard lock(m_mutex);
    m_stopRequested = true;
    // The walk over the pages is one long step: the flag is looked at only around it.
    if (m_walking)
        m_walking->interrupt();
    if (m_state != State::waiting)
        return;
    // Never started: whoever asks later has its answer at once.
    m_answer = Answer::stopped;
    m_state = State::answered;
    m_answered.notify_all();
}

std::optional<PageCheck::Answer> PageCheck::answer() const
{
    std::lock_guard lock(m_mutex);
    if (m_state != State::answered)
        return std::nullopt;
    return m_answer;
}

void PageCheck::requireSound()
{
    switch (run()) {
    case Answer::sound:
        return;
    case Answer::damaged:
        throw StoreError(StoreError::Kind::damaged);
    case Answer::stopped:
        break;
    }
    throw DatabaseError(SQLITE_INTERRUPT, QStringLiteral("The check of the data file was stopped"));
}

} // namespace wren
