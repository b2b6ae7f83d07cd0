/*
 * Keeps five lists in step with the database and carries out edits to items and groups, with error
 * reporting and undo built in. Watches feed the private setters; the write methods leave the lists
 * alone and wait for the next delivery. Toggling, deleting, restoring and archiving run through
 * attempt(), which turns an exception into the error message, while capture and save return the
 * failure to their caller. Completing, deleting and archiving then call offerUndo(), which holds a
 * single offer and books its expiry. m_lingering is changed by hand and keeps a just completed
 * item visible until undo or expiry.
 */
#include "Models/LibraryModel.h"

#include "Models/AssignIfChanged.h"
#include "WrenCore/Clock.h"
#include "WrenCore/FileError.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Queries.h"

#include <QPointer>

#include <algorithm>
#include <cerrno>

namespace wren {

namespace {

// Puts the text between curly double quotation marks.
QString quoted(const QString& text)
{
    return QStringLiteral("\u201C") + text + QStringLiteral("\u201D");
}

} // namespace

LibraryModel::LibraryModel(AppDatabase& database, AppEnvironment environment, QObject* parent)
    : QObject(parent), m_database(database), m_environment(std::move(environment))
{
    m_firstDeliveries.onComplete = [this] { Q_EMIT isLoadedChanged(); };
    // Independent watches, in this order: one failing leaves the others running.
    watch<QList<ItemGroup>>(&Queries::activeGroups, &LibraryModel::setActiveGroups);
    watch<QList<ItemGroup>>(&Queries::archivedGroups, &LibraryModel::setArchivedGroups);
    watch<QList<Item>>(&Queries::openItems, &LibraryModel::setOpenItems);
    watch<QList<Item>>(&Queries::completedItems, &LibraryModel::setCompletedItems);
    watch<QList<Item>>(&Queries::deletedItems, &LibraryModel::setDeletedItems);
}

LibraryModel::~LibraryModel() = default;

template<class T>
void LibraryModel::watch(std::function<T(Database&)> fetch, void (LibraryModel::*assign)(const T&))
{
    // The handles live in m_watches, which is declared last and so destroyed first, before the
    // lists that the setters write to.
    m_watches.push_back(QueryWatch::start<T, LibraryModel>(
        m_database, this, std::move(fetch), [assign](LibraryModel& model, T value) { (model.*assign)(value); },
        QueryWatch::FailureReport{QStringLiteral("updates from your data"), this}, m_firstDeliveries.expect()));
}

// Tests run from the special cases to the general one, with what() as the last resort. A
// DatabaseError that is neither a full disk nor damage, or a FileError with another reason, falls
// through to the later tests.
QString LibraryModel::describe(const std::exception& error)
{
    // SQLite's own line names a statement; these two a student can act on, in plain words.
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error)) {
        if (database->isDiskFull())
            return QStringLiteral("The disk is full.");
        if (database->isDamage())
            // The window leaves its pages for the data-problem screen, where the restore is.
            return QStringLiteral("Your Wrenfold data file is damaged. The Wrenfold window offers to restore a "
                                  "backup.");
    }
    // A file's error ends with the system's reason; a full disk is said as the sentence it is.
    if (const auto* file = dynamic_cast<const FileError*>(&error); file && file->reason() == FileError::reasonFor(ENOSPC))
        return file->message() + QLatin1Char('.');
    if (const auto* userError = dynamic_cast<const UserError*>(&error))
        return userError->message();
    return QString::fromUtf8(error.what());
}

void LibraryModel::setErrorMessage(const std::optional<QString>& message)
{
    const bool changed = assignIfChanged(m_errorMessage, message);
    // Recorded on every assignment, a repeat included, so the diagnostics see how often it happened.
    if (message) {
        m_recentErrors.append(*message);
        // Keeps the newest texts: with a limit of 10, the 11th makes this mid(1), which drops the
        // oldest.
        if (m_recentErrors.size() > recentErrorLimit)
            m_recentErrors = m_recentErrors.mid(m_recentErrors.size() - recentErrorLimit);
    }
    // Emitted last, so a slot finds both the message and m_recentErrors up to date. Clearing the
    // message also signals, but records nothing.
    if (changed)
        Q_EMIT errorMessageChanged();
}

std::optional<ItemGroup> LibraryModel::group(const std::optional<QUuid>& id) const
{
    return findGroup(m_activeGroups, m_archivedGroups, id);
}

