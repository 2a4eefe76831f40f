#pragma once

#include "platform/core/TypeInfo.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sr {

class Template;
class TemplateLibrary;

// What a scene generator is handed when the loader meets an object entry
// with a "generator" key: the key's settings and the files they may name.
// A generator turns these into object descriptions, as a list in the scene
// file format, which the loader builds as that object's children. It must
// give the same list for the same settings and files every time (no clock,
// no shared random generator), so a scene loads the same way each time.
class GeneratorContext {
public:
    GeneratorContext(const Json& settings, const Template& file, TemplateLibrary& library)
        : settings_(settings), file_(file), library_(library) {}

    // The entry's "generator" object, its "type" included.
    const Json& settings() const { return settings_; }
    // The scene or template file being loaded, as written, for messages.
    const std::string& fileName() const;

    // A data file named in the settings, looked up like every path in data
    // (under assets/ first, then beside the scene file), read and parsed.
    // Throws DataError naming the path when it is missing or unreadable.
    Json ReadJson(std::string_view path) const;
    // Whether a data path names a file (a template the objects will use).
    bool HasFile(std::string_view path) const;

private:
    const Json& settings_;
    const Template& file_;
    TemplateLibrary& library_;
};

// Returns the generated objects: a JSON list of object descriptions.
// Throws DataError, naming the data file and the entry at fault, when the
// settings or the files they name cannot be used.
using SceneGenerator = std::function<Json(const GeneratorContext&)>;

}  // namespace sr
