#include "kits/shooter/ThirdPersonCamera.h"
#include "mission/CityFixture.h"
#include "mission/GunStore.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

using GunShopReturnTest = CityFixture;

// Back from the gun shop the player stands at the shop's door with the shop
// right behind them; the camera's first frame there is at its full
// distance, as on any other arrival in the city.
TEST_F(GunShopReturnTest, TheCameraStartsAtItsFullDistance) {
    for (bool fromShop : {false, true}) {
        SCOPED_TRACE(fromShop ? "back from the gun shop" : "a mission start");
        GunStore::isVisitGunStore = fromShop;
        Play("Police", 0, 1);
        const GameObject& rig = w.Find("/CameraRig");
        const auto* camera = rig.GetComponent<ThirdPersonCamera>();
        const vec3 pivot = Controller().Player->transform().position() + vec3(0, camera->height, 0);
        const float full = glm::length(vec2(camera->shoulder, camera->distance));
        EXPECT_NEAR(glm::distance(rig.transform().position(), pivot), full, 0.01f);
        const vec3 door = w.Find("/Mission Points/Gun Shop Return Point").transform().position();
        EXPECT_EQ(glm::distance(Controller().Player->transform().position(), door) < 0.01f, fromShop)
            << "the player stands at the shop's door only when back from it";
    }
}

}  // namespace
}  // namespace sr::test
