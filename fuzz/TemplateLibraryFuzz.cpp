#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "platform/core/DataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateLibrary.h"

#include <fstream>
#include <string>

namespace sr::fuzz {

namespace fs = std::filesystem;

// The bytes as a template file in an assets folder of its own, named by a
// scene both as an object's template and deeper down: the library finds,
// parses and follows it (it may name itself, other files or paths that
// climb out), and the builder builds it.
void TemplateLibrary(std::span<const std::uint8_t> data) {
    const fs::path assets = ScratchDirectory() / "assets";
    fs::create_directories(assets / "templates");
    {
        std::ofstream out(assets / "templates" / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    sr::TemplateLibrary library(assets);
    World& world = SharedWorld();
    try {
        TemplateRef scene = Template::ParseText(
            R"({"name": "Fuzz", "objects": [
                 {"name": "Made", "template": "templates/fuzz.json"},
                 {"name": "Holder", "children": [
                   {"name": "Deeper", "template": "templates/fuzz.json", "position": [1, 2, 3]}]}]})",
            assets / "scenes" / "fuzz.json", "scenes/fuzz.json");
        library.Preload(*scene);
        TemplateRef made = library.Load("templates/fuzz.json", {});
        made->rootPosition();
        made->rootRotation();
        ObjectBuilder builder(world, library);
        builder.BuildAll(*scene);
    } catch (const DataError&) {
    }
}

}  // namespace sr::fuzz
