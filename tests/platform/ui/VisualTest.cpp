#include "platform/render/RenderTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/Screenshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// The real program in a virtual X display, on OpenGL and on OpenGL ES: a
// panel with a title and a half-filled bar, checked where the headless
// layout of the same file puts them.
TEST(UiVisualTest, APanelWithATitleAndAHalfFilledBar) {
    const fs::path fixture = fs::path(SIRENROW_FIXTURES) / "ui" / "visual.json";
    const fs::path dir = fs::temp_directory_path() / ("sirenrow-ui-visual-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    TestWorld w;
    RegisterRenderTypes(w.types);
    RegisterUiTypes(w.types);
    w.world().GetSystem<UiSystem>().SetScreenSize({1280, 720});
    w.Load("ui/visual.json");
    auto rectOf = [&](const char* path) { return *RectTransform::ScreenRectOf(w.Find(path)); };
    const Rect panel = rectOf("/Canvas/Panel"), title = rectOf("/Canvas/Panel/Title"),
               bar = rectOf("/Canvas/Panel/Bar");
    const int barY = static_cast<int>(bar.center().y);
    const int fillEnd = static_cast<int>(bar.min.x + bar.size().x * 0.5f);

    for (const char* api : {"gl", "es"}) {
        SCOPED_TRACE(api);
        const Picture image = TakeScreenshot(SIRENROW_BINARY, fixture, 3, api, dir);
        ASSERT_EQ(image.width(), 1280);
        ASSERT_EQ(image.height(), 720);

        // The filled half is the cash green, the empty half the dark track,
        // and the edge between them is sharp: two pixels either side differ.
        for (int x : {static_cast<int>(bar.min.x) + 30, fillEnd - 2}) {
            vec3 c = image.At(x, barY);
            EXPECT_GT(c.g, 0.65f) << x << " " << Describe(c);
            EXPECT_GT(c.g, c.r * 2.5f) << x << " " << Describe(c);
        }
        for (int x : {fillEnd + 2, static_cast<int>(bar.max.x) - 30}) {
            vec3 c = image.At(x, barY);
            EXPECT_LT(c.r + c.g + c.b, 0.4f) << x << " " << Describe(c);
        }
        // The panel is dark, its rounded corner lets the sky through.
        vec3 inside = image.At(static_cast<int>(panel.min.x) + 40, static_cast<int>(panel.min.y) + 20);
        EXPECT_LT(inside.r + inside.g + inside.b, 0.6f) << Describe(inside);
        vec3 corner = image.At(static_cast<int>(panel.min.x) + 1, static_cast<int>(panel.max.y) - 2);
        vec3 sky = image.At(static_cast<int>(panel.min.x) - 20, static_cast<int>(panel.max.y) + 20);
        EXPECT_GT(corner.b, 0.5f) << "corner " << Describe(corner);
        EXPECT_NEAR(corner.b, sky.b, 0.15f) << Describe(corner) << " sky " << Describe(sky);

        // The title: white strokes with dark rims, and nothing white beside it.
        int white = 0, dark = 0, pixels = 0;
        for (int y = static_cast<int>(title.min.y); y < static_cast<int>(title.max.y); ++y)
            for (int x = static_cast<int>(title.min.x); x < static_cast<int>(title.max.x); ++x, ++pixels) {
                vec3 c = image.At(x, y);
                white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
                dark += c.r + c.g + c.b < 0.15f;
            }
        EXPECT_GT(white, pixels / 20) << white << " of " << pixels;
        EXPECT_LT(white, pixels / 2) << white << " of " << pixels;
        EXPECT_GT(dark, pixels / 50) << dark << " of " << pixels;
    }
    if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something is off
}

}  // namespace
}  // namespace sr::test
