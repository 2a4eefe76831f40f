#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "platform/core/DataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"

#include <string>

namespace sr::fuzz {

// The bytes as a scene file: parsed, then every object built with its
// components, fields and references, as a scene load does before the swap.
void SceneLoader(std::span<const std::uint8_t> data) {
    World& world = SharedWorld();
    const std::string text(reinterpret_cast<const char*>(data.data()), data.size());
    try {
        TemplateRef scene = Template::ParseText(text, ScratchDirectory() / "scenes" / "fuzz.json", "scenes/fuzz.json");
        ObjectBuilder builder(world, world.sceneManager().templates());
        builder.BuildAll(*scene);
    } catch (const DataError&) {
        // The clear error a bad file must give.
    }
}

}  // namespace sr::fuzz
