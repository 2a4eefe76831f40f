#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "support/Screenshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace sr::test
