/*
 * Checks what a grenade weapon shows: a row of markers along the aimed arc and a glow where a
 * grenade bursts. Weapon and effects share one object, and the tests drive the weapon alone, then
 * step the world so that the effects catch up. The weapon's computed arc serves as the reference
 * for both the markers and the burst.
 */
#include "kits/shooter/GrenadeEffects.h"
#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class GrenadeEffectsTest : public ::testing::Test {
protected:
    GrenadeEffectsTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterAudioTypes(w.types);
        RegisterShooterTypes(w.types);
        GameObject& ground = w.world().CreateGameObject("Ground");
        ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>()->SetSize(vec3(80, 1, 80));
        GameObject& hand = w.world().CreateGameObject("Hand");
        // Weapon and effects are both in place before the object goes live, so neither starts
        // without the other.
        hand.SetActive(false);
        grenades = hand.AddComponent<GrenadeWeapon>();
        effects = hand.AddComponent<GrenadeEffects>();
        hand.SetActive(true);
        w.Step();
    }
    // Gathers objects by name. The tests take an empty result to mean that the arc is hidden or
    // the glow is over.
    std::vector<GameObject*> Live(const std::string& name) {
        std::vector<GameObject*> found;
        w.world().ForEachObject([&](GameObject& o) {
            if (o.name == name) found.push_back(&o);
            return true;
        }, true);
        return found;
    }
    // Compares the markers with the arc one by one in the same order, and the number of visible
    // ones in the world with the number of points. The origin and direction must be those last
    // given to SetAim, with a step since.
    void ExpectArcShown(vec3 origin, vec3 direction) {
        const auto arc = grenades->ArcPoints(origin, direction);
        const auto shown = effects->shownMarkers();
        // Guards the indexing below. A failed assertion leaves this helper only; the calling test
        // goes on.
        ASSERT_EQ(shown.size(), arc.size());
        EXPECT_EQ(Live("GrenadeArcMarker").size(), arc.size()) << "no marker beyond the arc stays visible";
        for (std::size_t i = 0; i < arc.size(); ++i) {
            EXPECT_LT(glm::distance(shown[i]->transform().position(), arc[i]), 0.01f) << "marker " << i;
            auto* r = shown[i]->GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->material, Material::Emissive);
        }
    }

    TestWorld w;
    GrenadeWeapon* grenades = nullptr;
    GrenadeEffects* effects = nullptr;
};

TEST_F(GrenadeEffectsTest, TheArcFollowsTheAimAndGoesWhenTheAimEnds) {
    const vec3 origin(0, 1.5f, 0);
    EXPECT_TRUE(Live("GrenadeArcMarker").empty());
    grenades->BeginAim();
    grenades->SetAim(origin, glm::normalize(vec3(0, 1, 2)));
    w.Step();
    ExpectArcShown(origin, glm::normalize(vec3(0, 1, 2)));
    // The last marker is where the throw lands. It is copied now because the next aim moves the
    // markers.
    const vec3 long0 = effects->shownMarkers().back()->transform().position();

    // A flatter throw lands nearer: the markers move and the spare ones hide.
    grenades->SetAim(origin, glm::normalize(vec3(1, -0.3f, 0)));
    w.Step();
    ExpectArcShown(origin, glm::normalize(vec3(1, -0.3f, 0)));
    EXPECT_GT(glm::distance(effects->shownMarkers().back()->transform().position(), long0), 5);

    grenades->CancelAim();
    w.Step();
    EXPECT_TRUE(effects->shownMarkers().empty());
    EXPECT_TRUE(Live("GrenadeArcMarker").empty()) << "a cancelled aim hides the arc";

    // Aiming again after a cancel must bring the markers back, and this time the throw itself ends
    // the aim.
    grenades->BeginAim();
    grenades->SetAim(origin, glm::normalize(vec3(0, 1, 2)));
    w.Step();
    ExpectArcShown(origin, glm::normalize(vec3(0, 1, 2)));
    ASSERT_TRUE(grenades->Attack(origin, glm::normalize(vec3(0, 1, 2))));
    w.Step();
    EXPECT_TRUE(Live("GrenadeArcMarker").empty()) << "a throw hides the arc";
}

TEST_F(GrenadeEffectsTest, ABurstGlowsWhereItBurstAndIsGoneAfterItsTime) {
    const vec3 origin(0, 1.5f, 0);
    const vec3 direction = glm::normalize(vec3(0, 1, 2));
    const vec3 landing = grenades->ArcPoints(origin, direction).back();
    std::vector<vec3> bursts;
    // Set after the effects went live. The listener and the glow must both get the burst, so
    // neither may displace the other.
    grenades->onBurst = [&](GrenadeWeapon&, vec3 at) { bursts.push_back(at); };
    // Thrown without BeginAim: an attack does not need an aim first.
    ASSERT_TRUE(grenades->Attack(origin, direction));
    while (bursts.empty() && w.world().time().time < 5) w.Step();
    // The loop above ends with the step in which the burst happens, so the glow is caught at its
    // start. World time 5 stops it if no burst comes.
    ASSERT_EQ(bursts.size(), 1u) << "the weapon's own listener still hears the burst";
    const auto glow = Live("GrenadeBurst");
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_LT(glm::distance(glow[0]->transform().position(), bursts[0]), 1e-4f);
    EXPECT_LT(glm::distance(bursts[0], landing), 1.0f);
    auto* r = glow[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->material, Material::Emissive);
    // Size and opacity at the start, to compare with the same object later.
    const float size0 = glow[0]->transform().localScale().x;
    const float opacity0 = r->opacity;
    w.StepSeconds(0.2f);
    // Also shows that the glow object is still there before the pointers taken earlier are used
    // again.
    ASSERT_EQ(Live("GrenadeBurst").size(), 1u) << "still glowing halfway";
    EXPECT_GT(glow[0]->transform().localScale().x, size0) << "it grows";
    EXPECT_LT(r->opacity, opacity0) << "and fades";
    // Half a second after the burst in total. From here the old pointers are not touched, as the
    // glow is gone.
    w.StepSeconds(0.3f);
    EXPECT_TRUE(Live("GrenadeBurst").empty());
    EXPECT_EQ(effects->liveBursts(), 0);
}

}  // namespace
}  // namespace sr::test
