#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer's entry; the build names the target each executable runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const sr::fuzz::Target target = [] {
        sr::fuzz::Target t = sr::fuzz::FindTarget(SIRENROW_FUZZ_TARGET);
        if (!t) {
            std::fprintf(stderr, "no fuzz target %s\n", SIRENROW_FUZZ_TARGET);
            std::abort();
        }
        return t;
    }();
    target({data, size});
    return 0;
}
