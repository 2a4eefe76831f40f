#pragma once

#include "platform/net/AddressRules.h"
#include "platform/net/DownloadRequest.h"
#include "platform/net/DownloadSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sr {

// Downloads kept on the device by address and version number. A hit (the
// same address with the same version) is handed out without touching the
// network; a miss is fetched into a temporary file in the cache folder,
// checked, and renamed into place only when complete and good, so that a
// failed or interrupted download never leaves a file a later run would take
// for the real one. A new version of an address replaces its older ones.
class DownloadCache {
public:
    // Looks at a complete file on the request's thread: empty when it is
    // good, else what is wrong with it.
    using Check = std::function<std::string(const std::filesystem::path&)>;

    DownloadCache(std::filesystem::path folder, AddressRules rules, DownloadSettings settings);

    // `expectedSha256` (64 hex digits, or empty for none) and `check` are
    // applied to a fresh download before it is kept and to a hit before it
    // is handed out; a hit that fails them is fetched again.
    std::shared_ptr<DownloadRequest> Fetch(std::string address, unsigned version, std::string expectedSha256 = {},
                                           Check check = {}) const;

    std::filesystem::path EntryFile(std::string_view address, unsigned version) const;
    bool IsCached(std::string_view address, unsigned version) const;
    // Removes every kept download and stray temporary file; false when some
    // could not be removed.
    bool Clear() const;

    const std::filesystem::path& folder() const { return folder_; }
    const AddressRules& rules() const { return rules_; }
    const DownloadSettings& settings() const { return settings_; }

    static constexpr std::string_view kEntryExtension = ".bundle";
    static constexpr std::string_view kPartMark = ".part-";

private:
    struct Job;
    static void Work(const Job& job, DownloadRequest& request);

    std::filesystem::path folder_;
    AddressRules rules_;
    DownloadSettings settings_;
};

}  // namespace sr
