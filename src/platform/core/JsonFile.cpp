/*
 * Reads files and parses them as JSON, turning failures into DataErrors that start with the
 * display path. ReadJsonFile chains the two steps, and a parse error's byte offset is converted to
 * a line and column.
 */
#include "platform/core/JsonFile.h"

#include "platform/core/DataError.h"

#include <fstream>
#include <sstream>

namespace sr {

namespace {

std::pair<int, int> LineAndColumn(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& displayPath) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the offending character.
        auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        std::string what = e.what();
        // Drops the library's own prefix with its exception id and position, since the message
        // already gives the position.
        if (auto reason = what.find("syntax error"); reason != std::string::npos) what = what.substr(reason);
        throw DataError(displayPath + ":" + std::to_string(line) + ":" + std::to_string(column) +
                        ": unreadable JSON: " + what);
    }
}

std::string ReadTextFile(const std::filesystem::path& file, const std::string& displayPath) {
    // Binary mode keeps line endings unconverted, so offsets match the bytes on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(displayPath + ": cannot read the file (" + file.string() + ")");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayPath) {
    return ParseJson(ReadTextFile(file, displayPath), displayPath);
}

}  // namespace sr
