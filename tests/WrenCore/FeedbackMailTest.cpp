/*
 * Checks that a feedback mail address built by FeedbackMail::url gives back the exact subject and
 * body once a mail handler decodes it. Each row supplies a message, optional diagnostics and the
 * body expected after decoding.
 */
#include "support/WrenTest.h"

#include "WrenCore/FeedbackMail.h"

#include <QUrlQuery>

namespace wren {
namespace {

// Holds characters with a meaning of their own in a query, such as &, =, #, % and +, plus a line
// break and non-ASCII text. Left unescaped, an & would split the body into a further query item.
const QString awkward = QString::fromUtf8("a&b=c+d #1 50% ok?\nnext line é 😀");

struct MailCase
{
    const char* name;
    QString message;
    std::optional<QString> diagnostics;
    QString body;
};

class FeedbackMailCases : public ::testing::TestWithParam<MailCase>
{
};

TEST_P(FeedbackMailCases, mailHandlerGetsSubjectAndBodyUnchanged)
{
    const MailCase& row = GetParam();
    const std::optional<QUrl> url = FeedbackMail::url(QStringLiteral("1.2+b"), row.message, row.diagnostics);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url->path(), QString(FeedbackMail::address));

    const QUrlQuery query(*url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Stops here on a wrong count, because the lines below index both items.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, QStringLiteral("subject"));
    EXPECT_EQ(items[0].second, QStringLiteral("Wrenfold 1.2+b feedback"));
    EXPECT_EQ(items[1].first, QStringLiteral("body"));
    EXPECT_EQ(items[1].second, row.body);

    // A bare "+" reads as a space in mail handlers.
    const QByteArray encoded = url->toEncoded();
    EXPECT_TRUE(encoded.contains("%2B"));
    EXPECT_FALSE(encoded.contains('+'));
}

// The blank lines belong to the heading, so they are expected even when the message is empty.
const QString heading = QStringLiteral("\n\n--- Diagnostics (no personal data) ---\n");
const QString report = QStringLiteral("Wrenfold 1.2+b (7) on Linux\nDatabase: v1\nCounts: 1 a&b=c");

INSTANTIATE_TEST_SUITE_P(Rows, FeedbackMailCases,
                         ::testing::Values(MailCase{"messageOnly", awkward, std::nullopt, awkward},
                                           MailCase{"withDiagnostics", awkward, report, awkward + heading + report},
                                           MailCase{"emptyMessageWithDiagnostics", "", report, heading + report}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wren
