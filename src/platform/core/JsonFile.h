#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace sr {

// Parses JSON text; throws DataError "<displayPath>:<line>:<column>:
// unreadable JSON: <reason>" on bad text.
nlohmann::json ParseJson(const std::string& text, const std::string& displayPath);
// Reads and parses a file; throws DataError when it is missing or unreadable.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayPath);
std::string ReadTextFile(const std::filesystem::path& file, const std::string& displayPath);

}  // namespace sr
