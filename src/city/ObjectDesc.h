#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace sr {

// Object descriptions in the scene file format, as the city builder hands
// them to the loader. Boxes are the procedural unit box scaled to size.
class ObjectDesc {
public:
    using Json = nlohmann::json;

    static Json Vec(vec3 v);
    static Json ColorOf(Color c);
    // A darker (factor < 1) or lighter shade.
    static Color Shade(Color c, float factor);

    static Json Group(std::string name);
    // A drawn box, centred on `center`, turned `yaw` degrees about y.
    static Json Box(std::string name, vec3 center, vec3 size, Color color, std::string_view material = "standard",
                    float yaw = 0);
    // The same with a box collider of its size, for things cars and people hit.
    static Json SolidBox(std::string name, vec3 center, vec3 size, Color color, std::string_view material = "standard",
                         float yaw = 0);
    // An object made from a template, placed at `position` and turned `yaw` degrees.
    static Json Instance(std::string name, std::string_view templatePath, vec3 position, float yaw = 0);
    // Recolours parts of an instance by their paths under it.
    static void Paint(Json& instance, std::string_view part, Color color);
    static void NoShadows(Json& object);
    static void Add(Json& parent, Json child);
    static void AddComponent(Json& object, Json component);
    // A NavigationStatic; `renderers` off bakes only colliders.
    static Json Marker(bool walkable, int area = 0, bool renderers = true);
};

}  // namespace sr
