/*
 * Builds a panel of run-time figures and appends it to a UiMesh. AddTo asks Lines for the text and
 * PanelRect for a box tall enough for that many lines, then adds the background followed by one
 * row of text per line. Layout is in units of 1/1080 of the screen height, so the panel grows with
 * the resolution. The averaged frame time is carried over from one call of Lines to the next.
 */
#include "platform/ui/DevOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

namespace sr {

namespace {
constexpr float kFontSize = 22;   // at 1080 lines of screen
constexpr float kLineHeight = 28;
constexpr float kMargin = 16;
// Less a margin on both sides, this leaves 398 units for a line of text.
constexpr float kWidth = 430;
}  // namespace

std::vector<std::string> DevOverlay::Lines(int interfaceDrawCalls, std::size_t interfaceTriangles) {
    // The first call takes the frame time whole; later ones move the average a twentieth of the
    // way, so a single 36 ms frame lifts 16 ms to 17. Calling Lines more than once a frame would
    // make it settle faster.
    float frame = world_.time().unscaledDeltaTime;
    // Smoothed over about half a second, so the figure can be read.
    smoothedFrame_ = smoothedFrame_ <= 0 ? frame : smoothedFrame_ + (frame - smoothedFrame_) * 0.05f;
    std::size_t objects = 0, components = 0;
    world_.ForEachObject(
        [&](GameObject& o) {
            ++objects;
            for (const auto& c : o.components())
                if (c->isActiveAndEnabled()) ++components;
            return true;
        },
        false);
    std::vector<std::string> lines;
    lines.push_back(fmt::format("frame {:.1f} ms ({:.0f} fps)", smoothedFrame_ * 1000,
                                smoothedFrame_ > 0 ? 1 / smoothedFrame_ : 0));
    // A run without a Renderer gives four lines instead of seven, so the panel's height has to
    // follow the line count.
    if (const Renderer* r = world_.FindSystem<Renderer>()) {
        const RenderStats& s = r->stats();
        lines.push_back(fmt::format("draw calls {} (interface {})", s.drawCalls + interfaceDrawCalls, interfaceDrawCalls));
        lines.push_back(fmt::format("triangles {} (interface {})", s.triangles + interfaceTriangles, interfaceTriangles));
        lines.push_back(fmt::format("meshes drawn {}, culled {}", s.objectsDrawn, s.objectsCulled));
        lines.push_back(fmt::format("shadow casters {}", s.shadowCasters));
    } else {
        lines.push_back("draw calls: nothing is drawn in this run");
    }
    lines.push_back(fmt::format("objects {}", objects));
    lines.push_back(fmt::format("active components {}", components));
    return lines;
}

Rect DevOverlay::PanelRect(vec2 screen, std::size_t lineCount) const {
    const float unit = screen.y / 1080.0f;
    const float height = kMargin * 2 + kLineHeight * static_cast<float>(lineCount);
    // The y axis points up, so the top is measured down from 1080. Seven lines at the default
    // corner span 836 to 1064 units, which on a screen 2160 pixels high is 1672 to 2128 pixels.
    const float top = screen.y / unit - topLeft_.y;
    return Affine2{{unit, unit}, {0, 0}}.Apply(Rect{{topLeft_.x, top - height}, {topLeft_.x + kWidth, top}});
}

void DevOverlay::AddTo(UiMesh& mesh, UiSystem& ui, int interfaceDrawCalls, std::size_t interfaceTriangles) {
    if (!visible_) return;
    std::vector<std::string> lines = Lines(interfaceDrawCalls, interfaceTriangles);
    vec2 screen = ui.screenSize();
    float unit = screen.y / 1080.0f;
    // In units of 1/1080 of the screen height, from the top-left corner.
    Affine2 toScreen{{unit, unit}, {0, 0}};
    Rect onScreen = PanelRect(screen, lines.size());
    // Back to units, because the text is laid out in them and scaled by toScreen. The background
    // goes in as pixels, hence the factors of `unit` in its style.
    Rect panel{onScreen.min / unit, onScreen.max / unit};
    SpriteStyle style{{0.07f, 0.086f, 0.11f, 0.88f}, {1, 1, 1, 0.133f}, 12 * unit, 2 * unit, 1, {}};
    AddSprite(mesh, Sprite::RoundedRect, onScreen, style, 1, onScreen);

    const Font* font = ui.fonts().Get(false);
    if (!font) return;
    TextSettings settings{kFontSize, TextAnchor::UpperLeft, false, 1, false};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float top = panel.max.y - kMargin - kLineHeight * static_cast<float>(i);
        Rect row{{panel.min.x + kMargin, top - kLineHeight}, {panel.max.x - kMargin, top}};
        TextLayout text = TextLayout::Make(*font, lines[i], row, settings);
        AddTextQuads(mesh, ui.fonts(), text, toScreen, {false, kFontSize, {1, 1, 1, 1}, false, {}, 0, {1, 1, 1, 1}});
    }
}

}  // namespace sr
