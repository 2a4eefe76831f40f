/*
 * Compares a parent chain at most once per look and counts changes found.
 */
#include "platform/physics/ParentWatch.h"

namespace sr {

std::uint64_t ParentWatch::Version(const GameObject& parent, std::uint64_t look) {
    if (look != look_) {
        look_ = look;
        if (stamp_.Update(parent)) ++version_;
    }
    return version_;
}

}  // namespace sr
