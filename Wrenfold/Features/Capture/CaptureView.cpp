/*
 * Builds and paints the quick-capture content and keeps it in step with the draft it was given.
 * Edits in the field, picker clicks and type keys go into the draft, whose signals then update the
 * widgets and recompute the status line. That line is chosen in refreshStatus, coloured by
 * applyIcons and fitted by elideStatus, which runs again when the label is resized. Saving and
 * cancelling are left to callbacks the owner sets. Library changes and showing the box recompute
 * the line too, since the preview depends on the groups and the clock.
 */
#include "Features/Capture/CaptureView.h"

#include "Features/Capture/CaptureDraft.h"
#include "Features/Capture/CapturePreview.h"
#include "Features/Capture/SubmitTextView.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/ThemeColor.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Clock.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <QtMath>

#include <algorithm>
#include <array>

namespace wren {

namespace {

// The layout adds boxMargin and padding, so the content starts 8 + 14 = 22 from each edge of the
// widget.
constexpr int boxMargin = 8;
constexpr int padding = 14;
constexpr int iconFrame = 32;
constexpr int rowSpacing = 10;
constexpr int columnSpacing = 6;
constexpr int fieldHeight = 64;
// The icon's frame plus the row spacing: picker and status line start where the field does.
constexpr int leadingInset = iconFrame + rowSpacing;

const ThemeColor green{QColor(0x24, 0x8A, 0x3D), QColor(0x30, 0xD1, 0x58)};
const ThemeColor orange{QColor(0xC2, 0x5E, 0x00), QColor(0xFF, 0x9F, 0x0A)};

// One picker button. The label is what is seen; name and keys are kept apart from it so that a
// screen reader gets them separately.
struct KindButton
{
    // Its integer value is the button's id in the group, which the click handler casts back to a
    // kind.
    Item::Kind kind;
    const char* label;
    const char* name;
    const char* keys;
};

// The keys here are only text: the field recognises the chords itself and reports them through
// onTypeKey. A changed chord has to be changed in both places.
constexpr std::array<KindButton, 3> kindButtons{{{Item::Kind::task, "Task  Shift+Ctrl+T", "Task", "Shift+Ctrl+T"},
                                                 {Item::Kind::assignment, "Assignment  Shift+Ctrl+A", "Assignment",
                                                  "Shift+Ctrl+A"},
                                                 {Item::Kind::exam, "Exam  Shift+Ctrl+E", "Exam", "Shift+Ctrl+E"}}};

/// The symbol in one colour, as the design tints it; the theme's own icon only where we have no drawing.
QPixmap tintedSymbol(const QString& name, int size, const QColor& colour, qreal ratio)
{
    const std::optional<QPainterPath> path = SymbolIcon::fallbackPath(name);
    if (!path)
        return SymbolIcon::icon(name).pixmap(QSize(size, size), ratio);
    // The pixmap holds physical pixels while the painter works in logical ones: size 12 at ratio 2
    // makes 24 by 24 pixels, still drawn as 12 by 12.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps 24 units of the path onto `size`, so a 12-pixel symbol is drawn at half scale.
    painter.scale(size / 24.0, size / 24.0);
    painter.fillPath(*path, colour);
    return pixmap;
}

} // namespace

const QString CaptureView::placeholderText = QStringLiteral("Capture something…  (try: essay draft by friday)");
const QString CaptureView::hintText =
    QStringLiteral("Return saves · Shift+Return new line · Ctrl+U high priority · Esc cancels");

void paintCaptureBox(QPainter& painter, const QRectF& rect, const CaptureBoxStyle& style)
{
    if (style.background.alpha() > 0)
        painter.fillRect(rect, style.background);
    const QRectF box = rect.adjusted(style.margin, style.margin, -style.margin, -style.margin);
    // A rectangle no larger than its two margins leaves no room for a card, so only the background
    // is painted.
    if (box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A soft shadow: rings that grow into the margin, slightly lower than the card, fading outwards.
    for (int step = int(style.margin); step >= 1; --step) {
        QColor shade = style.shadow;
        // The outermost ring is the faintest and comes first. With a margin of 8, step 8 has 1/8
        // of the shadow's alpha and step 1 all of it; the rings overlap, so the shade also builds
        // up towards the card. A margin of 0 never enters the loop, so nothing divides by zero.
        shade.setAlphaF(style.shadow.alphaF() * float(style.margin + 1 - step) / float(style.margin));
        painter.setBrush(shade);
        const double grow = step;
        // Only the top edge is moved down by 2, which makes the shadow reach less far above the
        // card than below; the intersection keeps the rings inside `rect`.
        const QRectF ring = box.adjusted(-grow, -grow + 2, grow, grow).intersected(rect);
        painter.drawRoundedRect(ring, style.radius + grow, style.radius + grow);
    }
    QPainterPath card;
    card.addRoundedRect(box, style.radius, style.radius);
    painter.fillPath(card, style.fill);
    // A stroke is centred on its path, so the path is inset by half the stroke's width to keep the
    // whole line inside the card. The radius shrinks equally, which keeps the corners parallel.
    const double half = style.strokeWidth / 2;
    QPainterPath border;
    border.addRoundedRect(box.adjusted(half, half, -half, -half), style.radius - half, style.radius - half);
    painter.strokePath(border, QPen(style.stroke, style.strokeWidth));
    painter.restore();
}

CaptureView::CaptureView(CaptureDraft& draft, const LibraryModel& library, const Clock& clock,
                         std::function<Calendar()> calendar, QWidget* parent)
    : QWidget(parent), m_draft(draft), m_library(library), m_clock(clock), m_calendar(std::move(calendar))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(boxMargin + padding, boxMargin + padding, boxMargin + padding, boxMargin + padding);
    column->setSpacing(columnSpacing);

    auto* row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    m_leaf = new QLabel(this);
    // The extra 4 pixels of height are used up by the top margin below, so the icon keeps a full
    // 32-pixel square but sits 4 lower, nearer the first line of text.
    m_leaf->setFixedSize(iconFrame, iconFrame + 4);
    m_leaf->setContentsMargins(0, 4, 0, 0);
    m_leaf->setAlignment(Qt::AlignCenter);
    row->addWidget(m_leaf, 0, Qt::AlignTop);
    m_field = new SubmitTextView(this);
    // 64 high, or three lines of the field's font, whichever is more: a taller font (Noto Sans) showed two lines of a
    // three-line capture and scrolled its first, with the "!" and the course code, out of sight.
    // The field lays each line out at the font's unrounded height, rounded up, a pixel apart.
    const int threeLines = 3 * (qCeil(QFontMetricsF(m_field->font()).lineSpacing()) + 1) +
                           2 * qCeil(m_field->document()->documentMargin()) + 2 * m_field->frameWidth();
    // With a line spacing of 20.4, a document margin of 6 and no frame, three lines need 3 * (21 +
    // 1) + 12 = 78, which beats 64; with a spacing of 15 they need 60, and 64 stands.
    m_field->setFixedHeight(std::max(fieldHeight, threeLines));
    m_field->setPlaceholder(placeholderText);
    m_field->setAccessibleName(tr("Capture"));
    row->addWidget(m_field, 1, Qt::AlignTop);
    column->addLayout(row);

    auto* picker = new QHBoxLayout;
    picker->setContentsMargins(leadingInset, 0, 0, 0);
    picker->setSpacing(0);
    m_kinds = new QButtonGroup(this);
    m_kinds->setExclusive(true);
    for (const KindButton& entry : kindButtons) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(entry.label));
        button->setCheckable(true);
        // Reached with Tab from the field; the reader hears the kind, then its key.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAccessibleName(QString::fromUtf8(entry.name));
        button->setAccessibleDescription(tr("Type") + QStringLiteral(", ") + QString::fromUtf8(entry.keys));
        QFont font = button->font();
        font.setPixelSize(11);
        button->setFont(font);
        m_kinds->addButton(button, int(entry.kind));
        picker->addWidget(button);
    }
    picker->addStretch(1);
    column->addLayout(picker);

    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(leadingInset, 0, 0, 0);
    statusRow->setSpacing(4);
    m_statusIcon = new QLabel(this);
    m_statusIcon->setFixedSize(12, 12);
    statusRow->addWidget(m_statusIcon);
    m_statusLabel = new QLabel(this);
    // Typed text and error sentences are never markup.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setWordWrap(false);
    // Ignoring the text's own width lets the layout alone decide how wide the label is. Otherwise
    // a long title would ask for more room instead of being cut to the room there is.
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont caption = m_statusLabel->font();
    caption.setPixelSize(12);
    m_statusLabel->setFont(caption);
    // The layout can resize the label without this view's code being called, so its Resize events
    // are watched to fit the text again.
    m_statusLabel->installEventFilter(this);
    statusRow->addWidget(m_statusLabel, 1);
    column->addLayout(statusRow);
    column->addStretch(1);

    // The field writes the draft; the draft writes the field only when they differ, so the cursor stays.
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] { m_draft.setText(m_field->toPlainText()); });
    connect(&m_draft, &CaptureDraft::textChanged, this, &CaptureView::applyText);
    // idClicked comes from a user's click and not from setChecked, so applyKind can check a button
    // without writing back to the draft.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int id) { m_draft.setKind(Item::Kind(id)); });
    connect(&m_draft, &CaptureDraft::kindChanged, this, &CaptureView::applyKind);
    // The callback is looked up at each key press, so the owner may set or replace it after
    // construction.
    m_field->onSubmit = [this] {
        if (onSubmit)
            onSubmit();
    };
    m_field->onCancel = [this] {
        if (onCancel)
            onCancel();
    };
    // The field treats the type chords as its own only while this is set. It sends 'a', 'e' or
    // 't', so the last branch stands for 't'.
    m_field->onTypeKey = [this](QChar letter) {
        const Item::Kind kind = letter == QLatin1Char('a')   ? Item::Kind::assignment
                                : letter == QLatin1Char('e') ? Item::Kind::exam
                                                             : Item::Kind::task;
        m_draft.setKind(kind);
    };

    // Connected after applyText and applyKind, so on a text or kind change the widgets are updated
    // before the status line is recomputed.
    for (auto signal : {&CaptureDraft::textChanged, &CaptureDraft::kindChanged, &CaptureDraft::confirmationChanged,
                        &CaptureDraft::errorChanged})
        connect(&m_draft, signal, this, &CaptureView::refreshStatus);
    // The outcome of a save is spoken as it comes: the status line is only seen.
    m_notice = new SpokenNotice(this);
    connect(&m_draft, &CaptureDraft::confirmationChanged, this, [this] {
        if (m_draft.confirmation())
            m_notice->say(*m_draft.confirmation());
    });
    connect(&m_draft, &CaptureDraft::errorChanged, this, [this] {
        if (m_draft.error())
            m_notice->say(*m_draft.error());
    });
    // A group added, renamed or archived can change the course the preview names, even when the
    // draft stays the same.
    connect(&m_library, &LibraryModel::activeGroupsChanged, this, &CaptureView::refreshStatus);
    connect(&m_library, &LibraryModel::archivedGroupsChanged, this, &CaptureView::refreshStatus);

    // Signals report only later changes, so what the draft already holds is copied in here once.
    applyText();
    applyKind();
    refreshStatus();
}

