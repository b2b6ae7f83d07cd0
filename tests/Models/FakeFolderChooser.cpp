/*
 * Logs the request, then returns the set answer, which stays for later calls.
 */
#include "Models/FakeFolderChooser.h"

namespace wren::test {

std::optional<QString> FakeFolderChooser::chooseFolder(const Request& request)
{
    m_requests.append(request);
    return m_answer;
}

} // namespace wren::test
