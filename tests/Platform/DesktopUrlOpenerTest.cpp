/*
 * Checks whether a link has a program to open it, judged from files in a temporary folder and not
 * from the apps installed on the machine. canOpen looks for a default in mimeapps.list and for
 * installed entries that list the scheme; either one is enough.
 */
#include "support/WrenTest.h"

#include "Platform/DesktopUrlOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wren {
namespace {

const QUrl kMailLink(QStringLiteral("mailto:feedback@wrenfold.example?subject=Hi"));

class DesktopUrlOpenerTest : public testing::Test
{
protected:
    // Creates missing parent folders first. The ASSERT ends only this helper, not the test that
    // called it.
    void write(const QString& relative, const QByteArray& text)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Built anew for every check, so files written between two checks count even if an opener kept
    // what it had read.
    DesktopUrlOpener opener() const
    {
        return DesktopUrlOpener(
            {m_dir.filePath(QStringLiteral("config/mimeapps.list"))},
            {m_dir.filePath(QStringLiteral("local/applications")), m_dir.filePath(QStringLiteral("usr/applications"))});
    }

    QTemporaryDir m_dir;
};

TEST_F(DesktopUrlOpenerTest, NoDefaultAndNoAppListingMailMeansNoHandler)
{
    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/html=firefox.desktop\n");
    write(QStringLiteral("usr/applications/org.gnome.gedit.desktop"),
          "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=gedit %U\nMimeType=text/plain;\n");
    // A default for text/html and an editor for plain text say nothing about mailto.
    EXPECT_FALSE(opener().canOpen(kMailLink));
    // A file link passes although no app here lists folders, while text without a scheme is turned
    // down.
    EXPECT_TRUE(opener().canOpen(QUrl(QStringLiteral("file:///tmp"))));
    EXPECT_FALSE(opener().canOpen(QUrl(QStringLiteral("no scheme"))));
}

TEST_F(DesktopUrlOpenerTest, DefaultInMimeAppsFindsTheHandler)
{
    write(QStringLiteral("config/mimeapps.list"),
          "[Default Applications]\nx-scheme-handler/mailto=org.mozilla.Thunderbird.desktop\n");
    EXPECT_TRUE(opener().canOpen(kMailLink));
    // The default holds for its own scheme only; https has none here.
    EXPECT_FALSE(opener().canOpen(QUrl(QStringLiteral("https://wrenfold.example"))));
}

TEST_F(DesktopUrlOpenerTest, AnInstalledAppListingTheSchemeFindsTheHandler)
{
    write(QStringLiteral("usr/applications/hidden-mail.desktop"),
          "[Desktop Entry]\nType=Application\nName=Old Mail\nExec=oldmail\nHidden=true\n"
          "MimeType=x-scheme-handler/mailto;\n");
    EXPECT_FALSE(opener().canOpen(kMailLink)); // a hidden entry counts as removed

    // The hidden entry stays in place, so this also shows that it does not hide another app for
    // the same scheme.
    write(QStringLiteral("local/applications/org.gnome.Evolution.desktop"),
          "[Desktop Entry]\nType=Application\nName=Evolution\nExec=evolution %U\n"
          "MimeType=text/calendar;x-scheme-handler/mailto;\n");
    EXPECT_TRUE(opener().canOpen(kMailLink));
}

} // namespace
} // namespace wren
