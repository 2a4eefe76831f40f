/*
 * Turns JSON text or a file into a document and reports failures as a DataError that starts with
 * the display path. ReadJsonFile loads the whole text and passes it to ParseJson, which checks the
 * nesting before the library parses. The library's own exceptions are caught there and reworded,
 * with a line and column worked out from a byte offset when one is known.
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

std::string At(const std::string& displayPath, const std::string& text, std::size_t byte) {
    auto [line, column] = LineAndColumn(text, byte);
    std::string at = displayPath;
    at.append(":").append(std::to_string(line)).append(":").append(std::to_string(column));
    return at;
}

// Everything that walks a document (copying, scanning, building, writing)
// recurses through it, so depth is refused before the parser makes one.
void CheckNesting(const std::string& text, const std::string& displayPath) {
    int depth = 0;
    // Brackets inside strings are plain text and must not count towards the depth.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting)
                throw DataError(At(displayPath, text, i) + ": lists and objects nested more than " +
                                std::to_string(kMaxJsonNesting) + " levels deep");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Where the parser names the text it could not take ("number overflow
// parsing '1e400'"), the first place that text appears.
std::size_t OffendingByte(const std::string& text, const std::string& message) {
    const auto open = message.find('\'');
    // With no opening quote this carries npos on, so the one check below covers both quotes.
    const auto close = open == std::string::npos ? open : message.find('\'', open + 1);
    if (close == std::string::npos) return std::string::npos;
    return text.find(message.substr(open + 1, close - open - 1));
}

}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& displayPath) {
    CheckNesting(text, displayPath);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
        std::string what = e.what();
        // Drops the library's bracketed exception tag and keeps the reason after it.
        if (auto reason = what.find("] "); reason != std::string::npos) what = what.substr(reason + 2);
        const std::size_t byte = OffendingByte(text, what);
        throw DataError((byte == std::string::npos ? displayPath : At(displayPath, text, byte)) +
                        ": unreadable JSON: " + what);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the offending character.
        auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        std::string what = e.what();
        if (auto reason = what.find("syntax error"); reason != std::string::npos) what = what.substr(reason);
        throw DataError(displayPath + ":" + std::to_string(line) + ":" + std::to_string(column) +
                        ": unreadable JSON: " + what);
    }
}

std::string ReadTextFile(const std::filesystem::path& file, const std::string& displayPath) {
    // Binary mode keeps the bytes as stored, so reported columns match the file. An empty file
    // yields empty text, which ParseJson refuses.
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
