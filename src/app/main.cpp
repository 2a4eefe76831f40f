#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Paths.h"

#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

// Read by LeakSanitizer in sanitizer builds, ignored otherwise. libdbus,
// which SDL's video start-up uses under X11, keeps a read buffer of its
// connection to the session bus that nothing can free, dbus_shutdown()
// included; it is not ours to fix and would fail every windowed run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// glibc gives each thread that allocates a heap of its own, up to eight per
// core; the rasteriser's threads, the audio callback and the workers
// allocate little, but each heap keeps what it once held. Two heaps, the
// main thread's and one the others share, keep a played city's peak about
// 2 MiB lower. (Other C libraries have no such setting.)
void ShareThreadHeaps() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    ShareThreadHeaps();
    std::vector<std::string> args(argv + 1, argv + argc);
    sr::CommandLine options;
    try {
        options = sr::CommandLine::Parse(args);
    } catch (const sr::UsageError& e) {
        std::cerr << "sirenrow: " << e.what() << "\nTry 'sirenrow --help'.\n";
        return sr::App::kExitFailure;
    }
    if (options.help) {
        std::cout << sr::CommandLine::Usage();
        return sr::App::kExitOk;
    }
    return sr::App(std::move(options), sr::ProgramDir(argc > 0 ? argv[0] : "sirenrow")).Run();
}
