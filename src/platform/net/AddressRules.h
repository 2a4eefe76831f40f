#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// Which addresses the game fetches content from: http:// and https://
// anywhere, and file addresses only inside the game's own folders (for
// bundles shipped beside it). "file:bundles/x.zip" is relative to the first
// folder; "file:///abs/path" must lie inside one of them once every link
// and ".." is resolved.
class AddressRules {
public:
    enum class Kind { Refused, Http, File };
    struct Checked {
        Kind kind = Kind::Refused;
        std::filesystem::path file;  // for Kind::File
        std::string error;           // for Kind::Refused
    };

    explicit AddressRules(std::vector<std::filesystem::path> fileRoots = {});

    Checked Check(std::string_view address) const;
    const std::vector<std::filesystem::path>& fileRoots() const { return fileRoots_; }

private:
    Checked CheckFile(std::string_view address, std::string_view path) const;

    std::vector<std::filesystem::path> fileRoots_;
};

}  // namespace sr