// Only the painting depends on this. The layout's margins stay the same, so the content does not
// move when the compositor starts or stops.
void CaptureView::setComposited(bool composited)
{
    if (m_composited == composited)
        return;
    m_composited = composited;
    update();
}

// The comparison also ends the round trip: an edit sets the draft, the draft signals back, and the
// texts are already equal. Without it setPlainText would drop the undo history as well.
void CaptureView::applyText()
{
    if (m_field->toPlainText() != m_draft.text())
        m_field->setPlainText(m_draft.text());
}

// The group is exclusive, so checking one button unchecks the others. A kind without a button
// leaves the picker as it was.
void CaptureView::applyKind()
{
    if (QAbstractButton* button = m_kinds->button(int(m_draft.kind())); button && !button->isChecked())
        button->setChecked(true);
}

// The first match wins: confirmation, then error, then preview, then hint. The outcome of a save
// therefore hides the preview for as long as the draft holds it.
void CaptureView::refreshStatus()
{
    // Cleared first so that it is set only in the preview state; elideStatus tells by it whether
    // to cut by parts or at the end.
    m_preview.reset();
    if (m_draft.confirmation()) {
        m_status = Status::confirmation;
        m_statusText = *m_draft.confirmation();
    } else if (m_draft.error()) {
        m_status = Status::error;
        m_statusText = *m_draft.error();
    } else if (const auto preview =
                   CapturePreview::line(m_draft.text(), m_draft.kind(), m_clock.now(), m_calendar(),
                                        m_library.activeGroups(), m_library.archivedGroups())) {
        m_status = Status::preview;
        m_preview = preview;
        m_statusText = CapturePreview::joined(*preview, preview->title);
    } else {
        m_status = Status::hint;
        m_statusText = hintText;
    }
    // Showing or hiding the icon changes the label's width once the layout runs; the Resize that
    // follows fits the text again.
    applyIcons();
    elideStatus();
}

