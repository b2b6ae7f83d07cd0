/*
 * Runs the shop panel over the garden's card: its layout, its slide, its dialogs and its answers
 * to taps. Model signals and tab changes lead to `refresh`, which reads the balance, the owned
 * species and the selection anew and hands them to the content; taps come back through
 * `handleTap`, which changes the selection, opens a dialog or closes the drawer. `m_shown` says
 * how far the panel is in and feeds both its place and its opacity, while `m_closing` decides what
 * the end of a slide means. The drawer is built out of sight, so `open` must follow construction,
 * and `dismiss` ends in its deletion.
 */
#include "Features/Focus/Shop/TreeDrawer.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Focus/Shop/LegendaryCard.h"
#include "Features/Focus/Shop/ShopCardPainting.h"
#include "Features/Focus/Shop/ShopTap.h"
#include "Features/Focus/Shop/TreeCard.h"
#include "Features/Focus/Shop/TreeDrawerContent.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/Wallet.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// Used for both the mask and the fill, so that the children and the background end at the same
// curve.
QPainterPath treeDrawerOutline(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, TreeDrawer::cornerRadius, TreeDrawer::cornerRadius);
    return path;
}

} // namespace

// Ends with `refresh` and `place`: the cards exist and the panel waits one height below its
// resting place, since `m_shown` is still 0, before `open` shows it.
TreeDrawer::TreeDrawer(FocusModel& focus, Garden& garden, ArtEnvironment* environment, QWidget* parent)
    : QWidget(parent), m_focus(focus), m_garden(&garden), m_environment(environment),
      m_tab(TreeShop::tabFor(focus.controller().selectedSpecies())), m_available(TreeShop::available())
{
    setObjectName(QStringLiteral("treeDrawer"));
    setAutoFillBackground(false);

    // The header: title, balance and the close button.
    auto* title = new QLabel(QStringLiteral("Choose what to grow"));
    title->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::headline).apply(*title);
    m_balance = new CoinAmount(currentBalance(), false, 18, TextStyle(TextStyle::callout, QFont::DemiBold),
                               environment);
    m_balance->setObjectName(QStringLiteral("drawerBalance"));
    m_balance->setColor(CoinAmount::gold());
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("closeDrawer"));
    m_close->setAutoRaise(true);
    m_close->setIconSize(QSize(closeIconSize, closeIconSize));
    refreshCloseIcon();
    m_close->setToolTip(QStringLiteral("Close (Esc)"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QToolButton::clicked, this, &TreeDrawer::dismiss);

    m_header = new QHBoxLayout;
    m_header->setContentsMargins(16, 12, 16, 12);
    m_header->addWidget(title);
    m_header->addStretch(1);
    m_header->addWidget(m_balance);
    m_header->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_header);

    // A single tab leaves nothing to choose. `m_tabs` then stays null, which `setTab` and
    // `tabStops` check for.
    if (m_available.size() >= 2) {
        QStringList titles;
        for (const TreeShop::Tab tab : std::as_const(m_available))
            titles.append(menuText(TreeShop::title(tab))); // "Fruit & Veg" has no mnemonic
        m_tabs = new SegmentedControl(QString(), titles);
        m_tabs->setObjectName(QStringLiteral("shopTabs"));
        // Set before the connection below: a change of tab ends in `refresh`, which needs
        // `m_content`, and that isn't made yet.
        m_tabs->setCurrentIndex(static_cast<int>(m_available.indexOf(m_tab)));
        connect(m_tabs, &SegmentedControl::currentIndexChanged, this, [this](int index) {
            // The control counts positions in `m_available`, not values of the enum, and an index
            // outside the list, such as -1 for no choice, is ignored.
            if (index >= 0 && index < m_available.size())
                setTab(m_available[index]);
        });
        m_tabsRow = new QHBoxLayout;
        m_tabsRow->setContentsMargins(16, 0, 16, 10);
        m_tabsRow->addWidget(m_tabs, 0, Qt::AlignHCenter);
        layout->addLayout(m_tabsRow);
    }

    m_line = new QFrame;
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Plain);
    m_line->setFixedHeight(1);
    m_line->setForegroundRole(QPalette::Mid);
    layout->addWidget(m_line);

    m_content = new TreeDrawerContent;
    connect(m_content, &TreeDrawerContent::tapped, this, &TreeDrawer::handleTap);
    auto* padded = new QWidget;
    padded->setObjectName(QStringLiteral("treeDrawerPage"));
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(pagePadding, pagePadding, pagePadding, pagePadding);
    paddedLayout->addWidget(m_content);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("treeDrawerScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidget(padded);
    // Tab goes through the cards, and the area scrolls to each: a stop of its own would be nameless and idle.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // However short the card, the drawer takes its frame: the grid scrolls.
    m_scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The panel's material shows through.
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to come after `setWidget`, which turns the filling on for the widget it is given.
    padded->setAutoFillBackground(false);
    // The scroll bar keeps clear of the rounded bottom corner, which would cut it.
    auto* scrollRow = new QHBoxLayout;
    // The bottom margin is half the corner radius, 11 for a radius of 22.
    scrollRow->setContentsMargins(0, 0, scrollBarInset, static_cast<int>(std::ceil(cornerRadius / 2)));
    scrollRow->addWidget(m_scroll);
    layout->addLayout(scrollRow, 1);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works wherever the focus is in this window. An open dialog is a window of its own and
    // handles Escape through its escape button.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &TreeDrawer::dismiss);

    SessionController& controller = focus.controller();
    // Together these cover all that a card shows: sessions and unlocks make up the balance,
    // unlocks the owned species, and the controller has the selection.
    connect(&focus, &FocusModel::sessionsChanged, this, &TreeDrawer::refresh);
    connect(&focus, &FocusModel::unlocksChanged, this, &TreeDrawer::refresh);
    connect(&controller, &SessionController::selectedSpeciesChanged, this, &TreeDrawer::refresh);

    m_slide.setDuration(slideDurationMs);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    m_slide.setStartValue(0.0);
    m_slide.setEndValue(1.0);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { slideStep(t.toDouble()); });
    connect(&m_slide, &QVariantAnimation::finished, this, &TreeDrawer::slideFinished);

    // The card's place in the drawer's parent changes when it or any widget between them moves or resizes.
    for (QWidget* widget = &garden.scene(); widget != nullptr && widget != parent; widget = widget->parentWidget()) {
        // The walk stops below `parent`: when that moves, the drawer moves along as its child.
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
    refresh();
    place();
    raise();
}

