#include "Platform/Calendar/CalendarService.h"

#include <QPromise>

namespace wren {

CalendarService::~CalendarService() = default;

QFuture<CalendarAccess> CalendarService::chooseFolder()
{
    QPromise<CalendarAccess> promise;
    promise.start();
    promise.addResult(access());
    promise.finish();
    return promise.future();
}

} // namespace wren
