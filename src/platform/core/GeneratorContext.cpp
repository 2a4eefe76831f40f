/*
 * Resolves the data paths a generator asks for, relative to the file being loaded, and parses what
 * it finds.
 */
#include "platform/core/GeneratorContext.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateLibrary.h"

namespace sr {

const std::string& GeneratorContext::fileName() const { return file_.displayPath(); }

Json GeneratorContext::ReadJson(std::string_view path) const {
    // An empty result means nothing was found; HasFile relies on the same rule.
    const std::filesystem::path found = library_.Resolve(path, file_.file());
    if (found.empty())
        throw DataError("no file \"" + std::string(path) + "\" under " + library_.assetsRoot().string() + " or beside " +
                        file_.file().string());
    // Parse errors show the path as the data wrote it.
    return ReadJsonFile(found, std::string(path));
}

bool GeneratorContext::HasFile(std::string_view path) const { return !library_.Resolve(path, file_.file()).empty(); }

}  // namespace sr