TreeDrawer::~TreeDrawer()
{
    for (const QPointer<QWidget>& widget : std::as_const(m_watched)) {
        // Null for a widget that was deleted before the drawer.
        if (widget)
            widget->removeEventFilter(this);
    }
}

void TreeDrawer::refreshCloseIcon()
{
    // Drawn in the secondary text colour, whatever the icon theme, like the other painted symbols here.
    const qreal ratio = devicePixelRatioF();
    QPixmap glyph(QSize(closeIconSize, closeIconSize) * ratio);
    // With the ratio set, painting stays in logical units: at a ratio of 2 the 20-unit icon fills
    // 40 pixels.
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    SymbolIcon::paint(painter, QRectF(0, 0, closeIconSize, closeIconSize), u"xmark.circle.fill",
                      UiColor::secondary(palette()));
    painter.end();
    m_close->setIcon(QIcon(glyph));
}

void TreeDrawer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The icon has its colour painted in, so a new palette needs a new picture. The panel itself
    // reads the palette at each paint.
    if (event->type() == QEvent::PaletteChange)
        refreshCloseIcon();
}

void TreeDrawer::open()
{
    m_closing = false;
    show();
    raise();
    // The keyboard follows the drawer, to its first card (else its close button), not left behind it.
    QWidget* first = m_close;
    if (QWidget* cards = m_scroll->widget()) {
        // Children come in the order they were made, so the grid's cards are met before the wide
        // ones.
        for (QWidget* child : cards->findChildren<QWidget*>()) {
            if ((child->focusPolicy() & Qt::TabFocus) != 0 && child->isEnabled()) {
                first = child;
                break;
            }
        }
    }
    first->setFocus(Qt::OtherFocusReason);
    // Reduced motion jumps to the end through the same two methods that the animation calls, so
    // both ways leave the same state.
    if (m_environment && m_environment->reduceMotion()) {
        m_slide.stop();
        slideStep(1);
        slideFinished();
        return;
    }
    // Starts at the present `m_shown`, 0 for a new drawer, so the first frame doesn't flash at
    // full strength. The widget owns the effect and deletes the one it replaces.
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(m_shown);
    setGraphicsEffect(effect);
    m_slide.stop();
    m_slide.setDirection(QAbstractAnimation::Forward);
    m_slide.start();
}

void TreeDrawer::dismiss()
{
    if (m_closing)
        return;
    // Set before anything else: the signal and the closing of the dialog run other code at once,
    // and a `dismiss` or a tap from there must find the drawer already closing.
    m_closing = true;
    Q_EMIT closing();
    // Left open, a dialog could still be answered while its drawer slides away.
    if (m_dialog)
        m_dialog->close();
    if (m_environment && m_environment->reduceMotion()) {
        m_slide.stop();
        slideStep(0);
        slideFinished();
        return;
    }
    // A finished opening has dropped its effect, so fading out needs a new one. In the middle of
    // an opening the present effect goes on.
    if (graphicsEffect() == nullptr) {
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(m_shown);
        setGraphicsEffect(effect);
    }
    // Back the way it came, from wherever the opening slide stands.
    m_slide.stop();
    m_slide.setDirection(QAbstractAnimation::Backward);
    m_slide.setCurrentTime(static_cast<int>(slideDurationMs * std::clamp(m_shown, 0.0, 1.0)));
    m_slide.start();
}

