/*
 * Fills in the feedback dialog, presses its buttons and checks the link it hands to a fake URL
 * opener and the text it puts on the clipboard. Subject and body travel as query values of that
 * link, so they are decoded before they are compared. The parametrised suites repeat one run with
 * and without a working mail app, and with and without diagnostics.
 */
#include "support/WrenTest.h"

#include "Features/Settings/FeedbackView.h"
#include "Features/Shared/DisclosureButton.h"
#include "Models/AppModelFixture.h"
#include "Models/LibraryModel.h"
#include "WrenCore/FeedbackMail.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace wren {
namespace {

// Given to the dialog in place of the real home folder, so that shortening it to "~" works the
// same on any machine.
const QString kFeedbackHome = QStringLiteral("/home/ada");

class FeedbackViewTest : public test::AppModelFixture
{
protected:
    // The version belongs to the whole process and one test changes it. It is kept here and put
    // back in the destructor, so later tests don't see the change.
    FeedbackViewTest() : m_version(QCoreApplication::applicationVersion()) {}

    ~FeedbackViewTest() override
    {
        // The view holds a reference to the model, so it must be gone first.
        m_view.reset();
        m_model.reset();
        QCoreApplication::setApplicationVersion(m_version);
    }

    FeedbackView& make()
    {
        m_model = makeModel();
        m_view = std::make_unique<FeedbackView>(*m_model, urlOpener(), nullptr, kFeedbackHome);
        m_view->show();
        return *m_view;
    }

    /// The fully decoded value of `key` in the one link opened so far.
    QString openedValue(const QString& key)
    {
        // EXPECT notes a wrong count but carries on, so the empty list has to be caught before
        // first() is called.
        EXPECT_EQ(urlOpener().opened.size(), 1);
        if (urlOpener().opened.isEmpty())
            return {};
        return QUrlQuery(urlOpener().opened.first()).queryItemValue(key, QUrl::FullyDecoded);
    }

    QString m_version;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<FeedbackView> m_view;
};

TEST_F(FeedbackViewTest, BodyIsTheMessageAloneUnlessDiagnosticsAreIncluded)
{
    FeedbackView& view = make();
    // The spaces in front and the line break at the end must arrive too: the message isn't
    // trimmed.
    view.messageEdit()->setPlainText(QStringLiteral("  The timer froze.\n"));
    // Copying the diagnostics mustn't put them into the mail; the toggle alone decides that.
    view.copyButton()->click();
    view.mailButton()->click();

    EXPECT_EQ(openedValue(QStringLiteral("body")), QStringLiteral("  The timer froze.\n"));
    EXPECT_FALSE(view.isVisible());
}

TEST_F(FeedbackViewTest, EmptyMessageWithDiagnosticsStartsWithTheirHeading)
{
    FeedbackView& view = make();
    view.diagnosticsToggle()->click();
    view.mailButton()->click();
    // The two line breaks that part the message from the heading stay even when there is no
    // message.
    EXPECT_EQ(openedValue(QStringLiteral("body")),
              QStringLiteral("\n\n--- Diagnostics (no personal data) ---\n") + view.diagnosticsText());
}

TEST_F(FeedbackViewTest, PreviewAndClipboardHoldTheSameReportWithTheHomeShortened)
{
    FeedbackView& view = make();
    // Set after the dialog was made, so the report has to come from the model's present state. The
    // path in it starts with the home folder and must come out as "~/Notes/exam.ics".
    m_model->library()->setErrorMessage(kFeedbackHome + QStringLiteral("/Notes/exam.ics couldn't be read"));
    // A known old text, so a copy that does nothing can't pass by chance.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));

    EXPECT_FALSE(view.preview()->isVisibleTo(&view));
    view.detailsButton()->click();
    EXPECT_TRUE(view.preview()->isVisibleTo(&view));
    const QString preview = view.preview()->toPlainText();
    EXPECT_TRUE(preview.contains(QStringLiteral("- ~/Notes/exam.ics couldn't be read"))) << preview.toStdString();
    EXPECT_FALSE(preview.contains(kFeedbackHome));

    view.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), preview);
    EXPECT_EQ(view.copyButton()->text(), QStringLiteral("Copied"));
    // A second click copies again and leaves the label as it is; it doesn't switch back.
    view.copyButton()->click();
    EXPECT_EQ(view.copyButton()->text(), QStringLiteral("Copied"));
}

TEST_F(FeedbackViewTest, EmptyVersionLeavesTwoSpacesInTheSubject)
{
    QCoreApplication::setApplicationVersion(QString());
    FeedbackView& view = make();
    view.mailButton()->click();
    // The version stands between two fixed spaces, and both stay when it is empty.
    EXPECT_EQ(openedValue(QStringLiteral("subject")), QStringLiteral("Wrenfold  feedback"));
}

