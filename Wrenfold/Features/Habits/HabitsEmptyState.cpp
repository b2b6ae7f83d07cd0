/*
 * Builds the invitation to pick habits: one button per suggested draft, laid out by a private
 * wrapping layout, and a custom button whose click is passed on as a signal. A suggestion's click
 * hands its draft and the model to the add menu's helper. The model's change signal then drives a
 * refresh that enables each button by whether its name is taken. The layout answers Qt's height
 * question and does the real placement with one shared routine, so the height it reports and the
 * lines it places agree.
 */
#include "Features/Habits/HabitsEmptyState.h"

#include "Features/Habits/AddHabitMenu.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

/// The suggestions left to right, each at its own width, taking a further line where the next would not fit: at
/// the desktop's larger fonts the four no longer fit the page's narrowest column on one line.
class WrappingRow final : public QLayout
{
public:
    explicit WrappingRow(int spacing) : m_spacing(spacing) { setContentsMargins(0, 0, 0, 0); }
    ~WrappingRow() override
    {
        // The qualified call names this class's own takeAt, since virtual dispatch in a destructor
        // would not reach a subclass anyway. Only the layout items are deleted here; the buttons
        // they wrap belong to their parent widget.
        while (QLayoutItem* item = WrappingRow::takeAt(0))
            delete item;
    }
    WrappingRow(const WrappingRow&) = delete;
    WrappingRow& operator=(const WrappingRow&) = delete;

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // `value` gives null past the end, which is how Qt's loops over a layout know where to stop;
    // plain indexing would assert or read out of range.
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run at this width: nothing moves, and the zero height of the rectangle has no effect
    // because wrapping looks at widths only.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }

    /// All on one line.
    QSize sizeHint() const override
    {
        QSize size;
        for (const QLayoutItem* item : m_items) {
            // A hidden button's item counts as empty, so it takes neither width nor spacing.
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            size.rwidth() += (size.width() > 0 ? m_spacing : 0) + hint.width();
            size.setHeight(std::max(size.height(), hint.height()));
        }
        return size.grownBy(contentsMargins());
    }

    /// One under another: the widest suggestion whole.
    QSize minimumSize() const override
    {
        QSize size;
        for (const QLayoutItem* item : m_items) {
            if (!item->isEmpty())
                size = size.expandedTo(item->sizeHint());
        }
        return size.grownBy(contentsMargins());
    }

    void setGeometry(const QRect& rect) override
    {
        // The base class stores the rectangle for `geometry()`; the items are placed separately
        // below.
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    /// Places the items in `rect` when `place` is set; answers the height they take.
    int arrange(const QRect& rect, bool place) const
    {
        // Positions are worked out left to right and mirrored only at placement. With spacing 8,
        // an area 300 wide and items 120, 100 and 90 wide, each 30 high, the first two start at 0
        // and 128. The third would end at 236 + 90 = 326, so it starts a second line at y 38, and
        // the height is 68.
        const QRect area = rect.marginsRemoved(contentsMargins());
        const Qt::LayoutDirection direction = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
        int x = area.x();
        int y = area.y();
        int lineHeight = 0;
        for (QLayoutItem* item : m_items) {
            if (item->isEmpty())
                continue;
            // An item wider than the whole area is cut to the area's width, so it fills a line of
            // its own instead of running past the edge.
            const QSize hint(std::min(item->sizeHint().width(), std::max(area.width(), 0)), item->sizeHint().height());
            // The first item on a line never wraps, whatever its width; without that check an item
            // could leave an empty line above it.
            if (x > area.x() && x + hint.width() > area.x() + area.width()) {
                x = area.x();
                y += lineHeight + m_spacing;
                lineHeight = 0;
            }
            // `visualRect` flips the rectangle within the area for right-to-left layouts, so the
            // first suggestion then starts at the right edge.
            if (place)
                item->setGeometry(QStyle::visualRect(direction, area, QRect(QPoint(x, y), hint)));
            x += hint.width() + m_spacing;
            lineHeight = std::max(lineHeight, hint.height());
        }
        // `y` already holds the top margin and the offset of `rect`; taking the offset off and
        // adding the bottom margin leaves the full height, margins included.
        return y + lineHeight - rect.y() + contentsMargins().bottom();
    }

    QList<QLayoutItem*> m_items;
    int m_spacing;
};

} // namespace

HabitsEmptyState::HabitsEmptyState(HabitsModel& model, QWidget* parent)
    : QWidget(parent), m_custom(new QPushButton(QStringLiteral("Custom Habit…"), this))
{
    setObjectName(QStringLiteral("habitsEmptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* text = new QLabel(QStringLiteral("Pick a few habits to keep up this semester. Each has a weekly target and a "
                                           "minimum version for bad days, which still counts."),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    AppliedTextColors::shared().keep(*text, UiColor::secondary);
    column->addWidget(text);

    auto* suggestions = new WrappingRow(8);
    for (const HabitDraft& draft : HabitDraft::suggestions()) {
        auto* button = new QPushButton(SymbolIcon::icon(draft.symbol), draft.name, this);
        button->setAutoDefault(false);
        // The draft is captured by value, so the click does not depend on the loop's reference.
        // The model is captured by reference and must outlive this widget.
        connect(button, &QPushButton::clicked, this, [&model, draft] { AddHabitMenu::addSuggestion(model, draft); });
        suggestions->addWidget(button);
        m_suggestions.append(button);
    }
    const auto refresh = [this, &model] {
        const QList<HabitDraft>& drafts = HabitDraft::suggestions();
        // Button and draft are matched by index alone, so the buttons must be made in the order of
        // `suggestions()` and that list must not change while this widget lives.
        for (qsizetype index = 0; index < m_suggestions.size(); ++index)
            m_suggestions[index]->setEnabled(!HabitDraft::nameTaken(model.habits(), drafts[index].name));
    };
    connect(&model, &HabitsModel::habitsChanged, this, refresh);
    // The signal reports later changes only; this call sets the state for the habits that exist
    // already.
    refresh();
    column->addLayout(suggestions);

    m_custom->setObjectName(QStringLiteral("customHabitButton"));
    m_custom->setAutoDefault(false);
    connect(m_custom, &QPushButton::clicked, this, &HabitsEmptyState::customRequested);
    column->addWidget(m_custom, 0, Qt::AlignLeft);
}

} // namespace wren
