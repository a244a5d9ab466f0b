#include "shell/SkipFailure.h"

namespace shell {

Q_LOGGING_CATEGORY(skippedSteps, "vendro.skipped", QtWarningMsg)

void recordSkipped(const std::source_location &where, const char *reason) noexcept
{
    try {
        qCDebug(skippedSteps, "%s:%u (%s): %s", where.file_name(), unsigned(where.line()), where.function_name(),
                reason);
    } catch (...) {
        // Writing the record itself failed (no memory): there is nowhere left to tell.
    }
}

} // namespace shell
