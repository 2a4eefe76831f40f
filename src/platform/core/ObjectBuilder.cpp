/*
 * Builds staged objects in two passes: the first creates objects, sets their own fields and
 * registers their ids, noting each component entry as pending; the second fills in the pending
 * component fields, when references can resolve in either direction. BuildAll runs both passes at
 * once and recurses into children. The staged calls do the same work in batches, with children
 * waiting in a queue instead. Both ways go through BuildObject, and a template named inside a file
 * is built whole by a nested BuildAll with a scope of its own. The stack of files being built and
 * the depth counter span that nesting, so they have to be restored on errors too.
 */
#include "platform/core/ObjectBuilder.h"

#include "platform/core/DataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/TemplateLibrary.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace sr {

namespace {

// BuildObject refuses a key that is not listed here, so a new object field has to be added to this
// list as well as read.
const char* const kObjectKeys[] = {"id",       "name",     "tag",      "layer", "active",     "template",
                                   "position", "rotation", "scale",    "components", "children", "generator"};

// Names in data may be any size; a message quotes the start of a long one.
std::string Quote(std::string_view s) {
    // Counted in bytes: a name of 80 is shown whole, one of 200 as its first 80 followed by "...
    // (200 bytes)".
    constexpr std::size_t kShown = 80;
    std::string quoted;
    quoted.append(1, '"').append(s.substr(0, kShown)).append(1, '"');
    if (s.size() > kShown) quoted.append("... (").append(std::to_string(s.size())).append(" bytes)");
    return quoted;
}

}  // namespace

// The ids of one file and the component entries whose fields wait for every
// object of the file to exist (references may point forward). Objects a
// generator makes get a scope of their own inside the file's: their ids are
// kept under the generator object's name (`traffic/n12`), so they never clash
// with the file's, and their references look among them first.
class ObjectBuilder::FileScope : public ReadContext {
public:
    FileScope(const TypeRegistry& types, const Template& file, TemplateLibrary& library)
        : ReadContext(types), file(file), library(library) {}
    // A generator's scope shares the file and library of the scope around it and keeps a plain
    // pointer to that scope, which must therefore outlive it.
    FileScope(FileScope& outer, std::string prefix, std::string generator)
        : ReadContext(outer.types), file(outer.file), library(outer.library), outer_(&outer),
          prefix_(std::move(prefix)), generator_(std::move(generator)) {}

    // Looks under this scope's own prefix first, then asks the scope around it. From a generator
    // with prefix "traffic/", "n12" is tried as "traffic/n12" and then, in the file's scope, as
    // plain "n12".
    GameObject& ObjectById(std::string_view id) override {
        FileScope& top = Top();
        if (auto it = top.ids.find(prefix_ + std::string(id)); it != top.ids.end()) return *it->second;
        if (outer_) return outer_->ObjectById(id);
        throw FieldError("dangling reference \"#" + std::string(id) + "\": no object with that id in this file");
    }

    TemplateRef LoadTemplate(std::string_view path) override {
        try {
            return library.Load(path, file.file());
        } catch (const DataError& e) {
            // Rethrown as a FieldError because that is what ApplyField catches to put the file,
            // object and field in front of the message.
            throw FieldError(e.what());
        }
    }

    // The id an object of this scope is known by in the whole file; false
    // when the file has one of that name already.
    std::string FullId(const std::string& id) const { return prefix_ + id; }
    // On a duplicate the first object keeps the id. `fullId` is filled in either way, so the
    // caller can name the clash.
    bool AddId(const std::string& id, GameObject& object, std::string& fullId) {
        fullId = FullId(id);
        return Top().ids.emplace(fullId, &object).second;
    }
    // How messages name an object of this scope.
    std::string Describe(const std::string& path) const {
        return Quote(path) + (generator_.empty() ? "" : " (made by generator " + Quote(generator_) + ")");
    }
    // Ids, pending entries and generated data are kept only in the outermost scope, so code
    // holding an inner scope has to reach them through here.
    FileScope& Top() { return outer_ ? outer_->Top() : *this; }

