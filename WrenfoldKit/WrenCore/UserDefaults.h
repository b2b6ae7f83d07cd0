#pragma once

#include "WrenCore/UserDefaultsStorage.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <optional>

namespace wren {

/// Typed settings store: the app's own values over a registration domain of defaults. Values are bool, qint64,
/// double, QString, QByteArray, QDateTime, QVariantList and QVariantMap (nested freely). Each change is written
/// at once to the storage; without one the store lives in memory only. Safe to use from any thread; signals are
/// emitted on the calling thread after the lock is released.
class UserDefaults : public QObject
{
    Q_OBJECT

public:
    /// In memory only.
    explicit UserDefaults(QObject* parent = nullptr);
    /// Loads the own values from `storage` and writes every change back to it.
    explicit UserDefaults(std::unique_ptr<UserDefaultsStorage> storage, QObject* parent = nullptr);
    ~UserDefaults() override;

    /// The own value, else the registered default, else an invalid QVariant.
    QVariant object(const QString& key) const;
    /// Stores `value` (an invalid QVariant removes the key). Integers of any width are kept as qint64, floats as
    /// double, QStringList as a list of strings. Throws std::invalid_argument for any other type.
    void set(const QString& key, const QVariant& value);
    /// Drops the own value, uncovering a registered default.
    void remove(const QString& key);
    /// Adds defaults (replacing same keys); never stored. `changed` fires for keys whose visible value moved.
    void registerDefaults(const QVariantMap& defaults);
    /// Registered defaults overlaid by own values.
    QVariantMap dictionaryRepresentation() const;

    /// Missing → false; bool; a number ≠ 0; a string whose first non-space character is Y, y, T, t or 1-9.
    bool boolValue(const QString& key) const;
    /// A bool, or an integer 0 or 1; nothing otherwise (missing, other numbers, strings).
    std::optional<bool> optionalBool(const QString& key) const;
    /// An integer, or a real with no fraction that fits qint64; nothing otherwise (strings, bools, 25.5).
    std::optional<qint64> integer(const QString& key) const;
    /// A real or an integer; nothing otherwise (strings, bools).
    std::optional<double> doubleValue(const QString& key) const;
    /// A string, or a number as its shortest text ("25", "0.1"); nothing otherwise (bools, data).
    std::optional<QString> string(const QString& key) const;
    /// Bytes only.
    std::optional<QByteArray> data(const QString& key) const;
    /// An array whose elements are all strings; nothing otherwise.
    std::optional<QStringList> stringArray(const QString& key) const;
    /// An array of any elements.
    std::optional<QVariantList> array(const QString& key) const;
    /// A dictionary.
    std::optional<QVariantMap> dictionary(const QString& key) const;

    /// Why the stored values could not be loaded; loading then started empty.
    std::optional<QString> loadProblem() const;

Q_SIGNALS:
    void changed(const QString& key);
    /// A change could not be written; it stays in memory and the next change writes again.
    void writeFailed(const QString& message);

private:
    std::optional<QString> saveLocked();

    mutable std::mutex m_mutex;
    std::unique_ptr<UserDefaultsStorage> m_storage;
    QVariantMap m_values;
    QVariantMap m_defaults;
    std::optional<QString> m_loadProblem;
};

} // namespace wren
