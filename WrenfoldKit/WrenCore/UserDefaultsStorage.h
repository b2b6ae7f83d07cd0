#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace wren {

/// Where `UserDefaults` keeps its own values (never the registered defaults). Lives in WrenCore as an interface
/// so the store stays free of file formats; the property-list file is in Platform.
class UserDefaultsStorage
{
public:
    struct Loaded
    {
        QVariantMap values;
        /// Set when the stored values could not be read and loading started empty.
        std::optional<QString> problem;
    };

    virtual ~UserDefaultsStorage() = default;
    virtual Loaded load() = 0;
    /// Writes all values; the error text on failure, nothing on success.
    virtual std::optional<QString> save(const QVariantMap& values) = 0;
};

} // namespace wren
