#pragma once

#include <exception>

namespace wren {

/// Thrown out of a data operation (backup, copy, export) that was asked to stop. The operation has removed what
/// it made before this reaches the caller. Not a UserError: a cancel is no failure to show.
class WorkCancelled : public std::exception
{
public:
    const char* what() const noexcept override;
};

} // namespace wren
