#include "platform/core/ObjectBuilder.h"

#include "platform/core/DataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/TemplateLibrary.h"

#include <algorithm>
#include <map>

namespace sr {

namespace {

const char* const kObjectKeys[] = {"id",       "name",     "tag",   "layer",      "active",
                                   "template", "position", "rotation", "scale", "components", "children"};

std::string Quote(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted.append(1, '"').append(s).append(1, '"');
    return quoted;
}

}  // namespace

// The ids of one file and the component entries whose fields wait for every
// object of the file to exist (references may point forward).
class ObjectBuilder::FileScope : public ReadContext {
public:
    FileScope(const TypeRegistry& types, const Template& file, TemplateLibrary& library)
        : ReadContext(types), file(file), library(library) {}

    GameObject& ObjectById(std::string_view id) override {
        auto it = ids.find(std::string(id));
        if (it == ids.end()) throw FieldError("dangling reference \"#" + std::string(id) + "\": no object with that id in this file");
        return *it->second;
    }

    TemplateRef LoadTemplate(std::string_view path) override {
        try {
            return library.Load(path, file.file());
        } catch (const DataError& e) {
            throw FieldError(e.what());
        }
    }

    struct Pending {
        Component* component;
        const Json* entry;
        std::string where;
    };

    const Template& file;
    TemplateLibrary& library;
    std::map<std::string, GameObject*> ids;
    std::vector<Pending> pending;
};

std::vector<std::unique_ptr<GameObject>> ObjectBuilder::BuildAll(const Template& file) {
    if (std::find(building_.begin(), building_.end(), &file) != building_.end())
        throw DataError(file.displayPath() + ": the template includes itself");
    building_.push_back(&file);
    FileScope scope(world_.types(), file, library_);
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
        for (const Json& desc : file.objects()) roots.push_back(BuildObject(desc, scope, ""));
        ApplyFields(scope);
    } catch (...) {
        building_.pop_back();
        throw;
    }
    building_.pop_back();
    return roots;
}

std::unique_ptr<GameObject> ObjectBuilder::Build(const Template& file) {
    if (file.objects().size() != 1)
        throw DataError(file.displayPath() + ": a template holds exactly one root object, this one has " +
                        std::to_string(file.objects().size()));
    auto roots = BuildAll(file);
    return std::move(roots.front());
}

std::unique_ptr<GameObject> ObjectBuilder::BuildObject(const Json& desc, FileScope& scope,
                                                       const std::string& parentPath) {
    const std::string& fileName = scope.file.displayPath();
    if (!desc.is_object())
        throw DataError(fileName + ": " + (parentPath.empty() ? "root" : "child of " + Quote(parentPath)) +
                        ": expected an object description, got " + JsonKindName(desc));

    std::string name = "GameObject";
    if (desc.contains("name")) {
        if (!desc["name"].is_string())
            throw DataError(fileName + ": object under " + Quote(parentPath + "/") + ": field \"name\": expected a text, got " +
                            JsonKindName(desc["name"]));
        name = desc["name"].get<std::string>();
    }
    std::string path = parentPath + "/" + name;
    std::string where = "object " + Quote(path);
    if (desc.contains("id")) {
        if (!desc["id"].is_string() || desc["id"].get<std::string>().empty())
            throw DataError(fileName + ": " + where + ": field \"id\": expected a non-empty text, got " +
                            JsonKindName(desc["id"]));
        where += " (#" + desc["id"].get<std::string>() + ")";
    }
    for (const auto& [key, value] : desc.items())
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            throw DataError(fileName + ": " + where + ": unknown field " + Quote(key));

    std::unique_ptr<GameObject> object;
    bool fromTemplate = false;
    if (desc.contains("template")) {
        const Json& t = desc["template"];
        if (!t.is_string()) throw DataError(fileName + ": " + where + ": field \"template\": expected a template path, got " + JsonKindName(t));
        TemplateRef source;
        try {
            source = library_.Load(t.get<std::string>(), scope.file.file());
        } catch (const DataError& e) {
            throw DataError(fileName + ": " + where + ": field \"template\": " + e.what());
        }
        object = Build(*source);
        object->fileId.clear();
        fromTemplate = true;
        if (desc.contains("name")) object->name = name;
    } else {
        object = world_.NewStagedObject(name);
    }

    if (desc.contains("id")) {
        std::string id = desc["id"].get<std::string>();
        if (!scope.ids.emplace(id, object.get()).second)
            throw DataError(fileName + ": " + where + ": duplicate id " + Quote(id));
        object->fileId = id;
    }
    ApplyObjectFields(*object, desc, scope, where);
    AddComponents(*object, desc, scope, where, fromTemplate);

    if (desc.contains("children")) {
        const Json& children = desc["children"];
        if (!children.is_array())
            throw DataError(fileName + ": " + where + ": field \"children\": expected a list, got " + JsonKindName(children));
        for (const Json& child : children) world_.AddStagedChild(*object, BuildObject(child, scope, path));
    }
    return object;
}

