#include "platform/core/Assert.h"

#include "platform/core/Log.h"

#include <cstdlib>

namespace sr {

void AssertionFailed(std::string_view what, const std::source_location& where) {
    Log::Error("assertion failed at {}:{} in {}: {}", where.file_name(), where.line(), where.function_name(), what);
    Log::Logger().flush();
    std::abort();
}

}  // namespace sr
