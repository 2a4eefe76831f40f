/*
 * Turns controller JSON into shared, read-only AnimatorController objects and back into JSON. A
 * controller field holds null, an inline object or a file path; a path goes through a cache keyed
 * by file and write time, and both other forms end in Parse. Parse reads parameters, then states,
 * then the default state and transitions, because the later parts name things the earlier ones
 * define. The first fault throws a FieldError whose text locates it, so a controller that is
 * returned has passed every check here.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"
#include "platform/core/World.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

namespace sr {

namespace {

// An empty `where` stands for the document itself and leaves the message without a prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FieldError(where.empty() ? what : where + ": " + what);
}

// Refuses keys outside `known`, so a misspelt optional field such as "lop" stops the load instead
// of silently leaving its default in place.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            std::string list;
            for (std::string_view k : known) list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
            Fail(where, "unknown field \"" + key + "\" (known: " + list + ")");
        }
}

float Number(const Json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "expected a number, got " + JsonKindName(v));
    return v.get<float>();
}

// The tests run left to right, so elements are read only after the size is known to be 3.
vec3 Vector(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Fail(where, "expected a list of 3 numbers, got " + JsonKindName(v));
    return vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Reads one track. The kind is settled before the keys, since it decides whether a key's value is
// one number or a list of three.
AnimationTrack ReadTrack(const Json& t, const std::string& where) {
    if (!t.is_object()) Fail(where, "expected an object with \"property\" and \"keys\"");
    CheckKeys(t, {"path", "component", "property", "keys"}, where);
    AnimationTrack track;
    if (t.contains("path")) {
        if (!t["path"].is_string()) Fail(where + ": field \"path\"", "expected a text");
        track.path = t["path"].get<std::string>();
    }
    if (!t.contains("property") || !t["property"].is_string())
        Fail(where, "needs \"property\": \"position\", \"rotation\", \"scale\", or a component's field with \"component\"");
    track.property = t["property"].get<std::string>();
    // "component" is tested first, so with it even a property called "position" means that
    // component's field and not the transform.
    if (t.contains("component")) {
        if (!t["component"].is_string() || t["component"].get<std::string>().empty())
            Fail(where + ": field \"component\"", "expected a component type name");
        track.component = t["component"].get<std::string>();
        track.kind = AnimationTrack::Kind::Number;
    } else if (track.property == "position") {
        track.kind = AnimationTrack::Kind::Position;
    } else if (track.property == "rotation") {
        track.kind = AnimationTrack::Kind::Rotation;
    } else if (track.property == "scale") {
        track.kind = AnimationTrack::Kind::Scale;
    } else {
        Fail(where, "property \"" + track.property +
                        "\" needs a \"component\" (a transform track is \"position\", \"rotation\" or \"scale\")");
    }
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
        Fail(where, "needs \"keys\": a list of [time, value]");
    for (std::size_t k = 0; k < t["keys"].size(); ++k) {
        const Json& key = t["keys"][k];
        std::string at = where + ": key " + std::to_string(k);
        if (!key.is_array() || key.size() != 2) Fail(at, "expected [time, value]");
        float time = Number(key[0], at + ": time");
        // Equal times are allowed, which lets a value jump: keys at 0, 0.5 and 0.5 pass, while 0,
        // 0.5 and 0.4 fail at key 2.
        if (time < 0 || (!track.times.empty() && time < track.times.back()))
            Fail(at, "times must start at 0 or later and never go back");
        // A number track keeps its value in x and leaves y and z at 0; TrackBinding::Apply takes
        // it from x again.
        vec3 value = track.kind == AnimationTrack::Kind::Number ? vec3(Number(key[1], at + ": value"), 0, 0)
                                                                : Vector(key[1], at + ": value");
        // Both lists grow together, so index k is the same key in each, and a returned track has
        // at least one.
        track.times.push_back(time);
        track.values.push_back(value);
    }
    return track;
}

// Serves both parameters, where the bool is the default, and transition conditions, where it is
// the value the parameter must have.
std::vector<std::pair<std::string, bool>> ReadBools(const Json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "expected an object of names and true or false");
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& [name, value] : v.items()) {
        if (!value.is_boolean()) Fail(where + ": \"" + name + "\"", "expected true or false, got " + JsonKindName(value));
        out.emplace_back(name, value.get<bool>());
    }
    return out;
}

}  // namespace

// The pointer leads into `states`, so it is good only while the controller is alive. An unknown
// name gives null.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    int i = StateIndex(name);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

// Searches in order and gives -1 for an unknown name, which callers must test before using it as
// an index.
int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string AnimatorController::StateNames() const {
    std::string names;
    for (const State& s : states) names += (names.empty() ? "\"" : ", \"") + s.name + "\"";
    return names;
}

// Builds the controller in a local object, so a throw at any point drops the half-read one and the
// caller gets nothing.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& doc, std::string source) {
    auto c = std::make_shared<AnimatorController>();
    c->source = std::move(source);
    // The whole document is kept as given, so that Write can return an inline controller without
    // rebuilding it from the parsed states.
    c->document = doc;
    if (!doc.is_object()) Fail("", "expected a controller object with \"states\"");
    CheckKeys(doc, {"parameters", "defaultState", "states", "transitions"}, "");
    if (doc.contains("parameters")) c->parameters = ReadBools(doc["parameters"], "parameters");

    if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
        Fail("", "needs \"states\": an object of named states");
    for (const auto& [name, s] : doc["states"].items()) {
        std::string where = "state \"" + name + "\"";
        if (!s.is_object()) Fail(where, "expected an object");
        CheckKeys(s, {"loop", "speed", "tracks"}, where);
        State state;
        state.name = name;
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) Fail(where + ": field \"loop\"", "expected true or false");
            state.loop = s["loop"].get<bool>();
        }
        if (s.contains("speed")) state.speed = Number(s["speed"], where + ": field \"speed\"");
        if (s.contains("tracks")) {
            if (!s["tracks"].is_array()) Fail(where + ": field \"tracks\"", "expected a list");
            for (std::size_t i = 0; i < s["tracks"].size(); ++i) {
                state.tracks.push_back(ReadTrack(s["tracks"][i], where + ": track " + std::to_string(i)));
                // The longest track sets the state's length: tracks ending at 0.5 and 2 seconds
                // give 2. A state without tracks keeps 0.
                state.length = std::max(state.length, state.tracks.back().length());
            }
        }
        c->states.push_back(std::move(state));
    }

    // Looked up only after all states are in. With a single state the field may be left out, and
    // index 0 is then the right one.
    if (doc.contains("defaultState")) {
        if (!doc["defaultState"].is_string()) Fail("field \"defaultState\"", "expected a state name");
        int i = c->StateIndex(doc["defaultState"].get<std::string>());
        if (i < 0) Fail("field \"defaultState\"", "no state \"" + doc["defaultState"].get<std::string>() + "\" (states: " + c->StateNames() + ")");
        c->defaultState = static_cast<std::size_t>(i);
    } else if (c->states.size() > 1) {
        Fail("", "needs \"defaultState\" when there is more than one state");
    }

    // Both checks look at what has already been stored in `c`, so they must run after parameters
    // and states are read.
    auto knownParameter = [&](const std::string& name) {
        return std::any_of(c->parameters.begin(), c->parameters.end(), [&](const auto& p) { return p.first == name; });
    };
    auto knownState = [&](const std::string& name, const std::string& where) {
        if (c->StateIndex(name) < 0) Fail(where, "no state \"" + name + "\" (states: " + c->StateNames() + ")");
    };
    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) Fail("field \"transitions\"", "expected a list");
        for (std::size_t i = 0; i < doc["transitions"].size(); ++i) {
            const Json& t = doc["transitions"][i];
            std::string where = "transition " + std::to_string(i);
            if (!t.is_object()) Fail(where, "expected an object with \"from\" and \"to\"");
            CheckKeys(t, {"from", "to", "conditions", "exitTime", "duration"}, where);
            Transition tr;
            if (!t.contains("to") || !t["to"].is_string()) Fail(where, "needs \"to\": a state name");
            tr.to = t["to"].get<std::string>();
            knownState(tr.to, where + ": field \"to\"");
            // A missing "from" is treated as "Any", and "Any" leaves `tr.from` empty, which is how
            // a transition from any state is stored. Inside a list, "Any" is looked up like an
            // ordinary state name.
            const Json from = t.value("from", Json("Any"));
            if (from.is_string() && from.get<std::string>() != "Any") {
                tr.from.push_back(from.get<std::string>());
            } else if (from.is_array()) {
                for (const Json& f : from) {
                    if (!f.is_string()) Fail(where + ": field \"from\"", "expected state names");
                    tr.from.push_back(f.get<std::string>());
                }
            } else if (!from.is_string()) {
                Fail(where + ": field \"from\"", "expected a state name, a list of them, or \"Any\"");
            }
            for (const std::string& f : tr.from) knownState(f, where + ": field \"from\"");
            if (t.contains("conditions")) tr.conditions = ReadBools(t["conditions"], where + ": field \"conditions\"");
            for (const auto& [name, value] : tr.conditions)
                if (!knownParameter(name)) Fail(where + ": field \"conditions\"", "no parameter \"" + name + "\"");
            // A separate flag is needed because 0 is a usable exit time and could not also mean
            // that none was given.
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = Number(t["exitTime"], where + ": field \"exitTime\"");
            }
            if (t.contains("duration")) {
                tr.duration = Number(t["duration"], where + ": field \"duration\"");
                if (tr.duration < 0) Fail(where + ": field \"duration\"", "expected 0 or more seconds");
            }
            // With neither a condition nor an exit time, nothing would hold the transition back.
            if (tr.conditions.empty() && !tr.hasExitTime)
                Fail(where, "needs \"conditions\" or an \"exitTime\", or it would fire at once");
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

namespace {

// Controller files read once and shared: a city names the same few
// controllers from every walker and car it builds. A file changed since it
// was read is read again.
AnimatorControllerRef LoadControllerFile(const std::filesystem::path& file, const std::string& path) {
    struct Entry {
        std::filesystem::file_time_type written;
        AnimatorControllerRef controller;
    };
    // Function statics, shared by every caller in the process; the mutex guards the map alone, not
    // the reading of files.
    static std::mutex mutex;
    static std::map<std::filesystem::path, Entry> cache;
    // The error code keeps a missing file from throwing here. When it is set, the cache is neither
    // consulted nor updated, and the read below deals with the file.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(file); !ec && it != cache.end() && it->second.written == written) return it->second.controller;
    }
    // Runs without the lock, so a slow file does not hold up other loads; two threads may both
    // parse the same file, and the later store wins. A failed parse throws before the store and is
    // never cached.
    AnimatorControllerRef controller = AnimatorController::Parse(ReadJsonFile(file, path), path);
    if (!ec) {
        std::lock_guard lock(mutex);
        // `written` was taken before the read, so a file changed in between carries the older time
        // and is read again next time. Objects holding the replaced controller keep it alive
        // through their own reference.
        cache[file] = {written, controller};
    }
    return controller;
}

}  // namespace

// `out` is assigned only once a controller has been read, so a failed read leaves its earlier
// value.
void FieldType<AnimatorControllerRef>::Read(const Json& v, AnimatorControllerRef& out, ReadContext&) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (v.is_object()) {
        // The source text "inline" is also the mark by which Write tells an embedded controller
        // from a file.
        out = AnimatorController::Parse(v, "inline");
        return;
    }
    if (!v.is_string()) ThrowExpected("a controller object or a file path such as \"templates/controllers/door.json\"", v);
    std::string path = v.get<std::string>();
    World* world = World::Current();
    std::filesystem::path file = std::filesystem::path(path);
    // A relative path is taken from the running world's assets folder; without a world it stays as
    // written, relative to the process's working directory.
    if (world && file.is_relative()) file = world->assetsRoot() / file;
    try {
        out = LoadControllerFile(file, path);
    } catch (const DataError& e) {
        // A DataError's text is passed on unchanged. A FieldError from Parse locates the fault
        // only within the document, so the path is put in front: `door.json: state "Open":
        // expected an object`.
        throw FieldError(e.what());
    } catch (const FieldError& e) {
        throw FieldError(path + ": " + e.what());
    }
}

// A controller from a file is written as its path alone, so the file's content does not end up in
// the snapshot.
Json FieldType<AnimatorControllerRef>::Write(const AnimatorControllerRef& c, const TypeRegistry&) {
    if (!c) return nullptr;
    return c->source == "inline" ? c->document : Json(c->source);
}

}  // namespace sr
