#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace sr {

// How deep lists and objects may nest in a data file; real files stay under 20.
inline constexpr int kMaxJsonNesting = 256;

// Parses JSON text; throws DataError "<displayPath>:<line>:<column>:
// unreadable JSON: <reason>" on bad text, numbers out of range included, and
// "...: nested more than 256 levels deep" on text nested deeper than that.
nlohmann::json ParseJson(const std::string& text, const std::string& displayPath);
// Reads and parses a file; throws DataError when it is missing or unreadable.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayPath);
std::string ReadTextFile(const std::filesystem::path& file, const std::string& displayPath);

}  // namespace sr
