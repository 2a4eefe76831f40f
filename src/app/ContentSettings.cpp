/*
 * Reads the download limits from a JSON file under the assets root, replacing the defaults in
 * DownloadSettings only for the keys it finds.
 */
#include "app/ContentSettings.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"

namespace sr {

namespace {

template <class T>
void ReadPositive(const nlohmann::json& doc, const char* key, T& out) {
    if (!doc.contains(key)) return;
    const nlohmann::json& v = doc.at(key);
    if (!v.is_number_integer() || v.get<std::int64_t>() < 1) {
        std::string message(ContentSettings::kFile);
        message.append(": \"").append(key).append("\" must be a whole number of at least 1, not ").append(v.dump());
        throw DataError(message);
    }
    out = static_cast<T>(v.get<std::int64_t>());
}

}  // namespace

DownloadSettings ContentSettings::Load(const std::filesystem::path& assetsRoot) {
    DownloadSettings settings;
    std::filesystem::path file = assetsRoot / kFile;
    std::error_code ec;
    // With an error code given, exists does not throw; a failed look-up counts as no file.
    if (!std::filesystem::exists(file, ec)) return settings;
    nlohmann::json doc = ReadJsonFile(file, kFile);
    if (!doc.is_object()) throw DataError(std::string(kFile) + ": must be a JSON object");
    ReadPositive(doc, "bundleSizeLimitBytes", settings.maxBytes);
    ReadPositive(doc, "downloadConnectTimeoutSeconds", settings.connectTimeoutSeconds);
    ReadPositive(doc, "downloadStallSeconds", settings.stallSeconds);
    return settings;
}

}  // namespace sr
