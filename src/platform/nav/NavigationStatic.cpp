/*
 * Reflects a marker's settings, range-checks its area and records its pose on enabling.
 */
#include "platform/nav/NavigationStatic.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavArea.h"

#include <string>

namespace sr {

void NavigationStatic::Reflect(TypeBuilder<NavigationStatic>& t) {
    // Reflected writes to `area` go through its setter and its range check; the two bools are set
    // directly.
    t.field("walkable", &NavigationStatic::walkable)
        .property("area", &NavigationStatic::area, &NavigationStatic::SetArea)
        .field("renderers", &NavigationStatic::renderers);
}

void NavigationStatic::OnEnable() { enabledPose_ = transform().localToWorldMatrix(); }

void NavigationStatic::SetArea(int area) {
    // Throws before the assignment, so a refused value leaves the old area.
    if (area < 0 || area > NavArea::kMaxArea)
        throw FieldError("expected an area 0.." + std::to_string(NavArea::kMaxArea) + ", got " + std::to_string(area));
    area_ = area;
}

}  // namespace sr