void CaptureView::applyIcons()
{
    QColor colour = palette().color(QPalette::PlaceholderText);
    if (m_status == Status::confirmation)
        colour = green.resolve(palette());
    else if (m_status == Status::error)
        colour = orange.resolve(palette());
    // The label gets a function of the palette instead of a finished colour, unlike the icons,
    // whose colour is fixed in their pixels.
    PaletteColor labelColour = [](const QPalette& palette) { return palette.color(QPalette::PlaceholderText); };
    if (m_status == Status::confirmation)
        labelColour = AppliedTextColors::variant(green);
    else if (m_status == Status::error)
        labelColour = AppliedTextColors::variant(orange);
    AppliedTextColors::shared().keep(*m_statusLabel, std::move(labelColour));
    const qreal ratio = devicePixelRatioF();
    // Redrawn on each call, though it is green in every state, because the palette or the pixel
    // ratio may have changed.
    m_leaf->setPixmap(tintedSymbol(QStringLiteral("leaf.fill"), 22, green.resolve(palette()), ratio));
    if (m_status == Status::confirmation || m_status == Status::error) {
        const QString symbol = m_status == Status::confirmation ? QStringLiteral("checkmark.circle.fill")
                                                                : QStringLiteral("exclamationmark.triangle.fill");
        m_statusIcon->setPixmap(tintedSymbol(symbol, 12, colour, ratio));
        m_statusIcon->show();
    } else {
        // A hidden widget takes no room in the row, so preview and hint text start right at the
        // leading inset.
        m_statusIcon->hide();
    }
}

