/*
 * Scales each drag and adds it to the frame's look input, with no pointer tracking, so several
 * fingers add up.
 */
#include "kits/touch/TouchLookArea.h"

#include "kits/touch/TouchControls.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

void TouchLookArea::Reflect(TypeBuilder<TouchLookArea>& t) { t.field("sensitivity", &TouchLookArea::sensitivity); }

void TouchLookArea::OnDrag(const UiPointerEvent& e) {
    world().GetSystem<TouchControls>().AddLook(e.delta * sensitivity);
}

}  // namespace sr
