#pragma once

#include "WrenCore/Clock.h"
#include "WrenCore/UserDefaultsStorage.h"

#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace wren {

/// The user defaults as one binary property list, rewritten whole and atomically (QSaveFile) on every change.
/// A file that cannot be read as a dictionary (damaged, nested too deep, too large, or a folder, FIFO or device
/// in its place) is renamed "defaults.plist.damaged-<yyyyMMdd-HHmmss>" (local time) so its bytes survive; loading
/// starts empty and its problem is the sentence the main window shows once.
class PlistUserDefaultsStorage final : public UserDefaultsStorage
{
public:
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

    /// `$XDG_CONFIG_HOME/Wrenfold/defaults.plist`.
    static QString defaultFilePath();

    /// The clock and zone only name a damaged file.
    explicit PlistUserDefaultsStorage(QString filePath = defaultFilePath(),
                                      std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>(),
                                      QTimeZone zone = QTimeZone::systemTimeZone());

    QString filePath() const { return m_filePath; }

    Loaded load() override;
    std::optional<QString> save(const QVariantMap& values) override;

private:
    QString setAside(const QString& reason);

    QString m_filePath;
    std::shared_ptr<const Clock> m_clock;
    QTimeZone m_zone;
    // Set while a damaged file could not be moved away: writing would destroy it.
    std::optional<QString> m_blockedBy;
};

} // namespace wren
