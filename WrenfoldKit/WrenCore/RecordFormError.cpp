/*
 * Builds the readable message for a failed record read once, at construction, from the same parts
 * the accessors return.
 */
#include "WrenCore/RecordFormError.h"

namespace wren {

namespace {

QString describe(RecordFormError::Kind kind, const QString& record, const QString& key, const QString& value)
{
    switch (kind) {
    case RecordFormError::Kind::missingKey:
        return QStringLiteral("Couldn't read %1: the key \"%2\" is missing.").arg(record, key);
    case RecordFormError::Kind::badValue:
        break;
    }
    // The multi-argument `arg` fills all places in one pass, so a "%1" inside the value stays as
    // it is.
    return QStringLiteral("Couldn't read %1: the key \"%2\" holds %3, which is not a valid value.")
        .arg(record, key, value);
}

} // namespace

RecordFormError::RecordFormError(Kind kind, QString record, QString key, QString value)
    : m_kind(kind), m_record(std::move(record)), m_key(std::move(key)), m_value(std::move(value))
{
    // Uses the members, because the parameters have already been moved from.
    setMessage(describe(m_kind, m_record, m_key, m_value));
}

} // namespace wren
