#include "Features/Shared/AppliedTextStyles.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace wren {

AppliedTextStyles& AppliedTextStyles::shared()
{
    static AppliedTextStyles styles;
    return styles;
}

void AppliedTextStyles::keep(QWidget& widget, const TextStyle& style)
{
    if (QCoreApplication* application = QCoreApplication::instance();
        application != nullptr && m_application != application) {
        m_application = application;
        application->installEventFilter(this);
    }
    QWidget* const key = &widget;
    if (!m_entries.contains(key))
        connect(key, &QObject::destroyed, this, [this, key] { m_entries.remove(key); });
    m_entries.insert(key, Entry{style, widget.font()});
}

bool AppliedTextStyles::eventFilter(QObject* watched, QEvent* event)
{
    // The application is told of its new font before it passes the change on to the widgets.
    if (event->type() == QEvent::ApplicationFontChange && watched == QCoreApplication::instance())
        follow(QGuiApplication::font());
    return false;
}

void AppliedTextStyles::follow(const QFont& base)
{
    // A widget told of its new font may style itself or others again, or close a window: each is looked up afresh.
    const QList<QWidget*> widgets = m_entries.keys();
    for (QWidget* const widget : widgets) {
        const auto kept = m_entries.constFind(widget);
        if (kept == m_entries.constEnd() || widget->font() != kept->applied)
            continue;
        const TextStyle style = kept->style;
        widget->setFont(style.font(base));
        if (const auto still = m_entries.find(widget); still != m_entries.end())
            still->applied = widget->font();
    }
}

} // namespace wren