void ObjectBuilder::ApplyObjectFields(GameObject& object, const Json& desc, FileScope& scope,
                                      const std::string& where) {
    auto fail = [&](const char* field, const FieldError& e) {
        throw DataError(scope.file.displayPath() + ": " + where + ": field " + Quote(field) + ": " + e.what());
    };
    try {
        if (desc.contains("tag")) FieldType<std::string>::Read(desc["tag"], object.tag, scope);
    } catch (const FieldError& e) { fail("tag", e); }
    try {
        if (desc.contains("layer")) {
            int layer = 0;
            FieldType<int>::Read(desc["layer"], layer, scope);
            if (layer < 0 || layer > 31) throw FieldError("expected a layer 0..31, got " + std::to_string(layer));
            object.layer = layer;
        }
    } catch (const FieldError& e) { fail("layer", e); }
    try {
        if (desc.contains("active")) {
            bool active = true;
            FieldType<bool>::Read(desc["active"], active, scope);
            object.SetActive(active);  // staged: only the flag changes
        }
    } catch (const FieldError& e) { fail("active", e); }
    Transform& t = object.transform();
    try {
        if (desc.contains("position")) FieldType<vec3>::Read(desc["position"], t.localPosition, scope);
    } catch (const FieldError& e) { fail("position", e); }
    try {
        if (desc.contains("rotation")) FieldType<quat>::Read(desc["rotation"], t.localRotation, scope);
    } catch (const FieldError& e) { fail("rotation", e); }
    try {
        if (desc.contains("scale")) FieldType<vec3>::Read(desc["scale"], t.localScale, scope);
    } catch (const FieldError& e) { fail("scale", e); }
}

void ObjectBuilder::AddComponents(GameObject& object, const Json& desc, FileScope& scope, const std::string& where,
                                  bool fromTemplate) {
    if (!desc.contains("components")) return;
    const std::string& fileName = scope.file.displayPath();
    const Json& list = desc["components"];
    if (!list.is_array())
        throw DataError(fileName + ": " + where + ": field \"components\": expected a list, got " + JsonKindName(list));
    // Components the template brought, each overridable once per entry of its type.
    std::vector<Component*> inherited;
    if (fromTemplate)
        for (const auto& c : object.components()) inherited.push_back(c.get());

    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string slot = where + ": component " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw DataError(fileName + ": " + slot + ": expected an object with a \"type\" text");
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = world_.types().Find(typeName);
        if (!type) throw DataError(fileName + ": " + where + ": unknown component type " + Quote(typeName));
        if (!type->isComponent || !type->create)
            throw DataError(fileName + ": " + where + ": " + Quote(typeName) + " is not a component type that data can add");
        Component* component = nullptr;
        auto it = std::find_if(inherited.begin(), inherited.end(), [&](Component* c) { return c->type() == type; });
        if (it != inherited.end()) {
            component = *it;
            inherited.erase(it);
        } else {
            component = object.AddComponent(*type);  // staged object: no lifecycle yet
        }
        scope.pending.push_back({component, &entry, where + ": component " + typeName});
    }
}

void ObjectBuilder::ApplyFields(FileScope& scope) {
    const std::string& fileName = scope.file.displayPath();
    for (const auto& p : scope.pending) {
        const TypeInfo& type = *p.component->type();
        void* self = type.self(p.component);
        for (const auto& [key, value] : p.entry->items()) {
            if (key == "type") continue;
            const FieldInfo* field = type.FindField(key);
            std::string where = fileName + ": " + p.where + ": field " + Quote(key);
            if (!field) {
                std::string known;
                for (const auto& f : type.fields)
                    if (!f.readOnly) known += (known.empty() ? "" : ", ") + f.name;
                throw DataError(fileName + ": " + p.where + ": unknown field " + Quote(key) +
                                (known.empty() ? "" : " (fields: " + known + ")"));
            }
            if (field->readOnly) throw DataError(where + ": run-time state, cannot be set in data");
            try {
                field->read(self, value, scope);
            } catch (const FieldError& e) {
                throw DataError(where + ": " + e.what());
            } catch (const Json::exception& e) {
                throw DataError(where + ": " + e.what());
            }
        }
    }
}

}  // namespace sr
