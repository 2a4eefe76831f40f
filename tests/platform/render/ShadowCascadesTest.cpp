#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShadowCascades.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sr::test {
namespace {

constexpr int kMapSize = 1024;
const vec3 kToSun = glm::normalize(vec3(0.45f, 0.8f, -0.4f));

// A third-person camera in a city street, as the game sets it up.
class ShadowCascadesTest : public ::testing::Test {
protected:
    ShadowCascadesTest() {
        RegisterRenderTypes(w.types);
        camera = w.world().CreateGameObject("Eye").AddComponent<Camera>();
        camera->aspect = 16.0f / 9.0f;
        Place(vec3(-30, 2.6f, 12), vec3(12, 0, 0));
    }

    void Place(vec3 position, vec3 euler) {
        camera->transform().SetLocalPosition(position);
        camera->transform().SetLocalEulerAngles(euler);
    }

    ShadowCascade Fit(float start = 0.3f, float end = 12) {
        return ShadowCascades::Fit(*camera, kToSun, start, end, kMapSize);
    }

    // Where a world point falls on the map, in texels.
    static vec2 Texels(const ShadowCascade& c, vec3 world) {
        return (vec2(c.clipFromWorld * vec4(world, 1)) * 0.5f + 0.5f) * static_cast<float>(kMapSize);
    }

    TestWorld w;
    Camera* camera = nullptr;
};

TEST(ShadowCascadeSplitsTest, SlicesRunFromNearToFarThinnerNearTheEye) {
    struct Case {
        float near, far;
        int count;
        float blend;
    };
    const Case cases[] = {{0.3f, 60, 2, 0.75f}, {0.3f, 90, 3, 0.75f}, {0.5f, 100, 4, 0.5f}, {1, 40, 3, 0}, {1, 40, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " slices to " << c.far << " m, blend " << c.blend);
        const auto s = ShadowCascades::SplitDepths(c.near, c.far, c.count, c.blend);
        EXPECT_FLOAT_EQ(s[0], c.near);
        EXPECT_FLOAT_EQ(s[c.count], c.far);
        for (int i = 1; i <= c.count; ++i) {
            EXPECT_GT(s[i], s[i - 1]);
            const float t = static_cast<float>(i) / static_cast<float>(c.count);
            const float even = c.near + (c.far - c.near) * t, growing = c.near * std::pow(c.far / c.near, t);
            EXPECT_NEAR(s[i], even + (growing - even) * c.blend, 1e-3f * c.far);
            // Each slice at least as deep as the one before: the near ones are the fine ones.
            if (i >= 2) {
                EXPECT_GE(s[i] - s[i - 1], s[i - 1] - s[i - 2] - 1e-4f);
            }
        }
        for (int i = c.count + 1; i < static_cast<int>(s.size()); ++i) EXPECT_EQ(s[i], 0);
    }
}

TEST_F(ShadowCascadesTest, EachViewCoversItsWholeSliceWithRoomForTheFilter) {
    const vec3 poses[][2] = {{{-30, 2.6f, 12}, {12, 0, 0}},
                             {{210, 6, -150}, {25, 135, 0}},
                             {{0, 1.7f, 0}, {-10, -60, 0}},
                             {{-300, 40, 300}, {60, 200, 0}}};
    const float slices[][2] = {{0.3f, 10.7f}, {8.6f, 60}, {25, 90}};
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // The filter reads up to kBorderTexels from a point: that stays on the map.
    const float inside = 1 - 2.0f * ShadowCascades::kBorderTexels / kMapSize + 1e-4f;
    for (const auto& slice : slices) {
        float radius = -1;
        for (const auto& pose : poses) {
            SCOPED_TRACE(testing::Message() << "slice " << slice[0] << "-" << slice[1] << " m, camera at "
                                            << pose[0].x << ", " << pose[0].z);
            Place(pose[0], pose[1]);
            const ShadowCascade c = Fit(slice[0], slice[1]);
            // The same sphere wherever the camera looks: texels keep their size.
            if (radius < 0) radius = c.radius;
            EXPECT_FLOAT_EQ(c.radius, radius);
            EXPECT_NEAR(c.texel, 2 * c.halfSize / kMapSize, 1e-6f);
            const Transform& t = camera->transform();
            for (float depth : slice)
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f}) {
                        const vec3 corner = t.position() + t.forward() * depth +
                                            t.right() * (sx * depth * tanHalf * camera->aspect) +
                                            t.up() * (sy * depth * tanHalf);
                        EXPECT_LE(glm::distance(corner, c.sphereCentre), c.radius * 1.0001f);
                        const vec4 clip = c.clipFromWorld * vec4(corner, 1);
                        EXPECT_LE(std::abs(clip.x), inside);
                        EXPECT_LE(std::abs(clip.y), inside);
                        EXPECT_GT(clip.z, -1);
                        EXPECT_LT(clip.z, 1);
                    }
            // A caster well toward the sun from the slice is still in the view's depth.
            const vec4 tower = c.clipFromWorld * vec4(c.sphereCentre + kToSun * (c.radius + 150), 1);
            EXPECT_GT(tower.z, -1);
        }
    }
}

