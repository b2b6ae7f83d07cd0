#include "Features/Focus/Timer/Garden.h"

#include "Features/Focus/ArtWidgets/GardenScene.h"

#include <QVBoxLayout>

namespace wren {

Garden::Garden(const Clock& clock, ArtEnvironment& environment, std::function<Calendar()> calendar, QWidget* parent)
    : QWidget(parent), m_scene(new GardenScene(clock, environment, std::move(calendar), this))
{
    setObjectName(QStringLiteral("garden"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(minimumGardenHeight);
    setMaximumHeight(maximumGardenHeight);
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

QSize Garden::sizeHint() const
{
    return {m_scene->sizeHint().width(), idealGardenHeight};
}

QSize Garden::minimumSizeHint() const
{
    return {m_scene->minimumSizeHint().width(), minimumGardenHeight};
}

} // namespace wren
