/*
 * Carries a track's sampled value to what it drives: a part of an object's transform, or a number
 * field reached through reflection. Apply looks the target up through Resolve while it holds none,
 * then writes the value. Both hand their failures to Report, which logs the first one per binding
 * and drops the rest.
 */
#include "platform/animation/TrackBinding.h"

#include "platform/animation/AnimationTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace sr {

namespace {

// Animated values are plain numbers: a reference in one is a data mistake.
class NumbersOnly : public ReadContext {
public:
    using ReadContext::ReadContext;
    GameObject& ObjectById(std::string_view) override { throw FieldError("an animated value cannot be a reference"); }
    std::shared_ptr<const Template> LoadTemplate(std::string_view) override {
        throw FieldError("an animated value cannot be a template");
    }
};

}  // namespace

void TrackBinding::Report(GameObject& owner, std::string_view state, std::size_t index, const std::string& why) {
    // The flag is never cleared, so a different failure later on the same binding stays silent
    // too.
    if (reported_) return;
    reported_ = true;
    Log::Error("Animator on {}: state \"{}\" track {}: {}", owner.Path(), state, index, why);
}

bool TrackBinding::Resolve(const AnimationTrack& track, GameObject& owner, std::string_view state, std::size_t index) {
    auto fail = [&](const std::string& why) {
        Report(owner, state, index, why + "; the track is skipped");
        return false;
    };
    GameObject* object = track.path.empty() ? &owner : owner.FindChild(track.path);
    if (!object) return fail("no child \"" + track.path + "\" under " + owner.Path());
    // Set before the number checks, so a number track that fails below keeps its object but has no
    // component. Apply tests for both and resolves again on its next call.
    object_ = object;
    if (track.kind != AnimationTrack::Kind::Number) return true;
    Component* component = object->GetComponent(track.component);
    if (!component || !component->type()) return fail("no " + track.component + " on " + object->Path());
    const FieldInfo* field = component->type()->FindField(track.property);
    if (!field) return fail(track.component + " has no field \"" + track.property + "\"");
    if (!field->read) return fail(track.component + "." + track.property + " is run-time state, not settable");
    void* self = component->type()->self(component);
    // The field's current value is written out as JSON just to learn its kind, so a text field is
    // turned down here before anything is written to it.
    if (!field->write(self, object->world().types()).is_number())
        return fail(track.component + "." + track.property + " is not a number");
    // Stored only after every check has passed, so a component held here comes with a usable
    // field_.
    component_ = component;
    field_ = field;
    return true;
}

void TrackBinding::Apply(const AnimationTrack& track, vec3 value, GameObject& owner, std::string_view state,
                         std::size_t index) {
    // Position, rotation and scale tracks never fill component_, so only number tracks may ask for
    // it.
    bool bound = object_ && (track.kind != AnimationTrack::Kind::Number || component_);
    if (!bound && !Resolve(track, owner, state, index)) return;
    Transform& t = object_->transform();
    switch (track.kind) {
        case AnimationTrack::Kind::Position: t.SetLocalPosition(value); break;
        case AnimationTrack::Kind::Rotation: t.SetLocalRotation(EulerToQuat(value)); break;
        case AnimationTrack::Kind::Scale: t.SetLocalScale(value); break;
        case AnimationTrack::Kind::Number: {
            Component* c = component_.get();
            NumbersOnly ctx(owner.world().types());
            try {
                // Only x carries a number track's value. A FieldError from the reader is caught
                // below and does not reach the caller; the binding is kept, and the next call
                // tries its new value.
                field_->read(c->type()->self(c), Json(value.x), ctx);
            } catch (const FieldError& e) {
                Report(owner, state, index, track.component + "." + track.property + ": " + e.what());
            }
            break;
        }
    }
}

}  // namespace sr
