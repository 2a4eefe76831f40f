#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/ui/FontLibrary.h"

#include <cstdint>
#include <vector>

namespace sr {

class Canvas;
class EventSystem;
class GameObject;
class UiMesh;
struct UiLayout;

// The interface's per-world state: the screen it is laid out for, the
// enabled canvases and event systems, the fonts, and the frame's pointer
// feed (the input module's touches, the mouse as finger 0). Layout and hit tests need no window: headless runs and tests set the
// screen in code (1920x1080 at 160 dpi until told otherwise); the drawing
// pass sets it from the window each frame.
class UiSystem : public System {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // After input has taken the frame's events, before any component runs.
    int order() const override { return -500; }
    void BeginFrame(World& world) override;

    vec2 screenSize() const { return screenSize_; }
    float dpi() const { return dpi_; }
    // A new density re-derives every event system's drag threshold.
    void SetScreen(vec2 pixels, float dpi);
    void SetScreenSize(vec2 pixels) { SetScreen(pixels, dpi_); }

    FontLibrary& fonts() { return fonts_; }

    // Enabled root canvases in drawing order: sortingOrder, then the order
    // they were enabled in.
    std::vector<Canvas*> Canvases() const;
    // The event system that takes the pointers: the first one enabled.
    EventSystem* eventSystem() const;

    // The object of the top-most raycast target at a screen point.
    GameObject* Raycast(vec2 screenPoint) const;
    // The whole interface as one mesh, in drawing order.
    void BuildMesh(UiMesh& mesh) const;

    // --- kept up to date by the components --------------------------------
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddEventSystem(EventSystem& system);
    void RemoveEventSystem(EventSystem& system);

private:
    struct Entry {
        Ref<Canvas> canvas;
        std::uint64_t serial;
    };

    World& world_;
    vec2 screenSize_{1920, 1080};
    float dpi_ = 160;
    FontLibrary fonts_;
    std::vector<Entry> canvases_;
    std::uint64_t nextSerial_ = 0;
    std::vector<Ref<EventSystem>> eventSystems_;
};

}  // namespace sr
