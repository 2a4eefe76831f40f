/*
 * Turns the text of a scene or template file into a shared Template, and reads and writes template
 * fields in data. Parse reads the file and hands its text to ParseText, which checks the top level
 * and fills in missing fields before the object is built, so that the accessors can rely on both
 * keys. What stands inside "objects" is not checked here, so the root pose readers test each step
 * themselves.
 */
#include "platform/core/Template.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"


namespace sr {


Template::Template(std::filesystem::path file, std::string displayPath, Json document)
    : file_(std::move(file)), displayPath_(std::move(displayPath)), document_(std::move(document)) {
    // Must read the member: the parameter has already been moved from. A caller that skips
    // ParseText has to supply a "name" text and an "objects" list itself.
    name_ = document_["name"].get<std::string>();
}

std::shared_ptr<const Template> Template::Parse(const std::filesystem::path& file, std::string displayPath) {
    // Read first: arguments are evaluated in no fixed order, and the move
    // below must not empty the name before an error can quote it.
    const std::string text = ReadTextFile(file, displayPath);
    return ParseText(text, file, std::move(displayPath));
}

std::shared_ptr<const Template> Template::ParseText(const std::string& text, std::filesystem::path file,
                                                    std::string displayPath) {
    Json document = ParseJson(text, displayPath);
    if (!document.is_object()) throw DataError(displayPath + ": expected a JSON object with \"name\" and \"objects\"");
    for (auto& [key, value] : document.items())
        if (key != "name" && key != "objects")
            throw DataError(displayPath + ": unknown field \"" + key + "\" (a file has \"name\" and \"objects\")");
    // The default goes in before the type check: "templates/cop.json" without a name is called
    // "cop", while a name of null is still refused.
    if (!document.contains("name")) document["name"] = file.stem().string();
    if (!document["name"].is_string()) throw DataError(displayPath + ": field \"name\": expected a text");
    if (!document.contains("objects")) document["objects"] = Json::array();
    if (!document["objects"].is_array()) throw DataError(displayPath + ": field \"objects\": expected a list");
    return std::make_shared<const Template>(std::move(file), std::move(displayPath), std::move(document));
}

vec3 Template::rootPosition() const {
    const Json& objs = objects();
    // Only the first object counts as the root. A missing or malformed position gives the origin
    // instead of an error.
    if (objs.empty() || !objs[0].is_object() || !objs[0].contains("position")) return vec3(0);
    const Json& p = objs[0]["position"];
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
        return vec3(0);
    return vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
}

quat Template::rootRotation() const {
    const Json& objs = objects();
    if (objs.empty() || !objs[0].is_object() || !objs[0].contains("rotation")) return quat(1, 0, 0, 0);
    const Json& r = objs[0]["rotation"];
    // Three Euler angles are expected, not the four parts of a quaternion; anything else gives no
    // rotation.
    if (!r.is_array() || r.size() != 3 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number())
        return quat(1, 0, 0, 0);
    return EulerToQuat(vec3(r[0].get<float>(), r[1].get<float>(), r[2].get<float>()));
}

void FieldType<TemplateRef>::Read(const Json& v, TemplateRef& out, ReadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string()) ThrowExpected("a template path such as \"templates/cop.json\"", v);
    // An empty text clears the reference just as null does.
    if (v.get<std::string>().empty()) {
        out.reset();
        return;
    }
    out = ctx.LoadTemplate(v.get<std::string>());
}

Json FieldType<TemplateRef>::Write(const TemplateRef& t, const TypeRegistry&) {
    if (!t) return nullptr;
    return t->displayPath();
}

}  // namespace sr
