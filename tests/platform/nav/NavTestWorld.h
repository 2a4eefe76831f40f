#pragma once

#include "NavTestGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {

// A headless world whose navmesh is baked from a triangle soup, with no
// disk cache unless a test gives it one.
class NavWorldTest : public ::testing::Test {
protected:
    NavWorldTest() {
        RegisterNavTypes(tw.types);
        tw.world().MakeCurrent();
    }
    NavMeshSystem& nav() { return tw.world().GetSystem<NavMeshSystem>(); }
    void Bake(NavInputGeometry geometry) {
        nav().UseGeometry(std::move(geometry));
        ASSERT_NE(nav().navMesh(), nullptr);
    }
    NavMeshAgent& Walker(vec3 at, const std::string& name = "Walker") {
        GameObject& o = tw.world().CreateGameObject(name);
        o.transform().SetPosition(at);
        return *o.AddComponent<NavMeshAgent>();
    }
    TestWorld tw;
};

}  // namespace sr::test
