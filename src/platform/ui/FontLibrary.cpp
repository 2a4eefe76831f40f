/*
 * Loads each of the two faces at most once, on first request, and answers later requests from the
 * stored result, a failure included.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"

namespace sr {

const Font* FontLibrary::Get(bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    if (!face.tried) {
        face.tried = true;
        std::string error;
        face.font = Font::Load(bold ? kBoldFile : kRegularFile, error);
        if (!face.font) Log::Error("interface text: {}", error);
    }
    return face.font.get();
}

}  // namespace sr
