#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Instant.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace wren {

/// One finished focus session, completed or failed. Written once, never edited; values are not checked
/// (negative coins, focused above planned and unknown species texts are carried unchanged).
struct FocusSession
{
    enum class Outcome { completed, gaveUp, leftAllowedApps };

    static constexpr std::array<Outcome, 3> allOutcomes{Outcome::completed, Outcome::gaveUp, Outcome::leftAllowedApps};

    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"id",      "startedAt", "endedAt", "plannedSeconds", "focusedSeconds",
                                           "outcome", "coins",     "species", "groupID"};

    QUuid id;
    Instant startedAt;
    Instant endedAt;
    double plannedSeconds = 0.0;
    double focusedSeconds = 0.0;
    Outcome outcome = Outcome::completed;
    qint64 coins = 0;
    QString species;
    std::optional<QUuid> groupID;

    bool isCompleted() const { return outcome == Outcome::completed; }

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static FocusSession fromJson(const QJsonObject& json);

    bool operator==(const FocusSession&) const = default;
};

size_t qHash(const FocusSession& session, size_t seed = 0) noexcept;

QString toString(FocusSession::Outcome outcome);
template<>
std::optional<FocusSession::Outcome> fromString<FocusSession::Outcome>(QStringView raw);

} // namespace wren

// Every member moves as plain bytes (no member points into its own object), so long lists that the database
// fetch appends to grow by reallocation instead of moving each record.
Q_DECLARE_TYPEINFO(wren::FocusSession, Q_RELOCATABLE_TYPE);
