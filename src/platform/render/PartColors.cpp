/*
 * Tints an object's children from a list of paths and colours in a single pass when the component
 * awakes.
 */
#include "platform/render/PartColors.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace sr {

void PartColor::Reflect(TypeBuilder<PartColor>& t) {
    t.field("path", &PartColor::path).field("color", &PartColor::color);
}

void PartColors::Reflect(TypeBuilder<PartColors>& t) { t.field("parts", &PartColors::parts); }

void PartColors::Awake() {
    // Entries apply in list order, so if two name the same child the later colour stays.
    for (const PartColor& part : parts) {
        GameObject* child = gameObject().FindChild(part.path);
        // A missing child and a child without the component both give null here.
        MeshRenderer* renderer = child ? child->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer) {
            Log::Warn("'{}' PartColors: no part '{}' with a MeshRenderer", gameObject().name, part.path);
            continue;
        }
        renderer->color = part.color;
    }
}

}  // namespace sr
