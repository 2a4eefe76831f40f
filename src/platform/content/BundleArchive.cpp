/*
 * Reads zip bundles into memory and writes them. Read first lists the archive, checking names,
 * repeats and total size, and unpacks nothing until that pass is over. It then parses the manifest
 * and unpacks the other files, checking each against its hash, so a BundleArchive is returned only
 * when files and manifest agree both ways. Pack goes the other way: it loads the scenes and
 * templates, fills in their hashes and moves a finished temporary file into place.
 */
#include "platform/content/BundleArchive.h"

#include "platform/content/BundleError.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Sha256.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace sr {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const std::string& label, const std::string& why) {
    throw BundleError("bundle \"" + label + "\": " + why);
}

[[noreturn]] void RefuseEntry(const std::string& label, const std::string& entry, const std::string& why) {
    Refuse(label, "entry \"" + entry + "\" " + why);
}

std::string HexOf(const std::string& bytes) {
    return Sha256::Hex(Sha256::Of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

using ZipHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Unpacks one entry and holds it to the size the archive declares: too few bytes and too many are
// both refused. A size of 0 skips the loop and gives an empty string.
std::string ReadEntry(zip_t* zip, zip_uint64_t index, zip_uint64_t size, const std::string& label,
                      const std::string& name) {
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip, index, 0), zip_fclose);
    if (!file) RefuseEntry(label, name, std::string("cannot be unpacked: ") + zip_strerror(zip));
    std::string bytes(size, '\0');
    zip_uint64_t done = 0;
    while (done < size) {
        // One call may return less than asked, so reading goes on from done. A 0 before size is
        // reached means the data ended early.
        zip_int64_t got = zip_fread(file.get(), bytes.data() + done, size - done);
        if (got < 0) RefuseEntry(label, name, std::string("cannot be unpacked: ") + zip_file_strerror(file.get()));
        if (got == 0) RefuseEntry(label, name, "is shorter than the archive says");
        done += static_cast<zip_uint64_t>(got);
    }
    char extra;
    // Asks for one byte more to prove that the entry ends here. A result other than 0 is refused,
    // a read error included.
    if (zip_fread(file.get(), &extra, 1) != 0) RefuseEntry(label, name, "is longer than the archive says");
    return bytes;
}

}  // namespace

// The pointer leads into entries_, so it is valid only while this archive lives. The manifest is
// not kept there, and asking for its name gives nullptr.
const std::string* BundleArchive::Entry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

BundleArchive BundleArchive::Read(std::span<const std::uint8_t> bytes, const std::string& label) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It makes no copy either, so bytes must outlive
    // zip.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) Refuse(label, std::string("cannot be read: ") + zip_error_strerror(&error));
    // Once open, the archive owns source; after a failure the caller still does, hence the
    // zip_source_free below.
    ZipHandle zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error), zip_discard);
    if (!zip) {
        zip_source_free(source);
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        Refuse(label, "is not a readable zip archive (" + why + ")");
    }
    zip_error_fini(&error);

    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    struct Listed {
        zip_uint64_t index;
        zip_uint64_t size;
        std::string name;
    };
    // The manifest may sit anywhere in the archive, so the files are collected here and unpacked
    // only after it is parsed.
    std::vector<Listed> listed;
    std::set<std::string> seen;
    std::optional<Listed> manifestEntry;
    zip_uint64_t unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            Refuse(label, "entry " + std::to_string(i) + " cannot be read");
        std::string name = st.name;
        bool directory = !name.empty() && name.back() == '/';
        // A trailing slash marks a directory in a zip, but the name check refuses it, so it is cut
        // first: "scenes/" is checked as "scenes", while "/" becomes empty and is refused.
        std::string checked = directory ? name.substr(0, name.size() - 1) : name;
        if (!BundleManifest::IsSafeEntryName(checked)) RefuseEntry(label, name, "has an absolute name or one that leaves the bundle");
        if (!seen.insert(name).second) RefuseEntry(label, name, "appears twice");
        if (directory) continue;
        unpacked += st.size;
        if (unpacked > kMaxUnpackedBytes)
            Refuse(label, "unpacks to more than " + std::to_string(kMaxUnpackedBytes) + " bytes");
        Listed entry{static_cast<zip_uint64_t>(i), st.size, name};
        if (name == BundleManifest::kEntryName) manifestEntry = entry;
        else listed.push_back(std::move(entry));
    }
    if (!manifestEntry) Refuse(label, "has no " + std::string(BundleManifest::kEntryName));

    BundleArchive archive;
    archive.manifest_ = BundleManifest::Parse(
        ReadEntry(zip.get(), manifestEntry->index, manifestEntry->size, label, manifestEntry->name), label);
    // This loop refuses files the manifest does not list, the next one listed names without a
    // file. Either check alone would let the two sets differ.
    for (const Listed& entry : listed) {
        auto expected = archive.manifest_.entries.find(entry.name);
        if (expected == archive.manifest_.entries.end()) RefuseEntry(label, entry.name, "is not listed in the manifest");
        std::string content = ReadEntry(zip.get(), entry.index, entry.size, label, entry.name);
        if (HexOf(content) != expected->second) RefuseEntry(label, entry.name, "does not match its SHA-256 in the manifest");
        archive.entries_.emplace(entry.name, std::move(content));
    }
    for (const auto& [name, hash] : archive.manifest_.entries)
        if (!archive.entries_.contains(name)) RefuseEntry(label, name, "is listed in the manifest but missing");
    return archive;
}

