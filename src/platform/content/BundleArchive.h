#pragma once

#include "platform/content/BundleManifest.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace sr {

// A bundle archive read whole and checked: a zip file (libzip) holding a
// manifest and the entries it lists, each matching its SHA-256. Reading
// refuses, with a BundleError naming the bundle and the entry, an archive
// that is not a zip, lacks its manifest, holds an entry whose name is
// absolute or leaves the archive, an entry the manifest does not list or
// one that does not match its hash, or unpacks to more than kMaxUnpackedBytes.
class BundleArchive {
public:
    static constexpr std::uint64_t kMaxUnpackedBytes = 256ull * 1024 * 1024;

    // `label` names the bundle in messages (its address, or a file name).
    static BundleArchive Read(std::span<const std::uint8_t> bytes, const std::string& label);
    static BundleArchive ReadFile(const std::filesystem::path& file, const std::string& label);

    const BundleManifest& manifest() const { return manifest_; }
    // The entry's bytes, or nullptr when the bundle has no such entry.
    const std::string* Entry(const std::string& name) const;

    // Writes a bundle: every file named in `manifest.entries`, read from
    // under `sourceRoot`, with the hashes filled in. Throws BundleError.
    static void Pack(BundleManifest manifest, const std::filesystem::path& sourceRoot,
                     const std::filesystem::path& archive);

private:
    BundleManifest manifest_;
    std::map<std::string, std::string> entries_;
};

}  // namespace sr