void CaptureView::elideStatus()
{
    // A failure is shown whole, wrapped: its reason is the way out, and the promise that the text is safe ends it.
    const bool wrap = m_status == Status::error;
    m_statusLabel->setWordWrap(wrap);
    // Before the first layout there may be no width to fit; the whole text is then set, and a
    // later Resize cuts it.
    const int width = m_statusLabel->width();
    QString shown = m_statusText;
    // A long title gives way before the kind, course, due day and priority the student checks before Return.
    if (!wrap && width > 0)
        shown = m_preview ? CapturePreview::fitted(*m_preview, m_statusLabel->fontMetrics(), width)
                          : m_statusLabel->fontMetrics().elidedText(m_statusText, Qt::ElideRight, width);
    m_statusLabel->setText(shown);
    // The tooltip carries the whole text only when the label shows less than that.
    m_statusLabel->setToolTip(shown == m_statusText ? QString() : m_statusText);
}

void CaptureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The style is built from the palette at each paint, so a theme change leaves no old colours
    // behind.
    paintCaptureBox(painter, QRectF(rect()), CaptureBoxStyle::fromPalette(palette(), m_composited));
}

bool CaptureView::eventFilter(QObject* watched, QEvent* event)
{
    // The label already has its new width when this event arrives, and the event is still passed
    // on to it.
    if (watched == m_statusLabel && event->type() == QEvent::Resize)
        elideStatus();
    return QWidget::eventFilter(watched, event);
}

void CaptureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The day may have changed while the box was hidden.
    refreshStatus();
}

void CaptureView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A palette change can come while the constructor is still running. The status label is made
    // after the leaf and the status icon, so once it exists applyIcons has all its labels. The
    // text stays the same and needs no new fitting.
    if (event->type() == QEvent::PaletteChange && m_statusLabel)
        applyIcons();
}

} // namespace wren