    // One component entry whose fields are still to be set. `entry` points into the file's or a
    // generator's Json, which must stay alive and unmoved until then; `context` is the scope the
    // entry was written in, so that its references resolve from there.
    struct Pending {
        Component* component;
        const Json* entry;
        std::string where;
        ReadContext* context;
    };

    const Template& file;
    TemplateLibrary& library;
    std::map<std::string, GameObject*> ids;
    std::vector<Pending> pending;
    // Generated descriptions and their scopes, kept until the fields are set.
    std::vector<std::unique_ptr<Json>> generated;
    // Held by pointer so that a scope keeps its address while the list grows: pending entries,
    // queued children and nested scopes all point at it.
    std::vector<std::unique_ptr<FileScope>> inner;

private:
    // Null for the scope of the file itself.
    FileScope* outer_ = nullptr;
    std::string prefix_;
    std::string generator_;
};

// Both are kept by reference and must outlive the builder.
ObjectBuilder::ObjectBuilder(World& world, TemplateLibrary& library) : world_(world), library_(library) {}

// Defined here, where FileScope is complete, because destroying the unique_ptr to it needs the
// full type.
ObjectBuilder::~ObjectBuilder() = default;

// A Template is recognised by its address among the files still being built, so a cycle through
// several files is caught too: if A uses B and B uses A, the second build of A finds A still on
// the stack.
std::vector<std::unique_ptr<GameObject>> ObjectBuilder::BuildAll(const Template& file) {
    if (std::find(building_.begin(), building_.end(), &file) != building_.end())
        throw DataError(file.displayPath() + ": the template includes itself");
    building_.push_back(&file);
    FileScope scope(world_.types(), file, library_);
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
        for (const Json& desc : file.objects()) roots.push_back(BuildObject(desc, scope, ""));
        // Must come after the last root, when all ids are registered, and before returning, since
        // the scope with the ids and pending entries ends with this call.
        ApplyFields(scope);
    } catch (...) {
        // Taken off on failure too, or a later build of the same file would be mistaken for a
        // template including itself.
        building_.pop_back();
        throw;
    }
    building_.pop_back();
    return roots;
}

void ObjectBuilder::Begin(const Template& file) {
    // One staged build at a time: staged_ stays set until FinishRoots hands over the roots or an
    // error drops them.
    if (staged_) throw std::logic_error("ObjectBuilder::Begin: " + file.displayPath() + " while " +
                                        staged_->file.displayPath() + " is still being built");
    staged_ = std::make_unique<FileScope>(world_.types(), file, library_);
    nextRoot_ = 0;
    queued_.clear();
    nextField_ = 0;
    stagedRoots_.clear();
}

template <typename Step>
void ObjectBuilder::StagedStep(Step step) {
    // The file is on the stack only while a step runs. A template that includes it is caught
    // during the step, and between steps the builder can build other files with BuildAll or Build.
    building_.push_back(&staged_->file);
    try {
        step();
    } catch (...) {
        building_.pop_back();
        // BuildQueuedBatch assigns depth_ directly, so unwinding alone would not bring it back: a
        // failure in a batch whose parent stands at depth 3 would leave it at 3.
        depth_ = 0;
        queued_.clear();
        stagedRoots_.clear();
        // With no staged file, BuildNextRoot and SetNextFields return false, FinishRoots returns
        // an empty list, and Begin accepts a new file.
        staged_.reset();
        throw;
    }
    building_.pop_back();
}

// Queued children go before the next root. With two roots, the first having 40 childless children
// and the second none, the calls build root one, 32 children, 8 children and root two; the last of
// them returns false.
bool ObjectBuilder::BuildNextRoot() {
    if (!staged_) return false;
    const Json& objects = staged_->file.objects();
    if (!queued_.empty()) {
        StagedStep([&] { BuildQueuedBatch(); });
    } else {
        if (nextRoot_ >= objects.size()) return false;
        StagedStep([&] { stagedRoots_.push_back(BuildObject(objects[nextRoot_], *staged_, "")); });
        ++nextRoot_;
    }
    return !queued_.empty() || nextRoot_ < objects.size();
}