TEST_F(ShadowCascadesTest, MovingLessThanATexelLeavesTheSunsViewAsItWas) {
    const glm::mat4 turn = ShadowCascades::SunTurn(kToSun);
    const glm::mat4 back = glm::inverse(turn);
    // Put the slice's centre in the middle of a texel of the sun's view.
    ShadowCascade c = Fit();
    const vec3 inTexels = vec3(turn * vec4(c.sphereCentre, 1)) / c.texel;
    const vec3 off = inTexels - glm::floor(inTexels + 0.5f);
    const vec3 start = camera->transform().position() - vec3(back * vec4(off * c.texel, 0));
    Place(start, vec3(12, 0, 0));
    const ShadowCascade centred = Fit();

    // Steps of up to 0.45 texel across the map and along the light, and
    // their mixes.
    const vec3 steps[] = {{0.45f, 0, 0}, {-0.45f, 0, 0}, {0, 0.45f, 0}, {0, -0.45f, 0},
                          {0, 0, 0.45f}, {0.3f, -0.3f, 0.3f}, {-0.2f, 0.4f, -0.4f}};
    for (const vec3& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << step.x << ", " << step.y << ", " << step.z << " texels");
        Place(start + vec3(back * vec4(step * centred.texel, 0)), vec3(12, 0, 0));
        const ShadowCascade moved = Fit();
        EXPECT_EQ(moved.clipFromWorld, centred.clipFromWorld);
    }
    // A whole texel across moves the view by exactly one texel.
    Place(start + vec3(back * vec4(centred.texel, 0, 0, 0)), vec3(12, 0, 0));
    const ShadowCascade across = Fit();
    const vec3 fixedPoint(-28, 0, 20);
    const vec2 shift = Texels(centred, fixedPoint) - Texels(across, fixedPoint);
    EXPECT_NEAR(shift.x, 1, 1e-3f);
    EXPECT_NEAR(shift.y, 0, 1e-3f);
}

TEST_F(ShadowCascadesTest, TexelsStayOnTheSameGroundWhereverTheCameraGoesAndLooks) {
    // The shimmer test: a fixed point of the ground falls on the same spot
    // within its texel in every view, so edges do not crawl as the camera
    // moves and turns.
    Random::InitState(3);
    const vec3 ground(-25, 0, 18);
    const vec2 first = Texels(Fit(), ground);
    for (int i = 0; i < 40; ++i) {
        const vec3 position(Random::Range(-32.0f, -28.0f), Random::Range(1.5f, 4.0f), Random::Range(8.0f, 14.0f));
        const vec3 euler(Random::Range(0.0f, 30.0f), Random::Range(0.0f, 360.0f), 0);
        Place(position, euler);
        const vec2 now = Texels(Fit(), ground);
        SCOPED_TRACE(testing::Message() << "pose " << i);
        const vec2 drift = (now - first) - glm::round(now - first);
        EXPECT_NEAR(drift.x, 0, 2e-3f);
        EXPECT_NEAR(drift.y, 0, 2e-3f);
    }
}

