#pragma once

#include "WrenStore/AppDatabase.h"
#include "WrenStore/Observation.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace wren {

class Database;
class LibraryModel;

/// Keeps one field of a feature model current: the fetch's value first, then a fresh one after every committed
/// write that may have changed it, each assigned on the main thread in delivery order. The model owns its
/// watches; destroying the watch or the model stops it. A failing fetch ends the watch after one report in the
/// library's `errorMessage`; the field keeps its last value. `delivered`, when given, runs once: after the first
/// value is assigned, or at the failure when none came before (a model counts its watches with FirstDeliveries).
class QueryWatch
{
public:
    /// How a failed observation is reported: "Wrenfold stopped receiving " + `nounPhrase` + ": " + description.
    struct FailureReport
    {
        QString nounPhrase;
        QPointer<LibraryModel> library;
    };

    QueryWatch() = default;

    template<class T, class Model>
    static QueryWatch start(const AppDatabase& database, Model* model, std::function<T(Database&)> fetch,
                            std::function<void(Model&, T)> assign, std::optional<FailureReport> report = {},
                            std::function<void()> delivered = {})
    {
        QPointer<Model> owner(model);
        QueryWatch watch;
        watch.m_observation = database.observe<T>(
            std::move(fetch), model,
            [owner, assign = std::move(assign), delivered](T value) {
                if (!owner)
                    return;
                assign(*owner, std::move(value));
                if (owner && delivered)
                    delivered();
            },
            [owner, report = std::move(report), delivered](const QString& description) {
                if (!owner)
                    return;
                if (report)
                    reportFailure(*report, description);
                if (owner && delivered)
                    delivered();
            });
        return watch;
    }

    /// The report's full sentence.
    static QString failureText(const QString& nounPhrase, const QString& description);

private:
    static void reportFailure(const FailureReport& report, const QString& description);

    Observation m_observation;
};

} // namespace wren