// Only scopes belonging to the staged file may queue. A template's scope lives inside its BuildAll
// call, so a queued pointer to it would dangle; its children are built here by recursion.
void ObjectBuilder::BuildChildren(GameObject& parent, const Json& children, FileScope& scope, const std::string& path) {
    // A file being staged a piece at a time leaves an object's children for
    // the next pieces (what a template makes comes with the template). The
    // written children are queued before the generated ones and each list
    // is built in order, so every object's children keep their order.
    if (staged_ && &scope.Top() == staged_.get()) {
        // BuildObject is still running for the parent, so depth_ is the parent's own depth at this
        // point.
        if (!children.empty()) queued_.push_back({&parent, &children, &scope, path, depth_});
        return;
    }
    for (const Json& child : children) world_.AddStagedChild(parent, BuildObject(child, scope, path));
}

void ObjectBuilder::BuildQueuedBatch() {
    // Objects one at a time, their own children queued behind them: a
    // batch stays well under a millisecond whatever it holds.
    constexpr std::size_t kBatch = 32;
    // Copied: building queues more children behind these.
    Queued q = queued_.front();
    // Taken off before building, because BuildObject appends to the same queue.
    queued_.pop_front();
    // Built as deep as they would have been inside their parent.
    depth_ = q.depth;
    const std::size_t end = std::min(q.next + kBatch, q.children->size());
    for (; q.next < end; ++q.next)
        world_.AddStagedChild(*q.parent, BuildObject((*q.children)[q.next], *q.scope, q.path));
    depth_ = 0;
    // An unfinished list returns to the front, ahead of the grandchildren queued meanwhile, so it
    // is completed before theirs begin. 70 children take batches of 32, 32 and 6, with `next` at
    // 32, 64 and 70.
    if (q.next < q.children->size()) queued_.push_front(std::move(q));
}

bool ObjectBuilder::SetNextFields() {
    constexpr std::size_t kBatch = 64;
    if (!staged_) return false;
    // Setting fields while objects are missing could report a valid forward reference as dangling,
    // so calling too early is an error in the calling code.
    if (!queued_.empty() || nextRoot_ < staged_->file.objects().size())
        throw std::logic_error("ObjectBuilder::SetNextFields: " + staged_->file.displayPath() +
                               " still has objects to build");
    // A batch counts component entries, not single fields: 150 entries take calls of 64, 64 and
    // 22, the last returning false.
    const std::size_t end = std::min(nextField_ + kBatch, staged_->pending.size());
    StagedStep([&] {
        for (; nextField_ < end; ++nextField_) ApplyField(*staged_, nextField_);
    });
    return nextField_ < staged_->pending.size();
}

// Runs whatever steps are left, so it can be called straight after Begin; an error in them is
// thrown from here.
std::vector<std::unique_ptr<GameObject>> ObjectBuilder::FinishRoots() {
    while (BuildNextRoot()) {
    }
    while (SetNextFields()) {
    }
    if (!staged_) return {};
    // Emptying staged_ ends the build. The scope is freed on return, when no pending entry needs
    // its ids or generated descriptions any more.
    std::unique_ptr<FileScope> scope = std::move(staged_);
    std::vector<std::unique_ptr<GameObject>> roots = std::move(stagedRoots_);
    stagedRoots_.clear();
    return roots;
}

std::unique_ptr<GameObject> ObjectBuilder::Build(const Template& file) {
    if (file.objects().size() != 1)
        throw DataError(file.displayPath() + ": a template holds exactly one root object, this one has " +
                        std::to_string(file.objects().size()));
    // Through BuildAll the template gets its own scope: its ids stay invisible to the including
    // file, and its component fields are already set when it returns.
    auto roots = BuildAll(file);
    return std::move(roots.front());
}

