/*
 * Exposes a road node's links and lane settings to reflection, and checks on waking that the node
 * can be found.
 */
#include "kits/vehicle/WayNode.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace sr {

void WayNode::Reflect(TypeBuilder<WayNode>& t) {
    t.field("previous", &WayNode::previous)
        .field("next", &WayNode::next)
        .field("laneWidth", &WayNode::laneWidth)
        .field("mode", &WayNode::mode);
}

void WayNode::Awake() {
    // Only a warning: the node stays in place and its previous and next links are unaffected.
    if (!GetComponent<Collider>())
        Log::Warn("WayNode on \"{}\" has no collider, so spawners will not find it", gameObject().Path());
}

}  // namespace sr
