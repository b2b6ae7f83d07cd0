#include "WrenStore/DataWork/DataWorker.h"

namespace wren {

DataWorker::DataWorker()
{
    // One thread: jobs run in the order they came, and a thread-pool's queue keeps that order at equal priority.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    m_pool.setObjectName(QStringLiteral("Wrenfold data work"));
}

DataWorker::~DataWorker()
{
    m_pool.waitForDone();
}

void DataWorker::submit(std::function<void()> job)
{
    m_pool.start(std::move(job));
}

bool DataWorker::waitForDone(int milliseconds)
{
    return m_pool.waitForDone(milliseconds);
}

} // namespace wren
