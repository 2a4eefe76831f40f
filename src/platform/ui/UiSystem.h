#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/ui/FontLibrary.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sr {

class Canvas;
class DevOverlay;
class EventSystem;
class UiRenderer;
class GameObject;
class UiMesh;
struct UiLayout;

// The interface's per-world state: the screen it is laid out for, the
// enabled canvases and event systems, the fonts, and the frame's pointer
// feed (the input module's touches, the mouse as finger 0). Layout and hit
// tests need no window: the screen is the renderer's Screen (which a
// windowed run sets from the window each frame and headless runs and tests
// set in code) and the density is the device's (160 dpi when it cannot
// tell). In a windowed run it adds the interface's drawing pass to the
// renderer's overlays.
class UiSystem : public System {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // After input has taken the frame's events, before any component runs.
    int order() const override { return -500; }
    void BeginFrame(World& world) override;

    vec2 screenSize() const;
    float dpi() const { return dpi_; }
    // Sets the Screen's size and the density; a new density re-derives
    // every event system's drag threshold.
    void SetScreen(vec2 pixels, float dpi);
    void SetScreenSize(vec2 pixels) { SetScreen(pixels, dpi_); }

    // The developer overlay (F3): frame time, draw calls, objects.
    DevOverlay& devOverlay() { return *devOverlay_; }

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

    void AttachToRenderer();

    World& world_;
    float dpi_ = 160;
    std::unique_ptr<DevOverlay> devOverlay_;
    std::unique_ptr<UiRenderer> renderer_;  // only once a renderer exists
    FontLibrary fonts_;
    std::vector<Entry> canvases_;
    std::uint64_t nextSerial_ = 0;
    std::vector<Ref<EventSystem>> eventSystems_;
};

}  // namespace sr
