#pragma once

#include "platform/core/Template.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace sr {

class GameObject;
class TemplateLibrary;
class World;

// Turns a parsed scene or template file into staged objects: created, with
// their components and fields set and references resolved, but in no scene
// and with no lifecycle call made. Any error throws DataError before anything
// reaches a scene, so a bad file never half-loads; the staged objects are
// simply freed.
class ObjectBuilder {
public:
    // How deep objects may nest, counting through templates; the engine walks
    // a hierarchy recursively, so this bounds the stack it needs.
    static constexpr int kMaxDepth = 256;

    ObjectBuilder(World& world, TemplateLibrary& library);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // Every root object of a scene file.
    std::vector<std::unique_ptr<GameObject>> BuildAll(const Template& file);

    // The same a piece at a time, so that a big scene can be staged over
    // several frames while the current one runs on: Begin, BuildNextRoot
    // until it returns false, SetNextFields until it returns false, then
    // FinishRoots, which also does whatever of those is left. A root's
    // children, written or generated (a whole city), come a batch per call
    // after it, theirs a batch at a time after them. `file` must outlive the
    // build. An error throws and drops what was staged.
    void Begin(const Template& file);
    bool BuildNextRoot();
    // Sets a batch of the staged objects' fields; call once every root is
    // built, since references may point at any object of the file.
    bool SetNextFields();
    std::vector<std::unique_ptr<GameObject>> FinishRoots();
    // The one root object of a template file.
    std::unique_ptr<GameObject> Build(const Template& file);

private:
    class FileScope;
    // Children still to build, and how deep their parent stands.
    struct Queued {
        GameObject* parent;
        const Json* children;
        FileScope* scope;
        std::string path;
        int depth = 0;
        std::size_t next = 0;
    };

    // Runs a piece of a staged build; an error drops everything staged.
    template <typename Step>
    void StagedStep(Step step);
    void BuildChildren(GameObject& parent, const Json& children, FileScope& scope, const std::string& path);
    void BuildQueuedBatch();
    void ApplyField(FileScope& scope, std::size_t index);
    std::unique_ptr<GameObject> BuildObject(const Json& desc, FileScope& scope, const std::string& parentPath);
    void ApplyObjectFields(GameObject& object, const Json& desc, FileScope& scope, const std::string& where);
    void AddComponents(GameObject& object, const Json& desc, FileScope& scope, const std::string& where,
                       bool fromTemplate);
    // Builds what the entry's "generator" makes as children of `object`.
    void Generate(GameObject& object, const Json& settings, FileScope& scope, const std::string& path,
                  const std::string& where);
    void ApplyFields(FileScope& scope);

    World& world_;
    TemplateLibrary& library_;
    std::vector<const Template*> building_;  // files being built, to catch a template that includes itself
    int depth_ = 0;                          // objects being built, one inside the other
    // The file being built a root at a time (declared before its roots, so
    // staged objects never outlive the scope that holds their ids).
    std::unique_ptr<FileScope> staged_;
    std::size_t nextRoot_ = 0;
    std::deque<Queued> queued_;
    std::size_t nextField_ = 0;
    std::vector<std::unique_ptr<GameObject>> stagedRoots_;
};

}  // namespace sr
