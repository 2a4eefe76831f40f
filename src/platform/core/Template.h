#pragma once

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sr {

// A parsed scene or template file: both share one format, a "name" and a
// list of "objects". A template used for Instantiate holds exactly one root.
// Immutable once parsed, so it is shared between loads and threads.
class Template {
public:
    Template(std::filesystem::path file, std::string displayPath, Json document);

    // Reads and parses a file; throws DataError naming the file (and line
    // and column for unreadable JSON) when it cannot be used.
    static std::shared_ptr<const Template> Parse(const std::filesystem::path& file, std::string displayPath);
    static std::shared_ptr<const Template> ParseText(const std::string& text, std::filesystem::path file,
                                                     std::string displayPath);

    const std::filesystem::path& file() const { return file_; }
    // The path as written in data or on the command line, for messages.
    const std::string& displayPath() const { return displayPath_; }
    const std::string& name() const { return name_; }
    const Json& objects() const { return document_["objects"]; }
    const Json& document() const { return document_; }

    // The root's own position and rotation as the file gives them.
    vec3 rootPosition() const;
    quat rootRotation() const;

private:
    std::filesystem::path file_;
    std::string displayPath_;
    std::string name_;
    Json document_;
};

using TemplateRef = std::shared_ptr<const Template>;

// Template fields are written as the file's path, "templates/cop.json".
template <>
struct FieldType<TemplateRef> {
    static void Read(const Json& v, TemplateRef& out, ReadContext& ctx);
    static Json Write(const TemplateRef& t, const TypeRegistry&);
};

}  // namespace sr
