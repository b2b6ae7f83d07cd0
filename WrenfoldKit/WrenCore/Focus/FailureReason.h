#pragma once

#include "WrenCore/EnumText.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// Why a focus session died.
enum class FailureReason {
    /// The user gave up.
    gaveUp,
    /// The away grace ran out while an app that is not allowed, or a blocked site, stayed in front.
    leftAllowedApps,
};

inline constexpr std::array<FailureReason, 2> allFailureReasons = {FailureReason::gaveUp,
                                                                   FailureReason::leftAllowedApps};

/// "gaveUp" or "leftAllowedApps", the stored form.
QString toString(FailureReason reason);
template<>
std::optional<FailureReason> fromString<FailureReason>(QStringView raw);

/// So the values can be QSet elements and QHash keys.
inline size_t qHash(FailureReason value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(value), seed);
}

} // namespace wren
