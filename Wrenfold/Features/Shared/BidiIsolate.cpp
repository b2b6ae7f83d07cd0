#include "Features/Shared/BidiIsolate.h"

namespace wren::BidiIsolate {

QString isolated(const QString& userText)
{
    return QChar(0x2068) + userText + QChar(0x2069);
}

} // namespace wren::BidiIsolate
