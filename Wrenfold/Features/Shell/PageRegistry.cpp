#include "Features/Shell/PageRegistry.h"

#include "Features/Shell/PlaceholderPage.h"

#include <utility>

namespace wren {

PageRegistry PageRegistry::standard()
{
    PageRegistry registry;
    return registry;
}

void PageRegistry::set(Page page, Factory factory)
{
    m_factories[page] = std::move(factory);
}

QWidget* PageRegistry::make(Page page, AppModel& model) const
{
    if (const auto found = m_factories.find(page); found != m_factories.end() && found->second) {
        if (QWidget* view = found->second(model))
            return view;
    }
    return new PlaceholderPage(Pages::title(page));
}

} // namespace wren