// One value drives both movement and fading: at 0.25 the panel is a quarter opaque and, over a
// card 400 high, stands 300 below its place. `m_shown` is stored first because `place` reads it.
void TreeDrawer::slideStep(double t)
{
    m_shown = t;
    // Null when no effect is set, as after opening under reduced motion; then only the place
    // changes.
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
        effect->setOpacity(std::clamp(t, 0.0, 1.0));
    place();
}

// Ends a slide in either direction; `m_closing` tells which one it was.
void TreeDrawer::slideFinished()
{
    if (m_closing) {
        hide();
        // Deferred, because this can run inside a signal of `m_slide`, a member, or inside the
        // click of a child button. Deleting at once would destroy the sender in the middle of its
        // own call.
        deleteLater();
        return;
    }
    // At rest the effect goes, since it would send every repaint of the panel through an
    // off-screen picture.
    setGraphicsEffect(nullptr);
    m_shown = 1;
    place();
}

QRect TreeDrawer::restingGeometry() const
{
    // With the garden gone there is nothing to follow, and the drawer stays where it is.
    if (!m_garden)
        return geometry();
    const GardenScene& scene = m_garden->scene();
    const QWidget* host = parentWidget();
    // `mapTo` needs the host to be an ancestor of the scene. Otherwise the positions of the scene
    // and the garden are added up.
    const QPoint origin = host != nullptr && host->isAncestorOf(&scene) ? scene.mapTo(host, QPoint(0, 0))
                                                                         : scene.pos() + m_garden->pos();
    // Rounds outwards so that the card is covered whole: edges at 10.4 and 99.6 become 10 and 100.
    return scene.cardRect().toAlignedRect().translated(origin);
}

// Runs at each step of the slide and at each move of a watched widget, so a garden that is resized
// in the middle of a slide takes the panel along.
void TreeDrawer::place()
{
    if (!m_garden)
        return;
    QRect target = restingGeometry();
    // Opening slides up from one height below its place; closing goes back down.
    target.translate(0, static_cast<int>(std::lround((1.0 - m_shown) * target.height())));
    // A change of size leads on to `resizeEvent`, which cuts a new mask; a mere move keeps the old
    // one.
    setGeometry(target);
}

bool TreeDrawer::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the garden also reports to its filters while it is being torn down, when it is no longer
    // a garden to look at.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_garden &&
        std::any_of(m_watched.cbegin(), m_watched.cend(), [watched](const QPointer<QWidget>& widget) {
            // Compares addresses only, without calling into an object that may be half destroyed.
            return widget.data() == watched;
        }))
        place();
    // The base answers false, so the watched widget still receives its event.
    return QWidget::eventFilter(watched, event);
}

void TreeDrawer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Children are cut to the rounded panel too.
    setMask(QRegion(treeDrawerOutline(QRectF(rect())).toFillPolygon().toPolygon()));
}

void TreeDrawer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel(rect());
    painter.fillPath(treeDrawerOutline(panel), UiColor::material(palette()));
    // A pen one unit wide lies half on each side of its path. Moved in by 0.5, the border falls
    // wholly inside the panel, and the radius shrinks by the same 0.5, to 21.5, to keep the
    // corners parallel.
    const QRectF inner = panel.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::NoBrush);
    QColor border(Qt::white);
    border.setAlphaF(0.12f);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(inner, cornerRadius - 0.5, cornerRadius - 0.5);
}

// Worked out from the sessions and unlocks at each call and not stored here, so it can't lag
// behind the model.
qint64 TreeDrawer::currentBalance() const
{
    return Wallet::balance(m_focus.sessions(), m_focus.unlocks());
}

QSet<TreeSpecies> TreeDrawer::currentOwned() const
{
    return Wallet::owned(m_focus.unlocks());
}

// Rebuilds all the cards whatever has changed, so pointers to earlier ones must not be kept. The
// balance is read once, which keeps the header and the cards in agreement.
void TreeDrawer::refresh()
{
    const qint64 balance = currentBalance();
    m_balance->setAmount(balance);
    m_content->setContent(currentOwned(), m_focus.controller().selectedSpecies(), balance, m_tab);
    // Sent after the content is rebuilt, so that a receiver calling `tabStops` gets the new cards.
    Q_EMIT tabStopsChanged();
}

QList<QWidget*> TreeDrawer::tabStops() const
{
    QList<QWidget*> stops{m_close};
    if (m_tabs) {
        for (QWidget* tab : m_tabs->findChildren<QAbstractButton*>())
            stops.append(tab);
    }
    for (QWidget* card : m_content->cards())
        stops.append(card);
    for (QWidget* card : m_content->legendaryCards())
        stops.append(card);
    return stops;
}