std::optional<ItemGroup> LibraryModel::findGroup(const QList<ItemGroup>& active, const QList<ItemGroup>& archived,
                                                 const std::optional<QUuid>& id)
{
    // No id finds nothing, so callers can pass an optional group id straight in.
    if (!id)
        return std::nullopt;
    for (const QList<ItemGroup>* list : {&active, &archived}) {
        for (const ItemGroup& group : *list) {
            if (group.id == *id)
                return group;
        }
    }
    return std::nullopt;
}

int LibraryModel::openCount(const ItemGroup& group) const
{
    return static_cast<int>(std::count_if(m_openItems.begin(), m_openItems.end(),
                                          [&](const Item& item) { return item.groupID == group.id; }));
}

QList<Item> LibraryModel::visibleOpenItems() const
{
    QList<Item> items = m_openItems;
    // m_lingering holds only ids, and the item itself has to come from m_completedItems. A
    // lingering id not yet delivered there adds nothing. Walking the list and not the set also
    // keeps the order, since a QSet has none.
    for (const Item& item : m_completedItems) {
        if (m_lingering.contains(item.id))
            items.append(item);
    }
    return items;
}

LibraryModel::CaptureResult LibraryModel::capture(const QString& text, Item::Kind kind)
{
    const Instant now = m_environment.clock.now();
    const Calendar calendar = m_environment.currentCalendar();
    try {
        // The store may return no item without failing, so callers must judge success by
        // `failure`, not by `item`.
        return CaptureResult{m_database.capture(text, kind, now, calendar), std::nullopt};
    } catch (const std::exception& error) {
        // On a full disk this reads "Not saved: The disk is full. Your text is still here."
        return CaptureResult{std::nullopt, CaptureFailure{QStringLiteral("Not saved: ") + describe(error) + keptTextSentence()}};
    }
}

// Only the id of `editing` is used; the new values come from the draft. The caller has to show a
// returned error, as nothing else reports it.
std::optional<QString> LibraryModel::save(const ItemDraft& draft, const std::optional<Item>& editing)
{
    const Instant now = m_environment.clock.now();
    try {
        if (editing)
            m_database.updateItem(editing->id, draft, now);
        else
            m_database.addItem(draft, std::nullopt, now);
    } catch (const std::exception& error) {
        return describe(error);
    }
    return std::nullopt;
}

// Follows the same contract as the overload for items, but only adding needs the time.
std::optional<QString> LibraryModel::save(const GroupDraft& draft, const std::optional<ItemGroup>& editing)
{
    try {
        if (editing)
            m_database.updateGroup(editing->id, draft);
        else
            m_database.addGroup(draft, m_environment.clock.now());
    } catch (const std::exception& error) {
        return describe(error);
    }
    return std::nullopt;
}

// Goes by the copy passed in and not by the stored state: an out-of-date copy repeats a write and
// does not flip the item back.
void LibraryModel::toggleDone(const Item& item)
{
    const QUuid id = item.id;
    if (item.isDone()) {
        // Re-opening: leave the visible list's lingering part before the write.
        removeLingering(id);
        attempt([&] { m_database.setItemDone(id, false, m_environment.clock.now()); });
        return;
    }
    // The write comes first, so a failure leaves neither a lingering mark nor an undo offer
    // behind.
    if (!attempt([&] { m_database.setItemDone(id, true, m_environment.clock.now()); }))
        return;
    addLingering(id);
    // The first action runs on expiry, the second on undo. Both capture only the id and are handed
    // the model when they run.
    offerUndo(
        QStringLiteral("Completed ") + quoted(item.title), [id](LibraryModel& model) { model.removeLingering(id); },
        [id](LibraryModel& model) {
            model.removeLingering(id);
            model.attempt([&] { model.m_database.setItemDone(id, false, model.m_environment.clock.now()); });
        });
}

void LibraryModel::deleteItem(const Item& item)
{
    const QUuid id = item.id;
    if (!attempt([&] { m_database.deleteItem(id, m_environment.clock.now()); }))
        return;
    // The empty action means that expiry has nothing to do but withdraw the offer.
    offerUndo(QStringLiteral("Moved ") + quoted(item.title) + QStringLiteral(" to Recently Deleted"), {},
              [id](LibraryModel& model) {
                  model.attempt([&] { model.m_database.restoreItem(id, model.m_environment.clock.now()); });
              });
}

