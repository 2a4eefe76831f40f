#include "kits/shooter/HitReceiver.h"

#include "platform/core/GameObject.h"

namespace sr {

int HitReceiver::Send(GameObject& target, const HitRecord& hit) {
    for (GameObject* o = &target; o; o = o->parent()) {
        // A receiver may destroy or deactivate things while handling the
        // hit: take the list first and check each is still live.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : o->components())
            if (dynamic_cast<HitReceiver*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
        if (receivers.empty()) continue;
        int count = 0;
        for (const Ref<Component>& r : receivers)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
                dynamic_cast<HitReceiver*>(c)->OnHit(hit);
                ++count;
            }
        return count;
    }
    return 0;
}

}  // namespace sr