TEST_F(ShadowCascadesTest, FitAllCutsTheShadowDistanceIntoOverlappingSlices) {
    ShadowCascade out[ShadowCascades::kMaxCascades];
    ShadowCascades::Settings settings;
    settings.count = 3;
    settings.distance = 90;
    ASSERT_EQ(ShadowCascades::FitAll(*camera, kToSun, settings, out), 3);
    const auto splits = ShadowCascades::SplitDepths(camera->nearClipPlane, 90, 3, settings.splitBlend);
    EXPECT_FLOAT_EQ(out[0].start, camera->nearClipPlane);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(out[i].end, splits[i + 1]);
        if (i == 0) continue;
        // The next slice takes in the end of this one, to blend across.
        EXPECT_FLOAT_EQ(out[i].start, splits[i] - settings.overlap * (splits[i] - splits[i - 1]));
        // Further slices are coarser.
        EXPECT_GT(out[i].texel, out[i - 1].texel * 1.5f);
    }
    settings.count = 9;
    EXPECT_EQ(ShadowCascades::FitAll(*camera, kToSun, settings, out), ShadowCascades::kMaxCascades);
}

TEST_F(ShadowCascadesTest, SlicesHandOverOnlyWhereBothCoverTheViewAndFadeOutBeforeTheDistance) {
    // Across a hand-over the shader reads either slice, so both must hold
    // the whole view there; hand-overs never overlap, so at most two slices
    // mix; the fade takes the last stretch of the last slice.
    struct Case {
        int count;
        float distance;
    };
    const Case cases[] = {{1, 45}, {2, 45}, {3, 70}, {4, 120}, {2, 12}};
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float inside = 1 - 2.0f * ShadowCascades::kBorderTexels / kMapSize + 1e-4f;
    const Transform& t = camera->transform();
    auto covers = [&](const ShadowCascade& c, float depth) {
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const vec3 corner = t.position() + t.forward() * depth +
                                    t.right() * (sx * depth * tanHalf * camera->aspect) + t.up() * (sy * depth * tanHalf);
                const vec4 clip = c.clipFromWorld * vec4(corner, 1);
                if (std::abs(clip.x) > inside || std::abs(clip.y) > inside) return false;
            }
        return true;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.count << " slices to " << k.distance << " m");
        ShadowCascade out[ShadowCascades::kMaxCascades];
        ShadowCascades::Settings settings;
        settings.count = k.count;
        settings.distance = k.distance;
        ASSERT_EQ(ShadowCascades::FitAll(*camera, kToSun, settings, out), k.count);
        for (int i = 0; i + 1 < k.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(out[i].handOver, out[i + 1].start);
            EXPECT_LT(out[i].handOver, out[i].end);
            for (int step = 0; step <= 8; ++step) {
                const float depth = glm::mix(out[i].handOver, out[i].end, static_cast<float>(step) / 8);
                EXPECT_TRUE(covers(out[i], depth)) << depth << " m";
                EXPECT_TRUE(covers(out[i + 1], depth)) << depth << " m";
            }
            EXPECT_GE(out[i + 1].handOver, out[i].end) << "three slices would mix";
        }
        const ShadowCascade& last = out[k.count - 1];
        EXPECT_FLOAT_EQ(last.end, k.distance);
        EXPECT_LT(last.handOver, last.end) << "shadows would stop at a line";
        if (k.count > 1) {
            EXPECT_GE(last.handOver, out[k.count - 2].end);
        }
        EXPECT_GE(last.handOver, (1 - settings.fade) * k.distance - 1e-3f);
    }
}

}  // namespace
}  // namespace sr::test