// Makes no undo offer. The item leaves m_deletedItems only when the watch delivers the new list.
void LibraryModel::restore(const Item& item)
{
    attempt([&] { m_database.restoreItem(item.id, m_environment.clock.now()); });
}

void LibraryModel::setArchived(const ItemGroup& group, bool archived)
{
    const QUuid id = group.id;
    if (!attempt([&] { m_database.setGroupArchived(id, archived, m_environment.clock.now()); }))
        return;
    if (!archived)
        return;
    // The undo writes to the database directly, so it makes no offer of its own.
    offerUndo(QStringLiteral("Archived ") + quoted(group.name), {}, [id](LibraryModel& model) {
        model.attempt([&] { model.m_database.setGroupArchived(id, false, model.m_environment.clock.now()); });
    });
}

void LibraryModel::undoLast()
{
    if (!m_undoOffer)
        return;
    // Copied out first, because clearing m_undoOffer destroys the stored function that is about to
    // run.
    const UndoOffer offer = *m_undoOffer;
    setUndoOffer(std::nullopt); // the banner leaves before the undo's write
    offer.undo();
}

// Replaces an offer that is still showing; undoLast can then no longer reach the older one.
void LibraryModel::offerUndo(const QString& message, Action onExpire, Action undo)
{
    // The id lets an expiry recognise its own offer. With offer A at 0 s and B at 5 s, A's expiry
    // at 8 s finds B's id and leaves it showing; B goes at 13 s.
    const QUuid id = QUuid::createUuid();
    // undoOffer() lets others copy the offer and keep it longer than the model lives. The QPointer
    // turns null when the model is destroyed, and the undo then does nothing.
    QPointer<LibraryModel> self(this);
    setUndoOffer(UndoOffer{id, message, [self, undo = std::move(undo)] {
                               if (self)
                                   undo(*self);
                           }});
    // The model is the context: an expiry due after the model is gone never runs. A newer offer does not
    // cancel this one's expiry; it only keeps the newer offer showing.
    m_environment.scheduler.after(undoWindowMilliseconds, this, [this, id, onExpire = std::move(onExpire)] {
        // Runs even if the offer was replaced or taken, so an item still stops lingering when a
        // newer offer has pushed its own aside. The test is needed because calling an empty
        // function throws.
        if (onExpire)
            onExpire(*this);
        if (m_undoOffer && m_undoOffer->id == id)
            setUndoOffer(std::nullopt);
    });
}

// Catches only what derives from std::exception; anything else passes through to the caller.
// Success does not clear an earlier error message.
bool LibraryModel::attempt(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const std::exception& error) {
        setErrorMessage(describe(error));
        return false;
    }
}

void LibraryModel::addLingering(QUuid id)
{
    if (m_lingering.contains(id))
        return;
    m_lingering.insert(id);
    Q_EMIT lingeringChanged();
}

void LibraryModel::removeLingering(QUuid id)
{
    // remove tells whether the id was there, so a second removal, such as an expiry after an undo,
    // emits nothing.
    if (m_lingering.remove(id))
        Q_EMIT lingeringChanged();
}

void LibraryModel::setActiveGroups(const QList<ItemGroup>& groups)
{
    if (assignIfChanged(m_activeGroups, groups))
        Q_EMIT activeGroupsChanged();
}

void LibraryModel::setArchivedGroups(const QList<ItemGroup>& groups)
{
    if (assignIfChanged(m_archivedGroups, groups))
        Q_EMIT archivedGroupsChanged();
}

// visibleOpenItems() depends on this list, on m_completedItems and on m_lingering, so a view
// showing it has to follow all three signals.
void LibraryModel::setOpenItems(const QList<Item>& items)
{
    if (assignIfChanged(m_openItems, items))
        Q_EMIT openItemsChanged();
}

void LibraryModel::setCompletedItems(const QList<Item>& items)
{
    if (assignIfChanged(m_completedItems, items))
        Q_EMIT completedItemsChanged();
}

void LibraryModel::setDeletedItems(const QList<Item>& items)
{
    if (assignIfChanged(m_deletedItems, items))
        Q_EMIT deletedItemsChanged();
}

void LibraryModel::setUndoOffer(const std::optional<UndoOffer>& offer)
{
    // Stored before the signal, so slots read the new offer, or none when it was withdrawn.
    m_undoOffer = offer;
    Q_EMIT undoOfferChanged();
}

} // namespace wren
