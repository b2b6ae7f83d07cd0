#include "Features/Shared/AppliedTextColors.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <utility>

namespace wren {

namespace {

/// The palette `widget` takes its colours from when its own text colour is set: its parent's, else the application's.
QPalette inherited(const QWidget& widget)
{
    if (const QWidget* parent = widget.parentWidget(); parent != nullptr && !widget.isWindow())
        return parent->palette();
    return QApplication::palette(&widget);
}

} // namespace

AppliedTextColors& AppliedTextColors::shared()
{
    static AppliedTextColors colors;
    return colors;
}

PaletteColor AppliedTextColors::variant(const ThemeColor& color)
{
    return [color](const QPalette& palette) { return color.resolve(palette); };
}

void AppliedTextColors::keep(QWidget& widget, PaletteColor color)
{
    QWidget* const key = &widget;
    if (!m_entries.contains(key)) {
        connect(key, &QObject::destroyed, this, [this, key] { m_entries.remove(key); });
        key->installEventFilter(this);
    }
    const QColor derived = color(inherited(widget));
    m_entries.insert(key, Entry{std::move(color), derived});
    set(widget, derived);
}

bool AppliedTextColors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && watched != m_setting)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && m_entries.contains(widget)) {
            follow(*widget);
            settleLater();
        }
    return false;
}

void AppliedTextColors::settleLater()
{
    if (m_settleQueued || m_settling)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(this, &AppliedTextColors::settle, Qt::QueuedConnection);
}

void AppliedTextColors::settle()
{
    m_settleQueued = false;
    // qt6ct hands its copies out in no order of parents and children: an owner told of its change before the
    // widgets between it and its text sets the text's colour again from a parent that still shows the old palette,
    // and the copy the parent gets later does not reach a text with a palette of its own. Once every widget has its
    // copy, each colour is worked out again from where it now stands.
    m_settling = true;
    const QList<QWidget*> widgets = m_entries.keys();
    for (QWidget* const widget : widgets) {
        // Told of its new colour, a widget may restyle or remove others: each is looked up afresh.
        if (m_entries.contains(widget))
            follow(*widget);
    }
    m_settling = false;
}

void AppliedTextColors::follow(QWidget& widget)
{
    const auto kept = m_entries.find(&widget);
    const QPalette& own = widget.palette();
    // A palette that still carries the colour was passed down from the parent, which holds the new colours; one
    // whose text is another colour was handed over whole and is itself the new palette.
    const bool handedOver =
        own.color(QPalette::WindowText) != kept->applied || own.color(QPalette::ButtonText) != kept->applied;
    const QColor derived = kept->color(handedOver ? own : inherited(widget));
    kept->applied = derived;
    set(widget, derived);
}

void AppliedTextColors::set(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    if (palette.color(QPalette::WindowText) == color && palette.color(QPalette::ButtonText) == color &&
        palette.isBrushSet(QPalette::Active, QPalette::WindowText) &&
        palette.isBrushSet(QPalette::Active, QPalette::ButtonText))
        return;
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    // The widget is told of the palette it was just given; its children that keep colours of their own follow.
    QWidget* const outer = std::exchange(m_setting, &widget);
    widget.setPalette(palette);
    m_setting = outer;
}

} // namespace wren