// Creates one object with its subtree, or queues the children in a staged build. The name, path
// and id are worked out first because the error messages are made from them. Component fields are
// not set here but left pending.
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
    std::string where = "object " + scope.Describe(path);
    // Lowers depth_ again on each return or throw. It covers the nested Build as well, so an
    // object placed from a template counts twice, once for its entry and once for the template's
    // root. Depth 256 passes, 257 throws.
    struct Nest {
        int& depth;
        explicit Nest(int& d) : depth(++d) {}
        ~Nest() { --depth; }
    } nest(depth_);
    if (depth_ > kMaxDepth)
        throw DataError(fileName + ": " + where + ": objects nested more than " + std::to_string(kMaxDepth) +
                        " levels deep (templates included)");
    if (desc.contains("id")) {
        if (!desc["id"].is_string() || desc["id"].get<std::string>().empty())
            throw DataError(fileName + ": " + where + ": field \"id\": expected a non-empty text, got " +
                            JsonKindName(desc["id"]));
        where += " (#" + scope.FullId(desc["id"].get<std::string>()) + ")";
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
            // Only Load is wrapped: the errors Build raises itself already begin with the
            // template's own path.
            throw DataError(fileName + ": " + where + ": field \"template\": " + e.what());
        }
        object = Build(*source);
        // The root's id belongs to the template's file. Left in place, Generate would use it as a
        // prefix although this file never registered it.
        object->fileId.clear();
        fromTemplate = true;
        // Without a "name" here the object keeps the one its template gave it.
        if (desc.contains("name")) object->name = name;
    } else {
        object = world_.NewStagedObject(name);
    }

    if (desc.contains("id")) {
        std::string id = desc["id"].get<std::string>(), fullId;
        if (!scope.AddId(id, *object, fullId)) throw DataError(fileName + ": " + where + ": duplicate id " + Quote(fullId));
        object->fileId = fullId;
    }
    // Runs after the template is built, so the values written in this entry win over the
    // template's.
    ApplyObjectFields(*object, desc, scope, where);
    AddComponents(*object, desc, scope, where, fromTemplate);

    if (desc.contains("children")) {
        const Json& children = desc["children"];
        if (!children.is_array())
            throw DataError(fileName + ": " + where + ": field \"children\": expected a list, got " + JsonKindName(children));
        BuildChildren(*object, children, scope, path);
    }
    if (desc.contains("generator")) Generate(*object, desc["generator"], scope, path, where);
    return object;
}

// Runs the named generator and builds the list it returns as children of `object`, under a scope
// that prefixes their ids.
void ObjectBuilder::Generate(GameObject& object, const Json& settings, FileScope& scope, const std::string& path,
                             const std::string& where) {
    const std::string& fileName = scope.file.displayPath();
    const std::string at = fileName + ": " + where + ": field \"generator\"";
    if (!settings.is_object() || !settings.contains("type") || !settings["type"].is_string())
        throw DataError(at + ": expected an object with a \"type\" text, got " + JsonKindName(settings));
    const std::string type = settings["type"].get<std::string>();
    const SceneGenerator* generator = world_.types().FindGenerator(type);
    if (!generator) throw DataError(at + ": unknown generator " + Quote(type));
    auto made = std::make_unique<Json>();
    try {
        *made = (*generator)(GeneratorContext(settings, scope.file, library_));
    } catch (const DataError& e) {
        throw DataError(at + ": " + type + ": " + e.what());
    } catch (const std::exception& e) {
        // Other exceptions become DataError as well, so the message says which file, object and
        // generator failed.
        throw DataError(at + ": " + type + " failed: " + e.what());
    }
    if (!made->is_array())
        throw DataError(at + ": " + type + " gave " + JsonKindName(*made) + " instead of a list of objects");
    // Named by the object's id where it has one, else by its path.
    const std::string prefix = (object.fileId.empty() ? path : object.fileId) + "/";
    auto inner = std::make_unique<FileScope>(scope, prefix, type);
    BuildChildren(object, *made, *inner, path);
    FileScope& top = scope.Top();
    // Handed over only now, yet moving the unique_ptrs leaves the Json and the scope where they
    // are, so the pointers taken while building the children stay valid.
    top.generated.push_back(std::move(made));
    top.inner.push_back(std::move(inner));
}

