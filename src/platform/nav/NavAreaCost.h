#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace sr {

// Sets what walking a metre of one navmesh area costs while it is enabled
// (NavMeshSystem::SetAreaCost), and puts the cost back to 1 when it goes, so
// a scene states its own costs: a city makes its roads dear, so walkers keep
// to the sidewalks and cross where that saves a long way round.
class NavAreaCost final : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "NavAreaCost";
    static void Reflect(TypeBuilder<NavAreaCost>& t);

    int area = 0;
    float cost = 1;  // relative to area 0; at least 1

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sr
