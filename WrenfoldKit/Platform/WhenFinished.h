#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <memory>
#include <type_traits>

namespace wren {

namespace whenFinishedDetail {

template<class T, class Callback>
struct Result
{
    using type = std::invoke_result_t<Callback, const T&>;
};

template<class Callback>
struct Result<void, Callback>
{
    using type = std::invoke_result_t<Callback>;
};

} // namespace whenFinishedDetail

/// Runs `callback` with the result of `future` on `context`'s thread once it finishes, and returns a future of
/// the callback's result. Unlike `QFuture::then(context, …)`, the context may go first: the watcher is its child
/// and goes with it, nothing runs, and the returned future ends cancelled. (Qt's own continuation asserts on a
/// context that is gone, and a queued continuation dropped with its context cancels the next one, which then
/// meets the same dead context.) A cancelled `future` skips the callback and cancels the returned one.
template<class T, class Callback>
auto whenFinished(const QFuture<T>& future, QObject* context, Callback callback)
{
    using Result = typename whenFinishedDetail::Result<T, Callback>::type;
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    QFuture<Result> chained = promise->future();

    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, promise, callback = std::move(callback)]() mutable {
                         watcher->deleteLater();
                         const QFuture<T> done = watcher->future();
                         bool cancelled = done.isCanceled();
                         if constexpr (!std::is_void_v<T>)
                             cancelled = cancelled || done.resultCount() == 0;
                         if (cancelled) {
                             promise->future().cancel();
                             promise->finish();
                             return;
                         }
                         if constexpr (std::is_void_v<T>) {
                             if constexpr (std::is_void_v<Result>)
                                 callback();
                             else
                                 promise->addResult(callback());
                         } else {
                             if constexpr (std::is_void_v<Result>)
                                 callback(done.result());
                             else
                                 promise->addResult(callback(done.result()));
                         }
                         promise->finish();
                     });
    watcher->setFuture(future);
    return chained;
}

} // namespace wren
