#pragma once

#include "Features/Home/HomeScreenFixture.h"
#include "Features/Shell/RootView.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace wren::test {

/// The home screen's models under a whole window, shown on demand at a fixed size.
class RootViewFixture : public HomeScreenFixture
{
protected:
    /// The window on `page`, laid out and settled.
    RootView& show(Page page)
    {
        if (!m_root) {
            m_root = std::make_unique<RootView>(*m_model, m_services.shell());
            m_root->resize(1100, 760);
            m_root->show();
            QApplication::setActiveWindow(m_root.get());
        }
        m_model->setPage(page);
        settle();
        QCoreApplication::processEvents();
        return *m_root;
    }

    std::unique_ptr<RootView> m_root;
};

} // namespace wren::test
