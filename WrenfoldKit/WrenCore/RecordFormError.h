#pragma once

#include "WrenCore/UserError.h"

#include <QString>

namespace wren {

/// A record's JSON object could not be read: a required key is missing or null, or a value has the wrong JSON
/// type or form. No partial record is ever produced.
class RecordFormError : public UserError
{
public:
    enum class Kind {
        missingKey, // the key is absent or null although the field is always present
        badValue,   // the value has the wrong JSON type, or a text that is not in the field's form
    };

    /// `value` is the offending value as compact JSON text ("25.5", "\"Task\"", "null"); empty for a missing key.
    RecordFormError(Kind kind, QString record, QString key, QString value = {});

    Kind kind() const { return m_kind; }
    QString record() const { return m_record; }
    QString key() const { return m_key; }
    QString value() const { return m_value; }

private:
    Kind m_kind;
    QString m_record;
    QString m_key;
    QString m_value;
};

} // namespace wren
