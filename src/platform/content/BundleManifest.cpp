/*
 * Turns manifest text into a BundleManifest and back. Parse stops at the first fault it meets,
 * taking name, format and entries in turn, then scenes and templates, whose names must be among
 * the entries already read. IsSafeEntryName is the shared rule for names, which BundleArchive
 * applies to zip entries and to the files it packs as well.
 */
#include "platform/content/BundleManifest.h"

#include "platform/content/BundleError.h"

#include <algorithm>
#include <cctype>

namespace sr {

namespace {

[[noreturn]] void Refuse(const std::string& label, const std::string& why) {
    throw BundleError("bundle \"" + label + "\": " + std::string(BundleManifest::kEntryName) + ": " + why);
}

// Capitals are refused because BundleArchive compares hashes as text, where "AB" and "ab" differ.
bool IsSha256Hex(const std::string& text) {
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}

// A missing key gives an empty list, while null or another value that is not a list is refused.
// Order and repeats are kept.
std::vector<std::string> ReadNames(const nlohmann::json& doc, const char* key, const std::string& label,
                                   const std::map<std::string, std::string>& entries) {
    std::vector<std::string> names;
    if (!doc.contains(key)) return names;
    const nlohmann::json& list = doc.at(key);
    if (!list.is_array()) Refuse(label, std::string("\"") + key + "\" must be a list of entry names");
    for (const nlohmann::json& item : list) {
        if (!item.is_string()) Refuse(label, std::string("\"") + key + "\" must be a list of entry names");
        std::string name = item.get<std::string>();
        if (!entries.contains(name))
            Refuse(label, std::string("\"") + key + "\" names \"" + name + "\", which \"entries\" does not list");
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

bool BundleManifest::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (c == '\\' || c == ':' || std::iscntrl(static_cast<unsigned char>(c))) return false;
    std::size_t start = 0;
    // Walks the parts between slashes: "a/../b" yields "a", then "..", and fails. After the last
    // part start is size + 1, which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

BundleManifest BundleManifest::Parse(const std::string& text, const std::string& label) {
    // The false makes a syntax error come back as a discarded value instead of a JSON exception,
    // so that it can be reported as a BundleError.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Refuse(label, "not a JSON object");
    BundleManifest m;
    // The contains test has to come first: on a document that is not const, [] would add the
    // missing key as null.
    if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty())
        Refuse(label, "\"name\" must be a non-empty text");
    m.name = doc["name"].get<std::string>();
    if (!doc.contains("format") || !doc["format"].is_number_integer()) Refuse(label, "\"format\" must be a whole number");
    m.format = doc["format"].get<int>();
    if (m.format != kFormat)
        Refuse(label, "format " + std::to_string(m.format) + " is not one this game reads (it reads " +
                          std::to_string(kFormat) + ")");
    if (!doc.contains("entries") || !doc["entries"].is_object())
        Refuse(label, "\"entries\" must map every entry name to its SHA-256");
    for (const auto& [entry, hash] : doc["entries"].items()) {
        if (!IsSafeEntryName(entry)) Refuse(label, "entry name \"" + entry + "\" is absolute or leaves the bundle");
        // A hash of the manifest would change the very text it covers, and BundleArchive::Read
        // keeps the manifest apart from the files it checks.
        if (entry == kEntryName) Refuse(label, "the manifest cannot list itself");
        if (!hash.is_string() || !IsSha256Hex(hash.get<std::string>()))
            Refuse(label, "the SHA-256 of \"" + entry + "\" must be 64 lower-case hexadecimal digits");
        m.entries.emplace(entry, hash.get<std::string>());
    }
    m.scenes = ReadNames(doc, "scenes", label, m.entries);
    m.templates = ReadNames(doc, "templates", label, m.entries);
    return m;
}

// Writes the same keys that Parse reads. The hashes must be in entries before this is called.
nlohmann::json BundleManifest::ToJson() const {
    return {{"name", name}, {"format", format}, {"scenes", scenes}, {"templates", templates}, {"entries", entries}};
}

}  // namespace sr
