#include "support/ReaderListening.h"

#include <QObject>

#include <map>

// Qt's switch for "a reader listens" is the platform accessibility's, which only its platform plugins reach (Qt's
// own accessibility tests turn it on through the same private interface). The default one every platform without
// a bridge of its own uses (the offscreen one included) is the base class's, so these two calls reach it. Declared
// here alone, so no other file meets these partial declarations.
class QPlatformAccessibility
{
public:
    void setActive(bool active);
};

class QPlatformIntegration
{
public:
    QPlatformAccessibility* accessibility() const;
};

class QGuiApplicationPrivate
{
public:
    static QPlatformIntegration* platform_integration;
};

namespace wren::test {

namespace {

ReaderListening* s_listening = nullptr;

void setReaderListens(bool listens)
{
    if (QGuiApplicationPrivate::platform_integration == nullptr)
        return;
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platform_integration->accessibility())
        platform->setActive(listens);
}

} // namespace

ReaderListening::ReaderListening()
{
    s_listening = this;
    m_previous = QAccessible::installUpdateHandler(&ReaderListening::hear);
    setReaderListens(true);
}

ReaderListening::~ReaderListening()
{
    setReaderListens(false);
    QAccessible::installUpdateHandler(m_previous);
    s_listening = nullptr;
}

QString ReaderListening::tally() const
{
    std::map<QString, int> counts;
    for (const QString& line : m_heard)
        ++counts[line.section(u' ', 0, 0)];
    QStringList parts;
    for (const auto& [type, count] : counts)
        parts.append(type + u'=' + QString::number(count));
    return parts.join(u' ');
}

void ReaderListening::hear(QAccessibleEvent* event)
{
    if (s_listening == nullptr)
        return;
    const QAccessibleInterface* face = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && face != nullptr && face->role() == QAccessible::Notification) {
        s_listening->m_heard.append(QStringLiteral("notice ") + face->text(QAccessible::Name));
        if (s_listening->onNotice)
            s_listening->onNotice();
        return;
    }
    const QObject* object = event->object();
    const char* className = object != nullptr ? object->metaObject()->className() : "?";
    s_listening->m_heard.append(QStringLiteral("%1 ").arg(int(event->type()), 0, 16) + QString::fromLatin1(className));
}

} // namespace wren::test
