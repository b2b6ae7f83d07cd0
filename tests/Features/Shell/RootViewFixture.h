#pragma once

#include "Features/Home/HomeScreenFixture.h"
#include "Features/Shell/RootView.h"
#include "support/AccessibleTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <initializer_list>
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

    /// The first control of the shown page that Tab reaches, or null: where a student's keyboard is inside a page.
    QWidget* firstControlInPage() const
    {
        for (QWidget* child : m_root->pageView()->findChildren<QWidget*>()) {
            if ((child->focusPolicy() & Qt::TabFocus) && child->isVisible() && child->isEnabled())
                return child;
        }
        return nullptr;
    }

    /// What a screen reader must find on a page: an object of `role` named `name`, with `description` when set.
    struct ReaderRow
    {
        Page page;
        QAccessible::Role role;
        const char* name;
        const char* description; // null: not checked
    };

    /// Finds each row's object on its page, listing the names of that role when one is missing.
    void expectReaderFinds(std::initializer_list<ReaderRow> rows)
    {
        for (const ReaderRow& row : rows) {
            SCOPED_TRACE(row.name);
            RootView& root = show(row.page);
            QAccessibleInterface* found = AccessibleTree::find(root, row.role, QString::fromUtf8(row.name));
            ASSERT_NE(found, nullptr)
                << AccessibleTree::names(root, row.role).join(QStringLiteral(" | ")).toStdString();
            if (row.description != nullptr) {
                EXPECT_EQ(found->text(QAccessible::Description), QString::fromUtf8(row.description));
            }
        }
    }

    std::unique_ptr<RootView> m_root;
};

} // namespace wren::test
