#include "Features/Shared/SegmentedControl.h"

#include "Features/Shared/SegmentButton.h"

#include <QButtonGroup>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPalette>
#include <QToolButton>

#include <algorithm>

namespace wren {

SegmentedControl::SegmentedControl(const QString& label, const QStringList& options, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_group->setExclusive(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < options.size(); ++i) {
        auto* button = new SegmentButton(this);
        button->setText(options[i]);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::StrongFocus);
        // Never narrower than its text: a squeezed row of options would clip one ("ssignment:").
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setProperty("segment", i == 0 ? "first" : i == options.size() - 1 ? "last" : "middle");
        m_group->addButton(button, i);
        button->installEventFilter(this);
        layout->addWidget(button);
        m_buttons.append(button);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && id != m_current) {
            m_current = id;
            if (!hasFocusInside())
                tabToCurrent();
            Q_EMIT currentIndexChanged(id);
        }
    });
    if (!m_buttons.isEmpty()) {
        m_buttons.first()->setChecked(true);
        m_current = 0;
    }
    tabToCurrent();
    restyle();
}

bool SegmentedControl::hasFocusInside() const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && isAncestorOf(focused);
}

void SegmentedControl::tabToCurrent()
{
    // One Tab stop for the whole picker, at the checked option, so Tab lands where a reader hears "checked"; the
    // arrows move among the options. While the keyboard is inside, Qt keeps the stop on the focused option.
    for (int i = 0; i < m_buttons.size(); ++i) {
        QToolButton* button = m_buttons[i];
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(i == m_current ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

bool SegmentedControl::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the picker (not the window: it comes back to the same option) puts its stop back on the checked one.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !hasFocusInside())
            tabToCurrent();
    }
    return QWidget::eventFilter(watched, event);
}

void SegmentedControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_buttons.size() || index == m_current)
        return;
    m_buttons[index]->setChecked(true);
}

void SegmentedControl::setMinimumContentWidth(int width)
{
    m_minimumContentWidth = width;
    updateGeometry();
}

QSize SegmentedControl::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    hint.setWidth(std::max(hint.width(), m_minimumContentWidth));
    return hint;
}

void SegmentedControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        restyle();
    QWidget::changeEvent(event);
}

void SegmentedControl::restyle()
{
    // Joined segments: one frame around all, the checked one filled with the accent. Each option carries the
    // sheet, not the picker: a widget's own sheet fixes its palette, and the picker would hear of no later switch
    // of the desktop's palette. The colours are written out from the picker's palette rather than named as
    // palette roles, which a sheet resolves once, when it is set: each switch gives a new sheet.
    const QPalette colours = palette();
    const auto name = [&colours](QPalette::ColorRole role) { return colours.color(role).name(QColor::HexArgb); };
    const QString sheet =
        QStringLiteral("QToolButton { border: 1px solid %1; border-left: none; padding: 3px 14px;"
                       " background: %2; color: %3; }"
                       "QToolButton[segment=\"first\"] { border-left: 1px solid %1; border-top-left-radius: 6px;"
                       " border-bottom-left-radius: 6px; }"
                       "QToolButton[segment=\"last\"] { border-top-right-radius: 6px; border-bottom-right-radius: 6px; }"
                       "QToolButton:checked { background: %4; color: %5; }")
            .arg(name(QPalette::Mid), name(QPalette::Button), name(QPalette::ButtonText), name(QPalette::Highlight),
                 name(QPalette::HighlightedText));
    for (QToolButton* button : std::as_const(m_buttons)) {
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    }
}

} // namespace wren
