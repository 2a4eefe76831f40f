#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "support/Screenshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// A colour of one hue: its own channel clearly above the others. Lighting
// and shadows change how bright it is, never which channel leads.
struct Hue {
    const char* name;
    int lead;       // 0 red, 1 green, 2 blue
    float minimum;  // the lead channel's least value
    float ratio;    // how far above each other channel it stays
};

// Runs the real program in a virtual X display and checks that each
// primitive of the fixture shows its colour where the camera puts it.
TEST(VisualTest, LitPrimitivesShowTheirColoursWhereTheCameraPutsThem) {
    const fs::path fixture = fs::path(SIRENROW_FIXTURES) / "render" / "primitives.json";
    const fs::path dir = fs::temp_directory_path() / ("sirenrow-visual-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    // Where the fixture's objects land on a 1280 x 720 screen.
    TestWorld w;
    RegisterRenderTypes(w.types);
    Screen::SetSize(1280, 720);
    w.Load("render/primitives.json");
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    auto at = [&](const char* path, vec3 offset = vec3(0)) {
        return vec2(camera->WorldToScreenPoint(w.Find(path).transform().position() + offset));
    };
    struct Probe {
        vec2 screen;
        Hue hue;
    };
    const Probe probes[] = {
        {at("/Red Box", {0, 0, -0.75f}), {"red box", 0, 0.35f, 1.5f}},
        {at("/Green Sphere", {0, 0.3f, 0}), {"green sphere", 1, 0.35f, 1.5f}},
        {at("/Blue Cylinder", {0, 0.3f, 0}), {"blue cylinder", 2, 0.3f, 1.5f}},
        {vec2(640, 700), {"sky", 2, 0.7f, 1.1f}},
    };

    for (const char* api : {"gl", "es"}) {
        SCOPED_TRACE(api);
        const Picture image = TakeScreenshot(SIRENROW_BINARY, fixture, 3, api, dir);
        ASSERT_EQ(image.width(), 1280);
        ASSERT_EQ(image.height(), 720);
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.hue.name);
            vec3 c = image.Around(p.screen);
            float lead = c[p.hue.lead];
            EXPECT_GT(lead, p.hue.minimum) << Describe(c);
            for (int other = 0; other < 3; ++other) {
                if (other == p.hue.lead) continue;
                EXPECT_GT(lead, c[other] * p.hue.ratio) << Describe(c);
            }
        }
        // The box's shadow falls on the floor beside it, away from the sun.
        vec3 shaded = image.Around(vec2(camera->WorldToScreenPoint(vec3(-1.5f, 0, 0.3f))));
        vec3 lit = image.Around(vec2(camera->WorldToScreenPoint(vec3(-1.5f, 0, -2.0f))));
        EXPECT_LT(glm::dot(shaded, vec3(1)), 0.8f * glm::dot(lit, vec3(1)))
            << "shaded " << Describe(shaded) << ", lit " << Describe(lit);
        // The emissive marker keeps its yellow whatever the light.
        vec3 marker = image.Around(at("/Marker"));
        EXPECT_GT(marker.r, 0.8f) << Describe(marker);
        EXPECT_GT(marker.g, 0.6f) << Describe(marker);
        EXPECT_LT(marker.b, 0.3f) << Describe(marker);
        // A see-through box against the sky still tints it.
        vec3 glass = image.Around(at("/Glass"));
        EXPECT_GT(glass.r, glass.b * 1.5f) << Describe(glass);
    }
    if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something is off
}

float Brightness(vec3 c) { return (c.r + c.g + c.b) / 3; }

// A wall's shadow on the floor, seen close up at the default quality level:
// its far edge fades from shade to light over several pixels instead of
// stepping in one, the shade starts at the wall's foot, and the lit floor is
// even (no speckle of a surface shadowing itself).
TEST(VisualTest, AShadowEdgeIsAGradientFromTheCastersFoot) {
    const fs::path fixture = fs::path(SIRENROW_FIXTURES) / "render" / "shadow-edge.json";
    const fs::path dir = fs::temp_directory_path() / ("sirenrow-shadow-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TestWorld w;
    RegisterRenderTypes(w.types);
    Screen::SetSize(1280, 720);
    w.Load("render/shadow-edge.json");
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    auto screen = [&](vec3 world) { return vec2(camera->WorldToScreenPoint(world)); };

    for (const char* api : {"gl", "es"}) {
        SCOPED_TRACE(api);
        const Picture image = TakeScreenshot(SIRENROW_BINARY, fixture, 3, api, dir);
        // Pixel by pixel along a line on the floor from inside the shadow,
        // across its far edge, into the sun.
        const vec2 from = screen(vec3(0.3f, 0, -1)), to = screen(vec3(2.8f, 0, -1));
        const int steps = static_cast<int>(glm::length(to - from));
        ASSERT_GT(steps, 200);
        std::vector<float> line;
        for (int i = 0; i <= steps; ++i) {
            const vec2 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
            line.push_back(Brightness(image.At(static_cast<int>(p.x), static_cast<int>(p.y))));
        }
        const float shade = line.front(), light = line.back();
        ASSERT_LT(shade, 0.8f * light) << "no shadow on the line: " << shade << " against " << light;
        int between = 0;
        for (float b : line)
            if (b > shade + 0.15f * (light - shade) && b < light - 0.15f * (light - shade)) ++between;
        EXPECT_GE(between, 4) << "the edge steps from shade to light";
        // Shade first, light after: once lit, the line stays lit.
        const auto firstLit = std::find_if(line.begin(), line.end(), [&](float b) { return b > light - 0.02f; });
        for (auto it = firstLit; it != line.end(); ++it) EXPECT_GT(*it, light - 0.03f) << "at " << it - line.begin();

        // In shade right at the wall's foot, on the sunny side of the floor
        // evenly lit.
        const vec2 foot = screen(vec3(-1.32f, 0, 1.5f));
        ASSERT_TRUE(foot.x > 2 && foot.x < 1277 && foot.y > 2 && foot.y < 717) << foot.x << ", " << foot.y;
        EXPECT_LT(Brightness(image.Around(foot, 1)), shade + 0.03f);
        for (vec3 lit : {vec3(2.6f, 0, -1.5f), vec3(3.2f, 0, 0.5f), vec3(2.6f, 0, 2.5f)}) {
            const vec2 at = screen(lit);
            ASSERT_TRUE(at.x > 2 && at.x < 1277 && at.y > 2 && at.y < 717) << at.x << ", " << at.y;
            EXPECT_NEAR(Brightness(image.Around(at, 2)), light, 0.03f) << lit.x << ", " << lit.z;
        }
    }
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace sr::test
