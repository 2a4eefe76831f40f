#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "platform/content/BundleArchive.h"
#include "platform/content/BundleError.h"

#include <cstdlib>

namespace sr::fuzz {

// A downloaded archive is outside data until its checks pass: whatever the
// bytes, reading ends in an archive whose entries match the manifest or in
// the reader's own BundleError, and an archive that reads must hand out
// every entry it lists.
void BundleArchive(std::span<const std::uint8_t> data) {
    QuietLog();
    try {
        const sr::BundleArchive archive = sr::BundleArchive::Read(data, "fuzzed.zip");
        for (const auto& [name, hash] : archive.manifest().entries)
            if (!archive.Entry(name)) std::abort();
    } catch (const BundleError&) {
    }
}

}  // namespace sr::fuzz
