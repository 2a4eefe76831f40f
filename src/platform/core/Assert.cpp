/*
 * Logs a failed check, flushing the log first because abort runs no destructors, then aborts.
 */
#include "platform/core/Assert.h"

#include "platform/core/Log.h"

#include <cstdlib>

namespace sr {

void AssertionFailed(std::string_view what, const CheckPlace& where) {
    Log::Error("assertion failed at {}:{} in {}: {}", where.file, where.line, where.function, what);
    Log::Logger().flush();
    std::abort();
}

}  // namespace sr
