#pragma once
// Steps the program runs and goes on past when they fail: another window refreshed after a save, a
// remembered setting read back, a box filled for show. Such a failure must not stop what the user
// asked for, yet it is never invisible: each one is recorded under the logging category
// "vendro.skipped" with where it happened, silent by default and shown with
//     QT_LOGGING_RULES="vendro.skipped.debug=true"
#include <QLoggingCategory>

#include <exception>
#include <source_location>
#include <utility>

namespace shell {

Q_DECLARE_LOGGING_CATEGORY(skippedSteps)

// Records a failed step passed over at `where`.
void recordSkipped(const std::source_location &where, const char *reason) noexcept;

// Runs step; whatever it throws is recorded and goes no further.
template <typename Step>
void skipFailure(Step &&step, const std::source_location where = std::source_location::current()) noexcept
{
    try {
        std::forward<Step>(step)();
    } catch (const std::exception &failure) {
        recordSkipped(where, failure.what());
    } catch (...) {
        recordSkipped(where, "an exception of no known kind");
    }
}

} // namespace shell
