#pragma once

#include "Models/AppEnvironment.h"
#include "Models/FirstDeliveries.h"
#include "Models/QueryWatch.h"
#include "WrenCore/GroupDraft.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemDraft.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace wren {

class AppDatabase;

/// The student's courses and items, kept current by observing the database, and the app-wide error channel.
/// Every write goes to the store; the observations bring the changed lists back. Main thread only.
class LibraryModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<wren::ItemGroup> activeGroups READ activeGroups NOTIFY activeGroupsChanged)
    Q_PROPERTY(QList<wren::ItemGroup> archivedGroups READ archivedGroups NOTIFY archivedGroupsChanged)
    Q_PROPERTY(QList<wren::Item> openItems READ openItems NOTIFY openItemsChanged)
    Q_PROPERTY(QList<wren::Item> completedItems READ completedItems NOTIFY completedItemsChanged)
    Q_PROPERTY(QList<wren::Item> deletedItems READ deletedItems NOTIFY deletedItemsChanged)
    Q_PROPERTY(QSet<QUuid> lingering READ lingering NOTIFY lingeringChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)

public:
    /// The one pending undo offer. `undo` does nothing once the model is gone.
    struct UndoOffer
    {
        QUuid id;
        QString message;
        std::function<void()> undo;
    };

    /// Why a quick capture was not saved: the whole sentence the capture surfaces show.
    struct CaptureFailure
    {
        QString message;
    };

    /// A capture succeeds with its item, or with none when the store kept the text but made no item yet.
    struct CaptureResult
    {
        std::optional<Item> item;
        std::optional<CaptureFailure> failure;
    };

    static constexpr int recentErrorLimit = 10;
    static constexpr qint64 undoWindowMilliseconds = 8000;

    /// Starts the five observations. `database` and the environment's objects outlive the model.
    LibraryModel(AppDatabase& database, AppEnvironment environment, QObject* parent = nullptr);
    ~LibraryModel() override;

    const QList<ItemGroup>& activeGroups() const { return m_activeGroups; }
    const QList<ItemGroup>& archivedGroups() const { return m_archivedGroups; }
    const QList<Item>& openItems() const { return m_openItems; }
    const QList<Item>& completedItems() const { return m_completedItems; }
    const QList<Item>& deletedItems() const { return m_deletedItems; }
    const QSet<QUuid>& lingering() const { return m_lingering; }
    const std::optional<UndoOffer>& undoOffer() const { return m_undoOffer; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    /// The last `recentErrorLimit` texts written to `errorMessage`, oldest first.
    const QStringList& recentErrors() const { return m_recentErrors; }
    /// False until each of the five watches has delivered once: until then the lists are empty because
    /// nothing arrived yet, and views show their loading state.
    bool isLoaded() const { return m_firstDeliveries.isComplete(); }

    /// Notifies only on a change, but records every text in `recentErrors`, a repeat included.
    void setErrorMessage(const std::optional<QString>& message);

    /// The course with `id`, active ones first.
    std::optional<ItemGroup> group(const std::optional<QUuid>& id) const;
    /// The lookup of `group`: between two deliveries a course can be in both lists, and the active one wins.
    static std::optional<ItemGroup> findGroup(const QList<ItemGroup>& active, const QList<ItemGroup>& archived,
                                              const std::optional<QUuid>& id);
    /// Open items of the course; lingering completed items do not count.
    int openCount(const ItemGroup& group) const;
    /// The open items, then the lingering completed ones in completion order (newest first).
    QList<Item> visibleOpenItems() const;

    /// Hands the text as typed to the store. Never writes `errorMessage`.
    CaptureResult capture(const QString& text, Item::Kind kind);
    /// Adds or updates; the error's sentence, or nothing on success. Never writes `errorMessage`.
    std::optional<QString> save(const ItemDraft& draft, const std::optional<Item>& editing);
    std::optional<QString> save(const GroupDraft& draft, const std::optional<ItemGroup>& editing);

    /// Completes (with an undo offer, lingering 8 s) or re-opens the item, by its state as given.
    void toggleDone(const Item& item);
    /// Moves the item to Recently Deleted, with an undo offer.
    void deleteItem(const Item& item);
    void restore(const Item& item);
    /// Archiving makes an undo offer; unarchiving does not.
    void setArchived(const ItemGroup& group, bool archived);
    /// Takes the current offer, then runs its undo.
    void undoLast();

    /// The sentence to show for a thrown error.
    static QString describe(const std::exception& error);
    /// How a failed capture's message ends.
    static QString keptTextSentence() { return QStringLiteral(" Your text is still here."); }

Q_SIGNALS:
    void activeGroupsChanged();
    void archivedGroupsChanged();
    void openItemsChanged();
    void completedItemsChanged();
    void deletedItemsChanged();
    void lingeringChanged();
    /// Emitted on every assignment: an offer holds an action and cannot be compared.
    void undoOfferChanged();
    void errorMessageChanged();
    /// Once, when the last watch delivered its first value.
    void isLoadedChanged();

private:
    using Action = std::function<void(LibraryModel&)>;

    template<class T>
    void watch(std::function<T(Database&)> fetch, void (LibraryModel::*assign)(const T&));

    void setActiveGroups(const QList<ItemGroup>& groups);
    void setArchivedGroups(const QList<ItemGroup>& groups);
    void setOpenItems(const QList<Item>& items);
    void setCompletedItems(const QList<Item>& items);
    void setDeletedItems(const QList<Item>& items);
    void setUndoOffer(const std::optional<UndoOffer>& offer);

    void addLingering(QUuid id);
    void removeLingering(QUuid id);
    /// Runs `write`; a thrown error goes into `errorMessage`. True when it succeeded.
    bool attempt(const std::function<void()>& write);
    void offerUndo(const QString& message, Action onExpire, Action undo);

    AppDatabase& m_database;
    AppEnvironment m_environment;

    QList<ItemGroup> m_activeGroups;
    QList<ItemGroup> m_archivedGroups;
    QList<Item> m_openItems;
    QList<Item> m_completedItems;
    QList<Item> m_deletedItems;
    QSet<QUuid> m_lingering;
    std::optional<UndoOffer> m_undoOffer;
    std::optional<QString> m_errorMessage;
    QStringList m_recentErrors;

    FirstDeliveries m_firstDeliveries;
    std::vector<QueryWatch> m_watches;
};

} // namespace wren
