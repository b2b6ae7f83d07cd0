#include "Features/Focus/Timer/Garden.h"

#include "Features/Focus/ArtWidgets/GardenScene.h"

#include <QBoxLayout>
#include <QWidgetItem>

#include <algorithm>

namespace wren {

static_assert(GardenScene::cardMargins.toMargins() == Garden::shadowRoom,
              "the garden reaches beyond its card exactly as far as the scene's shadow");

namespace {

/// The garden's place in its layout is its card; the widget is placed around it with the shadow's room.
class GardenCardItem final : public QWidgetItem
{
public:
    explicit GardenCardItem(Garden* garden) : QWidgetItem(garden) {}

    QSize sizeHint() const override { return cardSize(QWidgetItem::sizeHint()); }
    QSize minimumSize() const override { return cardSize(QWidgetItem::minimumSize()); }
    QSize maximumSize() const override { return cardSize(QWidgetItem::maximumSize()); }

    void setGeometry(const QRect& rect) override
    {
        if (!isEmpty())
            widget()->setGeometry(rect.marginsAdded(Garden::shadowRoom));
    }

    QRect geometry() const override { return widget()->geometry().marginsRemoved(Garden::shadowRoom); }

private:
    static int withoutRoom(int length, int room)
    {
        // The largest layout sizes stay the largest.
        return length >= QLAYOUTSIZE_MAX ? length : std::max(0, length - room);
    }

    static QSize cardSize(QSize widgetSize)
    {
        const QMargins room = Garden::shadowRoom;
        return {withoutRoom(widgetSize.width(), room.left() + room.right()),
                withoutRoom(widgetSize.height(), room.top() + room.bottom())};
    }
};

} // namespace

Garden::Garden(const Clock& clock, ArtEnvironment& environment, std::function<Calendar()> calendar, QWidget* parent)
    : QWidget(parent), m_scene(new GardenScene(clock, environment, std::move(calendar), this))
{
    setObjectName(QStringLiteral("garden"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(leastGardenHeight + shadowRoom.top() + shadowRoom.bottom());
    setMaximumHeight(maximumGardenHeight + shadowRoom.top() + shadowRoom.bottom());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scene);
}

Garden::~Garden()
{
    // The content goes while the scene is still whole: left to the scene's own child clean-up, its destroyed
    // signal would reach a scene that is already half gone.
    m_scene->setContent(nullptr);
}

void Garden::addTo(QBoxLayout& layout)
{
    layout.addItem(new GardenCardItem(this));
}

QRect Garden::cardGeometry() const
{
    return geometry().marginsRemoved(shadowRoom);
}

QSize Garden::sizeHint() const
{
    return {m_scene->sizeHint().width(), idealGardenHeight + shadowRoom.top() + shadowRoom.bottom()};
}

QSize Garden::minimumSizeHint() const
{
    return {m_scene->minimumSizeHint().width(), leastGardenHeight + shadowRoom.top() + shadowRoom.bottom()};
}

} // namespace wren
