/*
 * Turns each animation call into a request to the TweenSystem of the target's own world. The
 * target is checked for null first because that world is reached through it. Killing only looks
 * for an existing system, and finding none means there is nothing to stop.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Graphic.h"

namespace sr {

namespace {

// What `to` means depends on the property: an end value for Opacity and ScaleY, but a distance
// from the present position for MoveLocalY.
TweenHandle StartOn(World& world, Object* target, TweenSystem::Property property, float to, float seconds) {
    return world.GetSystem<TweenSystem>().Start({target, property, to, seconds});
}

}  // namespace

TweenHandle Tween::Fade(Graphic* graphic, float to, float seconds) {
    if (!graphic) {
        Log::Warn("Tween::Fade: no graphic to fade");
        return {};
    }
    return StartOn(graphic->world(), graphic, TweenSystem::Property::Opacity, to, seconds);
}

TweenHandle Tween::ScaleY(GameObject* object, float to, float seconds) {
    if (!object) {
        Log::Warn("Tween::ScaleY: no object to scale");
        return {};
    }
    return StartOn(object->world(), object, TweenSystem::Property::ScaleY, to, seconds);
}

TweenHandle Tween::MoveLocalY(GameObject* object, float by, float seconds) {
    if (!object) {
        Log::Warn("Tween::MoveLocalY: no object to move");
        return {};
    }
    return StartOn(object->world(), object, TweenSystem::Property::MoveLocalY, by, seconds);
}

int Tween::Kill(Object* target) {
    World* world = nullptr;
    // A dynamic_cast of null gives null, so a null target ends with no world and a count of 0, as
    // does an Object that is neither a GameObject nor a Component.
    if (auto* object = dynamic_cast<GameObject*>(target)) world = &object->world();
    else if (auto* component = dynamic_cast<Component*>(target)) world = &component->world();
    TweenSystem* tweens = world ? world->FindSystem<TweenSystem>() : nullptr;
    return tweens ? tweens->KillAllOf(target) : 0;
}

}  // namespace sr
