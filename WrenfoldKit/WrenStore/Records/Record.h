#pragma once

namespace wren {

/// How a value record of WrenCore becomes a row of its table and back. Specialised once per record type, in
/// Records/<Type>Record.h, with:
///
/// - `databaseTableName`: the table;
/// - `columns`: the record's `fieldNames`, one column per field in declaration order;
/// - `keyColumns` and `Key`: the primary key and the C++ type that names one row;
/// - `values(record)`: a tuple of the stored forms of every field, in column order;
/// - `keyValues(key)`: a tuple of the stored forms of the key, in key order;
/// - `fromRow(row)`: the record read from a row by column name; throws DecodingError.
///
/// RecordOps and Query work on any specialisation.
template<class T>
struct Record;

} // namespace wren
