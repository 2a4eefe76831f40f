/*
 * Builds scene objects as JSON values and edits them in place. Box, SolidBox and Instance create
 * an object, Paint, NoShadows and AddComponent alter it, and Add moves it into a parent's
 * children, so an object should be finished before it is added. Several settings are written only
 * when they differ from the default, such as a yaw other than 0.
 */
#include "city/ObjectDesc.h"

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

// Positions and sizes to the millimetre: the files stay readable and a
// rebuilt city is bit for bit the same.
double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

}  // namespace

ObjectDesc::Json ObjectDesc::Vec(vec3 v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// Alpha is dropped; only three channels are written.
ObjectDesc::Json ObjectDesc::ColorOf(Color c) { return Json::array({Round(c.r), Round(c.g), Round(c.b)}); }

Color ObjectDesc::Shade(Color c, float factor) {
    // Below 1 the channel is scaled down, above 1 it moves towards white: 0.5 becomes 0.4 at
    // factor 0.8 and 0.6 at 1.2.
    auto f = [factor](float v) { return std::clamp(factor < 1 ? v * factor : v + (1 - v) * (factor - 1), 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

ObjectDesc::Json ObjectDesc::Group(std::string name) { return {{"name", std::move(name)}}; }

ObjectDesc::Json ObjectDesc::Box(std::string name, vec3 center, vec3 size, Color color, std::string_view material,
                                 float yaw) {
    Json renderer = {{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", ColorOf(color)}};
    if (material != "standard") renderer["material"] = material;
    Json box = {{"name", std::move(name)}, {"position", Vec(center)}, {"scale", Vec(size)}, {"components", Json::array({renderer})}};
    if (yaw != 0) box["rotation"] = Vec(vec3(0, yaw, 0));
    return box;
}

ObjectDesc::Json ObjectDesc::SolidBox(std::string name, vec3 center, vec3 size, Color color, std::string_view material,
                                      float yaw) {
    Json box = Box(std::move(name), center, size, color, material, yaw);
    box["components"].push_back({{"type", "BoxCollider"}});
    return box;
}

ObjectDesc::Json ObjectDesc::Instance(std::string name, std::string_view templatePath, vec3 position, float yaw) {
    Json o = {{"name", std::move(name)}, {"template", templatePath}, {"position", Vec(position)}};
    if (yaw != 0) o["rotation"] = Vec(vec3(0, yaw, 0));
    return o;
}

// Repeated calls share one PartColors component. Entries are appended without looking for the same
// path, so painting a part twice leaves both.
void ObjectDesc::Paint(Json& instance, std::string_view part, Color color) {
    Json* colors = nullptr;
    if (instance.contains("components"))
        for (Json& c : instance["components"])
            if (c["type"] == "PartColors") colors = &c;
    if (!colors) {
        AddComponent(instance, {{"type", "PartColors"}, {"parts", Json::array()}});
        // Taken only after the push, since growing the array can move its elements.
        colors = &instance["components"].back();
    }
    (*colors)["parts"].push_back({{"path", part}, {"color", ColorOf(color)}});
}

// Meant for objects that already have components; operator[] would otherwise insert a null entry
// under that key.
void ObjectDesc::NoShadows(Json& object) {
    for (Json& c : object["components"])
        if (c["type"] == "MeshRenderer") c["castShadows"] = false;
}

void ObjectDesc::Add(Json& parent, Json child) {
    if (!parent.contains("children")) parent["children"] = Json::array();
    parent["children"].push_back(std::move(child));
}

void ObjectDesc::AddComponent(Json& object, Json component) {
    if (!object.contains("components")) object["components"] = Json::array();
    object["components"].push_back(std::move(component));
}

// Writes only what departs from the defaults, so a walkable marker with area 0 and renderers holds
// just its type.
ObjectDesc::Json ObjectDesc::Marker(bool walkable, int area, bool renderers) {
    Json m = {{"type", "NavigationStatic"}};
    if (!walkable) m["walkable"] = false;
    if (area != 0) m["area"] = area;
    if (!renderers) m["renderers"] = false;
    return m;
}

}  // namespace sr
