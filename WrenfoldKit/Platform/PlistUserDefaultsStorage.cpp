/*
 * Loads the settings dictionary from one property list file and writes it back whole. Loading is
 * empty and without a problem when nothing is at the path; whatever is there but cannot be used as
 * a dictionary goes through setAside, which renames it and words the problem. If the rename fails,
 * m_blockedBy keeps that sentence, and save returns it instead of writing while something stays at
 * the path. Load has to run before the first save, or a damaged file would be replaced without a
 * copy.
 */
#include "Platform/PlistUserDefaultsStorage.h"

#include "Platform/PropertyList.h"
#include "WrenCore/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

namespace wren {

namespace {

Q_LOGGING_CATEGORY(settingsStorageLog, "app.wrenfold.settings")

} // namespace

QString PlistUserDefaultsStorage::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Wrenfold/defaults.plist");
}

PlistUserDefaultsStorage::PlistUserDefaultsStorage(QString filePath, std::shared_ptr<const Clock> clock, QTimeZone zone)
    : m_filePath(std::move(filePath)), m_clock(std::move(clock)), m_zone(std::move(zone))
{
    // A null clock or an invalid zone is replaced here, so setAside can use both without checking.
    if (!m_clock)
        m_clock = std::make_shared<SystemClock>();
    if (!m_zone.isValid())
        m_zone = QTimeZone::utc();
}

UserDefaultsStorage::Loaded PlistUserDefaultsStorage::load()
{
    const QFileInfo info(m_filePath);
    // exists() follows links and is false for a dangling one; the second test keeps such a link
    // from counting as a first start with no file.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isDir())
        return {{}, setAside(QStringLiteral("it is a folder"))};

    // Only a regular file is opened, and never in a way that can block: a FIFO here must not stall the start.
    const RegularFile::Read read = RegularFile::read(m_filePath, maximumFileSize);
    if (read.failure == RegularFile::Failure::tooLarge)
        return {{}, setAside(QStringLiteral("it is larger than 16 MiB"))};
    if (read.failure == RegularFile::Failure::unreadable)
        return {{}, setAside(QStringLiteral("it could not be read: %1").arg(read.reason))};
    if (read.failure)
        return {{}, setAside(RegularFile::describe(*read.failure))};

    const std::optional<QVariant> root = PropertyList::parse(read.bytes);
    if (!root)
        return {{}, setAside(QStringLiteral("it is not a property list, or one nested too deep"))};
    // A valid list may have another root, such as an array or a single string, and toMap() would
    // turn that into an empty map without a word.
    if (root->metaType().id() != QMetaType::QVariantMap)
        return {{}, setAside(QStringLiteral("it does not hold a dictionary"))};
    return {root->toMap(), std::nullopt};
}

std::optional<QString> PlistUserDefaultsStorage::save(const QVariantMap& values)
{
    if (m_blockedBy) {
        if (QFileInfo::exists(m_filePath) || QFileInfo(m_filePath).isSymLink())
            return m_blockedBy;
        m_blockedBy.reset(); // moved away by hand since
    }
    // Encoding comes before any file is touched, so a value that cannot be encoded leaves the old
    // file as it is.
    const QByteArray bytes = PropertyList::toBinary(QVariant(values));
    if (bytes.isEmpty())
        return QStringLiteral("Settings could not be saved: a value cannot be written to a property list.");

    const auto failed = [this](const QString& why) {
        return QStringLiteral("Settings could not be saved to \"%1\": %2")
            .arg(QDir::toNativeSeparators(m_filePath), why);
    };
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("the folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(folder)));

    // QSaveFile writes a temporary file and renames it over the old one, so a failed write leaves the old intact.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // The text is fetched first because cancelWriting() puts its own message in place of the
        // cause.
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    // The new contents take the old file's place only here; without a successful commit the
    // temporary file is dropped.
    if (!file.commit())
        return failed(file.errorString());
    return std::nullopt;
}

QString PlistUserDefaultsStorage::setAside(const QString& reason)
{
    const QDateTime local = m_clock->now().toDateTime().toTimeZone(m_zone);
    const QString stem =
        m_filePath + QStringLiteral(".damaged-") + QLocale::c().toString(local, QStringLiteral("yyyyMMdd-HHmmss"));
    // Two files set aside in the same second get distinct names: the stem, then the stem with
    // "-2", "-3" and so on. A dangling link counts as a taken name too.
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);

    if (!QFile::rename(m_filePath, target)) {
        qCWarning(settingsStorageLog).noquote()
            << QStringLiteral("The settings file \"%1\" could not be read (%2) nor moved aside.")
                   .arg(QDir::toNativeSeparators(m_filePath), reason);
        m_blockedBy = QStringLiteral("The settings file \"%1\" could not be read (%2) and could not be moved aside, "
                                     "so changes are not saved until it is moved away.")
                          .arg(QDir::toNativeSeparators(m_filePath), reason);
        return *m_blockedBy;
    }
    qCWarning(settingsStorageLog).noquote() << QStringLiteral("The settings file \"%1\" could not be read (%2); "
                                                              "it was moved to \"%3\".")
                                                   .arg(QDir::toNativeSeparators(m_filePath), reason,
                                                        QDir::toNativeSeparators(target));
    return QStringLiteral("Your settings file was damaged and has been set aside as %1; settings are back to their "
                          "defaults.")
        .arg(QFileInfo(target).fileName());
}

} // namespace wren
