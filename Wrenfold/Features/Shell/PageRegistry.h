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
    /// Builds the page's view for the model inside `parent`, the window's page column. Built there, not moved in
    /// later: a page that puts the keyboard somewhere as it is built (the focus result's "Done") must do so in the
    /// window it shows in.
    using Factory = std::function<QWidget*(AppModel&, QWidget* parent)>;

    /// The application's pages, the focus page over `music` (it shows its title without). Each page's view
    /// registers itself here once it is built; until then the page shows its title.
    static PageRegistry standard(MusicController* music);

    void set(Page page, Factory factory);
    /// A new view for `page` inside `parent`, a `PlaceholderPage` with the page's title when none is registered.
    QWidget* make(Page page, AppModel& model, QWidget* parent) const;

private:
    std::map<Page, Factory> m_factories;
};

} // namespace wren
