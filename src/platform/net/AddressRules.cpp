/*
 * Decides whether an address may be fetched and by which route. Check sorts it by scheme: web
 * addresses need only a host, while file addresses go on to CheckFile, which resolves the path and
 * compares it with the roots. The constructor resolves those roots once in the same way, so both
 * sides of the comparison are canonical. A refusal is returned as text that quotes the address.
 */
#include "platform/net/AddressRules.h"

#include <algorithm>
#include <cctype>

namespace sr {

namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Compares whole path elements, not characters: with root /game/data, /game/data/a.zip is inside
// but /game/data2/a.zip is not. The root itself counts as inside.
bool IsInside(const fs::path& file, const fs::path& root) {
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return r == root.end();
}

AddressRules::Checked Refuse(std::string_view address, std::string why) {
    std::string error("address \"");
    error.append(address).append("\" refused: ").append(why);
    return {AddressRules::Kind::Refused, {}, std::move(error)};
}

}  // namespace

AddressRules::AddressRules(std::vector<fs::path> fileRoots) {
    for (const fs::path& root : fileRoots) {
        std::error_code ec;
        fs::path canonical = fs::weakly_canonical(fs::absolute(root, ec), ec);
        // A root that cannot be resolved is dropped; the first that remains is the base for
        // relative addresses.
        if (ec) continue;
        // A trailing slash gives the path an empty last element, which would stop files below it
        // from matching in IsInside, so /game/data/ is stored as /game/data.
        if (!canonical.has_filename()) canonical = canonical.parent_path();
        fileRoots_.push_back(canonical);
    }
}

AddressRules::Checked AddressRules::Check(std::string_view address) const {
    for (char c : address)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return Refuse(address, "it holds a space or a control character");
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!StartsWithNoCase(address, scheme)) continue;
        std::string_view rest = address.substr(scheme.size());
        if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?')
            return Refuse(address, "it names no host");
        return {Kind::Http, {}, {}};
    }
    if (StartsWithNoCase(address, "file://")) {
        std::string_view rest = address.substr(7);
        if (rest.empty() || rest.front() != '/') return Refuse(address, "a file address names no host: write file:///path");
        return CheckFile(address, rest);
    }
    if (StartsWithNoCase(address, "file:")) return CheckFile(address, address.substr(5));
    return Refuse(address, "only http://, https:// and file addresses inside the game's folder are fetched");
}

AddressRules::Checked AddressRules::CheckFile(std::string_view address, std::string_view path) const {
    if (fileRoots_.empty()) return Refuse(address, "this run has no folder that file addresses may name");
    // The path is used literally, with no percent-decoding or query splitting.
    if (path.find('%') != std::string_view::npos || path.find('?') != std::string_view::npos ||
        path.find('#') != std::string_view::npos)
        return Refuse(address, "a file address holds no '%', '?' or '#'");
    fs::path named(path);
    if (named.empty()) return Refuse(address, "it names no file");
    std::error_code ec;
    // Resolved before the comparison: file:../x under /game/data becomes /game/x and is refused.
    // The file need not exist yet.
    fs::path file = fs::weakly_canonical(named.is_absolute() ? named : fileRoots_.front() / named, ec);
    if (ec) return Refuse(address, "its path cannot be resolved: " + ec.message());
    for (const fs::path& root : fileRoots_)
        if (IsInside(file, root)) return {Kind::File, file, {}};
    return Refuse(address, "it lies outside the game's folder");
}

}  // namespace sr