BundleArchive BundleArchive::ReadFile(const fs::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Refuse(label, "cannot be opened: " + file.string());
    std::stringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    return Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, label);
}

// The manifest is taken by value, so the hashes go into this copy and not the caller's. The files
// come from scenes and templates, and the set makes a name given in both packed once.
void BundleArchive::Pack(BundleManifest manifest, const fs::path& sourceRoot, const fs::path& archive) {
    const std::string label = manifest.name;
    std::vector<std::pair<std::string, std::string>> files;
    std::set<std::string> names(manifest.scenes.begin(), manifest.scenes.end());
    names.insert(manifest.templates.begin(), manifest.templates.end());
    for (const std::string& name : names) {
        if (!BundleManifest::IsSafeEntryName(name)) RefuseEntry(label, name, "has an absolute name or one that leaves the bundle");
        std::ifstream in(sourceRoot / name, std::ios::binary);
        if (!in) RefuseEntry(label, name, "cannot be read from " + (sourceRoot / name).string());
        std::stringstream s;
        s << in.rdbuf();
        files.emplace_back(name, s.str());
        manifest.entries[name] = HexOf(files.back().second);
    }
    files.emplace_back(std::string(BundleManifest::kEntryName), manifest.ToJson().dump(2) + "\n");

    std::error_code ec;
    // The suffix goes on the name itself: "a.zip" becomes "a.zip.part" in the same directory. A
    // leftover from an earlier run is removed, because ZIP_EXCL refuses an existing file.
    fs::path part = archive;
    part += ".part";
    fs::remove(part, ec);
    int error = 0;
    zip_t* zip = zip_open(part.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) Refuse(label, "cannot create " + part.string());
    for (auto& [name, bytes] : files) {
        // libzip keeps a pointer to the bytes and reads them in zip_close, so files must stay
        // unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            std::string why = zip_strerror(zip);
            // zip_file_add takes over source only when it succeeds.
            zip_source_free(source);
            zip_discard(zip);
            RefuseEntry(label, name, "cannot be added: " + why);
        }
    }
    // The data is written here. On failure zip is still allocated and has to be discarded.
    if (zip_close(zip) != 0) {
        std::string why = zip_strerror(zip);
        zip_discard(zip);
        Refuse(label, "cannot be written to " + part.string() + ": " + why);
    }
    fs::rename(part, archive, ec);
    if (ec) Refuse(label, "cannot be moved to " + archive.string() + ": " + ec.message());
}

}  // namespace sr
