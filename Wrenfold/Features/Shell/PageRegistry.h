#pragma once

#include "Models/Page.h"

#include <functional>
#include <map>

class QWidget;

namespace wren {

class AppModel;
class MusicController;

/// Which view each sidebar page shows. The root view asks it for a new view on every page change, so a page
/// starts from its initial state each time it is chosen.
class PageRegistry
{
public:
    /// Builds the page's view for the model; the caller takes ownership.
    using Factory = std::function<QWidget*(AppModel&)>;

    /// The application's pages, the focus page over `music` (it shows its title without). Each page's view
    /// registers itself here once it is built; until then the page shows its title.
    static PageRegistry standard(MusicController* music);

    void set(Page page, Factory factory);
    /// A new view for `page`, a `PlaceholderPage` with the page's title when none is registered.
    QWidget* make(Page page, AppModel& model) const;

private:
    std::map<Page, Factory> m_factories;
};

} // namespace wren
