/*
 * Serves downloads from a folder where an entry is named by a hash of its address plus a version.
 * Fetch validates its arguments on the caller's thread, packs what the work needs into a Job and
 * starts Work on the request's own thread. Work hands out an existing entry that verifies;
 * otherwise it transfers into a uniquely named part file, verifies that, renames it to the entry
 * name and removes the address's other versions. Succeed or Fail comes last, since it makes the
 * result visible to the poller.
 */
#include "platform/net/DownloadCache.h"

#include "platform/core/Sha256.h"
#include "platform/net/FileTransfer.h"
#include "platform/net/HttpTransfer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <vector>

namespace sr {

namespace fs = std::filesystem;

namespace {

// The first 32 hex digits (128 bits) of the address's SHA-256, so a long address still gives a
// short, valid file name. The text is hashed as given: two spellings of one address have separate
// entries.
std::string KeyOf(std::string_view address) {
    auto digest = Sha256::Of({reinterpret_cast<const std::uint8_t*>(address.data()), address.size()});
    return Sha256::Hex(digest).substr(0, 32);
}

std::string FileSha256(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    Sha256 hash;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        auto got = static_cast<std::size_t>(in.gcount());
        hash.Update({reinterpret_cast<const std::uint8_t*>(buffer.data()), got});
    }
    return Sha256::Hex(hash.Finish());
}

bool IsSha256Text(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The process id keeps two running games apart and the counter two requests in one process, so
// concurrent fetches of the same entry do not share a part file.
std::string UniquePartName() {
    static std::atomic<unsigned> counter{0};
    return std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

// Holds copies, not references into the DownloadCache, so a worker can outlive the cache that
// started it.
struct DownloadCache::Job {
    fs::path folder;
    AddressRules::Checked source;
    std::string key;
    fs::path entry;
    std::string expectedSha256;
    Check check;
    DownloadSettings settings;

    std::string Verify(const fs::path& file) const {
        // The hash is compared before check runs, so check sees only a file that matched when a
        // hash was given. A file that cannot be opened hashes to empty text, which cannot equal 64
        // digits.
        if (!expectedSha256.empty()) {
            std::string actual = FileSha256(file);
            if (actual != expectedSha256)
                return "its SHA-256 is " + (actual.empty() ? std::string("unreadable") : actual) + ", not the expected " +
                       expectedSha256;
        }
        return check ? check(file) : std::string();
    }
};

DownloadCache::DownloadCache(fs::path folder, AddressRules rules, DownloadSettings settings)
    : folder_(std::move(folder)), rules_(std::move(rules)), settings_(settings) {}

fs::path DownloadCache::EntryFile(std::string_view address, unsigned version) const {
    std::string name = KeyOf(address);
    name.append("-").append(std::to_string(version)).append(kEntryExtension);
    return folder_ / name;
}

bool DownloadCache::IsCached(std::string_view address, unsigned version) const {
    std::error_code ec;
    return fs::is_regular_file(EntryFile(address, version), ec);
}

bool DownloadCache::Clear() const {
    std::error_code ec;
    if (!fs::exists(folder_, ec)) return true;
    bool cleared = true;
    for (const auto& item : fs::directory_iterator(folder_, ec)) {
        std::string name = item.path().filename().string();
        bool ours = name.ends_with(kEntryExtension) || name.find(kPartMark) != std::string::npos;
        std::error_code removeError;
        if (ours && !fs::remove(item.path(), removeError)) cleared = false;
    }
    return cleared && !ec;
}

std::shared_ptr<DownloadRequest> DownloadCache::Fetch(std::string address, unsigned version,
                                                      std::string expectedSha256, Check check) const {
    auto request = std::make_shared<DownloadRequest>(address, version);
    AddressRules::Checked source = rules_.Check(address);
    if (source.kind == AddressRules::Kind::Refused) {
        request->Fail(source.error);
        return request;
    }
    if (!expectedSha256.empty() && !IsSha256Text(expectedSha256)) {
        request->Fail("the expected SHA-256 of " + address + " is not 64 hexadecimal digits: \"" + expectedSha256 + "\"");
        return request;
    }
    Job job{folder_, std::move(source), KeyOf(address), EntryFile(address, version), Lower(std::move(expectedSha256)),
            std::move(check), settings_};
    // The worker gets the request by reference: the request's destructor joins the thread, so the
    // reference stays valid, whereas a shared_ptr held here would keep an abandoned request alive.
    request->Start([job = std::move(job)](DownloadRequest& r) { Work(job, r); });
    return request;
}

void DownloadCache::Work(const Job& job, DownloadRequest& request) {
    const std::string& address = request.address();
    std::error_code ec;
    if (fs::is_regular_file(job.entry, ec)) {
        if (job.Verify(job.entry).empty()) {
            request.Succeed(job.entry, true);
            return;
        }
        // A kept file that no longer passes (changed on disk, or checked by
        // newer rules) is fetched again rather than trusted.
        fs::remove(job.entry, ec);
    }
    fs::create_directories(job.folder, ec);
    fs::path part = job.folder / (job.entry.filename().string() + std::string(kPartMark) + UniquePartName());
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) {
        request.Fail("cannot write to the download cache " + job.folder.string());
        return;
    }
    std::string error = job.source.kind == AddressRules::Kind::Http
                            ? HttpTransfer::Run(address, out, job.settings, request.transfer())
                            : FileTransfer::Run(job.source.file, out, job.settings, request.transfer());
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the condition to run even after a failed transfer, whose own error is kept.
    if (std::fclose(out) != 0 && error.empty()) error = "the downloaded file could not be written";
    if (error.empty()) error = job.Verify(part);
    if (error.empty()) {
        // The part file lies in the same folder as the entry, so this rename replaces an old entry
        // in one step.
        fs::rename(part, job.entry, ec);
        if (ec) error = "cannot keep the download in " + job.folder.string() + ": " + ec.message();
    }
    if (!error.empty()) {
        fs::remove(part, ec);
        request.Fail("download of " + address + " failed: " + error);
        return;
    }
    // Older versions of the same address are no longer asked for.
    std::string prefix = job.key + "-";
    // With key-3.bundle just stored, key-2.bundle goes; part files of running downloads stay, as
    // their names do not end in the extension. A failed removal does not fail the request.
    for (const auto& item : fs::directory_iterator(job.folder, ec)) {
        std::string name = item.path().filename().string();
        std::error_code removeError;
        if (name.starts_with(prefix) && name.ends_with(kEntryExtension) && item.path() != job.entry)
            fs::remove(item.path(), removeError);
    }
    request.Succeed(job.entry, false);
}

}  // namespace sr
