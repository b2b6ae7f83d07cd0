/*
 * Edits the session controller's list of blocked sites and shows what the controller holds. Every
 * edit takes the same path: copy the controller's blocklist, change the copy, hand it back with
 * `setSiteBlocklist`. The widgets are not updated by the edit itself; `siteBlocklistChanged` leads
 * to `showBlocklist`, which refills the check box and the list, so changes made elsewhere show up
 * the same way. The rows' drawn buttons and the row menu both end in `removeSite`.
 */
#include "Features/Settings/SiteSettings.h"

#include "Features/Settings/BlockedSiteDelegate.h"
#include "Features/Settings/BlockedSiteListAccessible.h"
#include "Features/Settings/BlockedSiteModel.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/RowFocusEcho.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SiteBlocklist.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

/// Only spaces and tabs count as blank for the "Add" button; a pasted line break still reaches the blocklist,
/// which says it is no website.
bool isBlankForAdd(const QString& text)
{
    // Empty text counts as blank, since `all_of` is true for no characters. So "" and " \t" keep
    // the button off, and "\n" turns it on.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

} // namespace

SiteSettings::SiteSettings(SessionController& controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("siteSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);

    m_enabled = new QCheckBox(tr("Block distracting websites during sessions"), this);
    m_enabled->setObjectName(QStringLiteral("blockSites"));
    layout->addWidget(m_enabled);
    layout->addWidget(FormSection::makeNote(
        tr("If one of these sites is open in your browser during a session, you get %1 seconds to leave it before "
           "your tree dies. Works with Firefox, Chrome, Chromium, Brave, Edge and Vivaldi. Other browsers can't be "
           "read, so add them as apps to your blocked list instead (leave them out of Allowed Apps).")
            .arg(10),
        TextStyle::callout, std::nullopt, this));

    m_problem = new SymbolNote(QStringLiteral("exclamationmark.triangle.fill"), UiColor::yellow().resolve(palette()),
                               this);
    m_problem->setObjectName(QStringLiteral("siteReadProblem"));
    TextStyle(TextStyle::callout).apply(*m_problem->label());
    layout->addWidget(m_problem);

    m_sites = new BlockedSiteModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("blockedSites"));
    exposeBlockedSiteButtons(*m_list);
    m_list->setAccessibleName(tr("Blocked websites"));
    RowFocusEcho::install(*m_list);
    // Rows can't be selected, but the list still has a current row that the arrow keys move, and
    // the keyboard menu acts on that one.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_sites);
    m_rows = new BlockedSiteDelegate(m_list);
    m_list->setItemDelegate(m_rows);
    m_list->setMinimumHeight(180);
    layout->addWidget(m_list, 1);

    auto* addRow = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("newSite"));
    m_field->setPlaceholderText(tr("Add a site, like %1").arg(exampleDomain()));
    m_field->setAccessibleName(m_field->placeholderText());
    m_add = new QPushButton(tr("Add"), this);
    m_add->setObjectName(QStringLiteral("addSite"));
    // `textChanged` doesn't fire for a field that starts empty, so the first state is set by hand.
    m_add->setEnabled(false);
    addRow->addWidget(m_field, 1);
    addRow->addWidget(m_add);
    layout->addLayout(addRow);

    m_message = FormSection::makeNote({}, TextStyle::caption, AppliedTextColors::variant(UiColor::red()), this);
    m_message->setObjectName(QStringLiteral("siteMessage"));
    m_message->hide();
    layout->addWidget(m_message);

    auto* bottom = new QHBoxLayout;
    m_groups = new QToolButton(this);
    m_groups->setObjectName(QStringLiteral("addGroup"));
    m_groups->setText(tr("Add a Group"));
    m_groups->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_groups);
    const std::pair<QString, const QStringList*> groups[] = {
        {tr("Social media"), &SiteBlocklist::social()},
        {tr("Video and streaming"), &SiteBlocklist::video()},
        {tr("Shopping"), &SiteBlocklist::shopping()},
    };
    for (const auto& [title, domains] : groups) {
        // The action keeps its own copy of the domains, as `domains` in the loop is a pointer that
        // ends with it. The blocklist, in contrast, is fetched at the click, so edits made since
        // the menu was built aren't overwritten.
        menu->addAction(title, this, [this, domains = *domains] {
            SiteBlocklist changed = m_controller.siteBlocklist();
            changed.addGroup(domains);
            m_controller.setSiteBlocklist(changed);
        });
    }
    m_groups->setMenu(menu);
    m_reset = new QPushButton(tr("Reset to Defaults"), this);
    m_reset->setObjectName(QStringLiteral("resetSites"));
    bottom->addWidget(m_groups);
    bottom->addStretch();
    bottom->addWidget(m_reset);
    layout->addLayout(bottom);

    // `clicked` answers the user and not `setChecked`, so showing the controller's value in
    // `showBlocklist` doesn't write it back.
    connect(m_enabled, &QCheckBox::clicked, this, [this](bool on) {
        SiteBlocklist changed = m_controller.siteBlocklist();
        changed.enabled = on;
        m_controller.setSiteBlocklist(changed);
    });
    // The rows' buttons are drawn: the keyboard reaches a row's through its menu (the Menu key or Shift+F10), a
    // deliberate step. No bare key removes a site: a stray Backspace lost sites without undo.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click below the last row gives an invalid index, which `showRowMenu` ignores.
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint& position) {
        showRowMenu(m_list->indexAt(position), position);
    });
    // The desktop follows the Menu key with a context-menu request of its own: the key's shortcut below has
    // opened the menu, so the request is dropped rather than open a second one.
    m_list->installEventFilter(this);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        // `WidgetShortcut` limits the key to when the list itself has the focus; in the text field
        // Shift+F10 keeps its usual menu.
        auto* shortcut = new QShortcut(key, m_list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // `visualRect` is in viewport coordinates, like the mouse request's position, so
            // `showRowMenu` can map both the same way. Without a current row the index is invalid
            // and no menu opens.
            const QModelIndex current = m_list->currentIndex();
            showRowMenu(current, m_list->visualRect(current).bottomLeft());
        });
    }
    connect(m_rows, &BlockedSiteDelegate::removeRequested, this, &SiteSettings::removeSite,
            Qt::QueuedConnection); // the model is reset by the removal: not inside the view's own mouse event
    // Also fires when `add()` clears the field, which turns the button off again.
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_add->setEnabled(!isBlankForAdd(text)); });
    connect(m_field, &QLineEdit::returnPressed, this, &SiteSettings::add);
    connect(m_add, &QPushButton::clicked, this, &SiteSettings::add);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        SiteBlocklist changed = m_controller.siteBlocklist();
        changed.resetToDefaults();
        m_controller.setSiteBlocklist(changed);
    });
    connect(&controller, &SessionController::siteBlocklistChanged, this, &SiteSettings::showBlocklist);
    connect(&controller, &SessionController::siteReadProblemChanged, this, &SiteSettings::showReadProblem);
    // The signals report later changes only, so both displays are filled once by hand.
    showBlocklist();
    showReadProblem();
}

