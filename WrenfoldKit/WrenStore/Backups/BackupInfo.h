#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Instant.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace wren {

/// What a backup's "info.json" says about it.
struct BackupInfo
{
    enum class Kind {
        automatic,
        manual,
        beforeRestore,
        beforeUpdate,
    };

    Kind kind = Kind::manual;
    Instant createdAt;
    /// The store's migrations the copied database recorded, in registration order; empty for a loose
    /// pre-update copy.
    QStringList migrations;
    /// Empty for a loose pre-update copy.
    QString appVersion;

    bool operator==(const BackupInfo&) const = default;

    /// The word a folder name carries: "daily", "manual", "before restore", "before update".
    static QString folderLabel(Kind kind);

    /// Keys "appVersion", "createdAt" (UTC, whole seconds, "Z"), "kind", "migrations".
    QJsonObject toJson() const;
    /// Nothing unless all four keys hold values of their types, the kind is known and "createdAt" reads as
    /// "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "±HH:MM" (no fraction). Other keys are ignored.
    static std::optional<BackupInfo> fromJson(const QJsonObject& json);

    /// The indented JSON document of `toJson()`.
    QByteArray toJsonBytes() const;
    /// Nothing when the bytes are not one JSON object that `fromJson` accepts.
    static std::optional<BackupInfo> fromJsonBytes(const QByteArray& bytes);
};

QString toString(BackupInfo::Kind kind);
template <> std::optional<BackupInfo::Kind> fromString<BackupInfo::Kind>(QStringView raw);

} // namespace wren
