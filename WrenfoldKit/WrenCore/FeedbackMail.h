#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QUrl>

#include <optional>

/// The mail link of the feedback form.
namespace wren::FeedbackMail {

/// Where feedback goes; the product owner may change it.
inline constexpr QLatin1StringView address("feedback@wrenfold.example");

/// A mailto link to `address` with the subject "Wrenfold <appVersion> feedback" and the message as body,
/// followed by the diagnostics under their own heading when given. Nothing when no valid link comes out.
std::optional<QUrl> url(const QString& appVersion, const QString& message, const std::optional<QString>& diagnostics);

} // namespace wren::FeedbackMail