void SiteSettings::add()
{
    // Three results: a new site is stored and the field emptied; a valid site that `add` refused
    // is reported as a duplicate and the field emptied; anything else leaves the text in place so
    // the typing mistake can be corrected.
    const QString typed = m_field->text();
    SiteBlocklist changed = m_controller.siteBlocklist();
    if (changed.add(typed)) {
        m_controller.setSiteBlocklist(changed);
        m_field->clear();
        // Removes the message a previous failed attempt may have left.
        setMessage({});
        // Comes after `setSiteBlocklist`, because the list is refilled in answer to the
        // controller's signal and not by this method.
        m_list->scrollToBottom();
    } else if (SiteBlocklist::normalise(typed)) {
        setMessage(tr("That site is already on the list."));
        m_field->clear();
    } else {
        setMessage(tr("That doesn't look like a website. Try something like %1.").arg(exampleDomain()));
    }
}

void SiteSettings::showBlocklist()
{
    const SiteBlocklist& blocklist = m_controller.siteBlocklist();
    {
        // Keeps `setChecked` from sending any signal of the box. The braces end the block right
        // after it, so the user's next click is heard.
        const QSignalBlocker blocker(m_enabled);
        m_enabled->setChecked(blocklist.enabled);
    }
    // Read before `setDomains`, which resets the model and with it the view's current row. The
    // same row number is then restored, limited to the last row: removing row 4 of rows 0 to 4
    // leaves four rows, and min(4, 3) picks row 3; removing row 1 picks row 1, now the next site.
    // So the keyboard user keeps a place in the list. With no current row before (-1), or an
    // emptied list, none is set.
    const int current = m_list->currentIndex().row();
    m_sites->setDomains(blocklist.domains);
    if (current >= 0 && !m_list->currentIndex().isValid() && m_sites->rowCount() > 0)
        m_list->setCurrentIndex(m_sites->index(std::min(current, m_sites->rowCount() - 1)));
}

bool SiteSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // Accepted as well as filtered, since Qt offers an ignored context-menu event to the
        // parent widget next. Requests from the mouse don't come this way and still open the menu.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SiteSettings::showRowMenu(const QModelIndex& index, const QPoint& at)
{
    // One menu at a time: a request while one is open (its own loop runs) is dropped.
    if (!index.isValid() || m_rowMenuOpen)
        return;
    // Set before `exec`, which handles events until the menu closes, so a second request can
    // arrive inside this call.
    m_rowMenuOpen = true;
    // The domain is copied out now because the list may be refilled while the menu is open, which
    // would leave `index` stale. The action then removes by name, not by row.
    const QString domain = index.data().toString();
    QMenu menu(m_list);
    // An ampersand in the text would be a mnemonic: doubled, it shows as typed.
    QString text = BlockedSiteDelegate::removeHelp(domain);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    menu.addAction(text, this, [this, domain] { removeSite(domain); });
    menu.exec(m_list->viewport()->mapToGlobal(at));
    m_rowMenuOpen = false;
}

void SiteSettings::removeSite(const QString& domain)
{
    // A fresh copy is taken at removal time, so a list that changed while the menu was open, or
    // before the queued button signal arrived, keeps those changes.
    SiteBlocklist changed = m_controller.siteBlocklist();
    changed.remove(domain);
    m_controller.setSiteBlocklist(changed);
}

void SiteSettings::showReadProblem()
{
    const std::optional<SupportedBrowser> browser = m_controller.siteReadProblem();
    // An empty value hides the note and leaves its old text, which isn't seen; the text is
    // replaced before a new problem can be read.
    m_problem->setVisible(browser.has_value());
    if (browser)
        m_problem->setText(tr("Wrenfold isn't allowed to look at %1 yet. Turn on accessibility support in your "
                              "desktop's settings, then try again.")
                               .arg(browser->name()));
}

void SiteSettings::setMessage(const QString& text)
{
    m_message->setText(text);
    // Empty text hides the label, so it takes no room in the layout.
    m_message->setVisible(!text.isEmpty());
}

} // namespace wren