// Sets the fields an object has besides its components. Each is touched only when the entry has
// it, so a template's values remain otherwise, and each has its own try so that the message names
// the right field.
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
            // Thrown inside the try, so it gets the same file and object prefix as a failed read.
            if (layer < 0 || layer > 31) throw FieldError("expected a layer 0..31, got " + std::to_string(layer));
            object.SetLayer(layer);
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
        if (desc.contains("position")) {
            vec3 value = t.localPosition();
            FieldType<vec3>::Read(desc["position"], value, scope);
            t.SetLocalPosition(value);
        }
    } catch (const FieldError& e) { fail("position", e); }
    try {
        if (desc.contains("rotation")) {
            quat value = t.localRotation();
            FieldType<quat>::Read(desc["rotation"], value, scope);
            t.SetLocalRotation(value);
        }
    } catch (const FieldError& e) { fail("rotation", e); }
    try {
        if (desc.contains("scale")) {
            vec3 value = t.localScale();
            FieldType<vec3>::Read(desc["scale"], value, scope);
            t.SetLocalScale(value);
        }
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
    // Listed before the loop adds anything, so two entries of one type on an object without a
    // template make two components; the second does not override the first.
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
        // The type has to be the very same TypeInfo; a related type does not match.
        auto it = std::find_if(inherited.begin(), inherited.end(), [&](Component* c) { return c->type() == type; });
        if (it != inherited.end()) {
            component = *it;
            // Each inherited component is used up once. If the template has two of a type, the
            // first two entries of that type override them in order and a third adds a new one.
            inherited.erase(it);
        } else {
            component = object.AddComponent(*type);  // staged object: no lifecycle yet
        }
        // Goes into the file's list even from a generator's scope, since ApplyFields and
        // SetNextFields walk only that one.
        scope.Top().pending.push_back({component, &entry, where + ": component " + typeName, &scope});
    }
}

void ObjectBuilder::ApplyFields(FileScope& scope) {
    for (std::size_t i = 0; i < scope.pending.size(); ++i) ApplyField(scope, i);
}

// Sets the fields written in one pending entry; the others keep what the template or the
// component's creation gave them. `p` refers into the pending list, so nothing may be added to
// that list while the fields are read.
void ObjectBuilder::ApplyField(FileScope& scope, std::size_t index) {
    const std::string& fileName = scope.file.displayPath();
    const auto& p = scope.pending[index];
    const TypeInfo& type = *p.component->type();
    void* self = type.self(p.component);
    for (const auto& [key, value] : p.entry->items()) {
        // Already used by AddComponents to choose the component.
        if (key == "type") continue;
        const FieldInfo* field = type.FindField(key);
        std::string where = fileName + ": " + p.where + ": field " + Quote(key);
        if (!field) {
            std::string known;
            // Read-only fields are left out of the suggestions because data cannot set them.
            for (const auto& f : type.fields)
                if (!f.readOnly) known += (known.empty() ? "" : ", ") + f.name;
            throw DataError(fileName + ": " + p.where + ": unknown field " + Quote(key) +
                            (known.empty() ? "" : " (fields: " + known + ")"));
        }
        if (field->readOnly) throw DataError(where + ": run-time state, cannot be set in data");
        try {
            field->read(self, value, *p.context);
        } catch (const FieldError& e) {
            throw DataError(where + ": " + e.what());
        } catch (const Json::exception& e) {
            // A reader can also fail with the Json library's own exception; it is converted so
            // that it too carries the file, object and field.
            throw DataError(where + ": " + e.what());
        }
    }
}

}  // namespace sr