void TreeDrawer::setTab(TreeShop::Tab tab)
{
    // Also ends the round trip with the control: a `currentIndexChanged` set off below comes back
    // with the tab that is already stored.
    if (tab == m_tab)
        return;
    m_tab = tab;
    if (m_tabs)
        m_tabs->setCurrentIndex(static_cast<int>(m_available.indexOf(tab)));
    refresh();
    // A new tab starts at its top, not at the offset the last one was scrolled to.
    m_scroll->ensureVisible(0, 0);
}

TreeDrawer::Dialog TreeDrawer::openDialog() const
{
    // `m_dialogKind` keeps its last value after a dialog is gone; the pointer turning null is what
    // says that none is open.
    return m_dialog ? m_dialogKind : Dialog::none;
}

void TreeDrawer::handleTap(TreeSpecies species)
{
    // The cards can still be clicked while the drawer slides out, and such a tap must not select
    // or buy.
    if (m_closing)
        return;
    SessionController& controller = m_focus.controller();
    const TreeShop::Status status =
        TreeShop::status(species, currentOwned(), controller.selectedSpecies(), currentBalance());
    const ShopTap::Decision decision = ShopTap::decide(status);
    switch (decision.kind) {
    case ShopTap::Decision::Kind::Confirm:
        confirmPurchase(species);
        break;
    case ShopTap::Decision::Kind::Shortfall:
        showShortfall(species, decision.missing);
        break;
    case ShopTap::Decision::Kind::Select:
        // A changed selection leads to `refresh`, which replaces the tapped card during its own
        // click. That works because the content defers the deletion of old cards.
        controller.setSelectedSpecies(species);
        dismiss();
        break;
    case ShopTap::Decision::Kind::Close:
        dismiss();
        break;
    }
}

// Makes the box but doesn't show it: the caller adds its buttons and then calls `open`.
QMessageBox* TreeDrawer::makeDialog(Dialog kind, const QString& text, const QString& informative)
{
    // One at a time.
    if (m_dialog)
        m_dialog->close();
    auto* box = new QMessageBox(this);
    // Once closed, the box deletes itself and `m_dialog` turns null, so no handler has to clear
    // it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(QStringLiteral("Wrenfold"));
    box->setText(text);
    box->setInformativeText(informative);
    // A reader names the alert by its question, not by the program.
    box->setAccessibleName(text);
    // The pointer now names the new box, and the late deletion of an earlier one no longer affects
    // it.
    m_dialog = box;
    m_dialogKind = kind;
    return box;
}

void TreeDrawer::confirmPurchase(TreeSpecies species)
{
    QMessageBox* box = makeDialog(Dialog::confirmation, TreeShop::purchaseTitle(species),
                                  TreeShop::purchaseMessage(species, currentBalance()));
    box->setObjectName(QStringLiteral("purchaseConfirmation"));
    // The locale groups the digits: in US English a price of 1200 reads "Buy for 1,200".
    QPushButton* buy =
        box->addButton(QStringLiteral("Buy for ") + QLocale().toString(speciesPrice(species)), QMessageBox::AcceptRole);
    buy->setObjectName(QStringLiteral("buy"));
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Return buys and Escape cancels.
    box->setDefaultButton(buy);
    box->setEscapeButton(cancel);
    connect(buy, &QPushButton::clicked, this, [this, species] {
        // The purchase selects the species itself.
        const std::optional<QString> refusal = m_focus.buy(species);
        // An empty optional means that the purchase went through. Otherwise it has the reason, and
        // the drawer stays open behind the alert.
        if (refusal)
            showFailure(*refusal);
        else
            dismiss();
    });
    // Returns at once, unlike `exec`: the answer comes through the click above, and no nested
    // event loop is left running if the drawer is deleted meanwhile.
    box->open();
}

void TreeDrawer::showShortfall(TreeSpecies species, qint64 missing)
{
    QMessageBox* box =
        makeDialog(Dialog::shortfall, QStringLiteral("Not enough coins"), TreeShop::shortfallMessage(species, missing));
    box->setObjectName(QStringLiteral("shortfallAlert"));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    ok->setObjectName(QStringLiteral("ok"));
    // The one button answers both Return and Escape, and pressing it does no more than close the
    // box.
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->open();
}

void TreeDrawer::showFailure(const QString& message)
{
    // If the purchase question is still up, `makeDialog` closes it first, so the alert takes its
    // place.
    QMessageBox* box = makeDialog(Dialog::failure, QStringLiteral("Couldn't buy it"), message);
    box->setObjectName(QStringLiteral("failureAlert"));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    ok->setObjectName(QStringLiteral("ok"));
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->open();
}

} // namespace wren