TEST_F(FeedbackViewTest, EscapeOpensNothingAndReturnOpensTheMail)
{
    FeedbackView& view = make();
    // In a dialog Qt makes push buttons auto-default, and one with the focus would then take
    // Return for itself. Copy and Cancel have that turned off, so Return stays with the mail
    // button.
    EXPECT_TRUE(view.mailButton()->isDefault());
    EXPECT_FALSE(view.copyButton()->autoDefault());
    EXPECT_FALSE(view.cancelButton()->autoDefault());
    QTest::keyClicks(view.messageEdit(), QStringLiteral("a"));
    QTest::keyClick(view.messageEdit(), Qt::Key_Return); // a line break inside the message
    EXPECT_TRUE(urlOpener().opened.isEmpty());
    EXPECT_EQ(view.messageEdit()->toPlainText(), QStringLiteral("a\n"));

    view.copyButton()->setFocus();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(urlOpener().opened.isEmpty());
    EXPECT_EQ(view.result(), QDialog::Rejected);
    EXPECT_FALSE(view.isVisible());

    // A second dialog, since the first was closed by Escape. Its copy button starts with the plain
    // label again.
    FeedbackView again(*m_model, urlOpener(), nullptr, kFeedbackHome);
    again.show();
    EXPECT_EQ(again.copyButton()->text(), QStringLiteral("Copy Diagnostics"));
    again.copyButton()->setFocus();
    // The focus is on the copy button, yet Return sends the mail. The count of 1 also shows that
    // the first dialog opened nothing.
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_EQ(urlOpener().opened.size(), 1);
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

// What the lookup for a mail app reports, what opening the link reports, and whether the dialog
// should then close.
struct MailHandlerCase
{
    const char* name;
    bool hasHandler;
    bool opens;
    bool closes;
};

class FeedbackMailHandlerTest : public FeedbackViewTest, public testing::WithParamInterface<MailHandlerCase>
{
};

TEST_P(FeedbackMailHandlerTest, StaysOpenWithTheMessageUnlessAMailAppTookIt)
{
    // The opener must be set up before the click, which is when the link goes out.
    urlOpener().hasHandler = GetParam().hasHandler;
    urlOpener().opens = GetParam().opens;
    FeedbackView& view = make();
    view.messageEdit()->setPlainText(QStringLiteral("Please keep this"));
    view.mailButton()->click();

    // The link always goes out: the handler lookup may miss one that exists.
    EXPECT_EQ(urlOpener().opened.size(), 1);
    EXPECT_EQ(view.isVisible(), !GetParam().closes);
    EXPECT_EQ(view.noMailNote()->isVisibleTo(&view), !GetParam().closes);
    EXPECT_EQ(view.messageEdit()->toPlainText(), QStringLiteral("Please keep this"));
    EXPECT_EQ(view.noMailNote()->text(), QStringLiteral("No mail app is set up to open this. Copy your message and "
                                                        "send it to ") +
                                             QString(FeedbackMail::address) + QStringLiteral("."));
}

// The dialog closes when both answers are yes. In "noHandler" opening reports success, but the
// lookup found no app, so the message is kept and the note shown.
INSTANTIATE_TEST_SUITE_P(Handlers, FeedbackMailHandlerTest,
                         testing::Values(MailHandlerCase{"noHandler", false, true, false},
                                         MailHandlerCase{"openFails", true, false, false},
                                         MailHandlerCase{"handler", true, true, true}),
                         [](const testing::TestParamInfo<MailHandlerCase>& info) {
                             // Becomes part of the test's name, so it must be unique and made of
                             // letters, digits or underscores.
                             return std::string(info.param.name);
                         });

class FeedbackEncodingTest : public FeedbackViewTest, public testing::WithParamInterface<bool>
{
};

TEST_P(FeedbackEncodingTest, MessageArrivesExactlyAsTyped)
{
    // Left bare in a link, "&" and "#" would cut the message short and "%" could be taken for the
    // start of an escape. The line break and the emoji have to survive as well.
    const QString message = QStringLiteral("A+B & C=D #1 100%\nnext line 😀");
    FeedbackView& view = make();
    view.messageEdit()->setPlainText(message);
    if (GetParam())
        view.diagnosticsToggle()->click();
    view.mailButton()->click();

    ASSERT_EQ(urlOpener().opened.size(), 1);
    const QUrl& link = urlOpener().opened.first();
    // Looks at the link as it is sent. The decoded comparison below would pass with a bare "+",
    // which some mail apps read as a space.
    const QByteArray encoded = link.toEncoded();
    for (const char* escaped : {"%2B", "%26", "%23", "%3D", "%25"})
        EXPECT_TRUE(encoded.contains(escaped)) << escaped << " in " << encoded.toStdString();
    // The diagnostics follow the message after an empty line; without them nothing is added.
    const QString expected =
        GetParam() ? message + QStringLiteral("\n\n--- Diagnostics (no personal data) ---\n") + view.diagnosticsText()
                   : message;
    EXPECT_EQ(openedValue(QStringLiteral("body")), expected);
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, FeedbackEncodingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "withDiagnostics" : "messageOnly");
                         });

} // namespace
} // namespace wren
