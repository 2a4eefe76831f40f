#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiGeometry.h"

#include <optional>
#include <string_view>

namespace sr {

class RadarRoads;

// A round map of the streets round the player, drawn in its object's
// rectangle (the largest circle that fits): the roads of `roads`, the
// player as an arrow in the middle pointing where the player faces, and
// every enabled HudMarker's target as a dot in `objectiveColor`, held at
// the rim while it lies beyond `range`. The disc is drawn in the image's
// `color`, under a thin rim. With `playerUp` the map turns so that what the
// camera looks at is up, and a badge with an upright "N" rides the rim at
// north; without it north (+z) is up. The player and the camera are the HUD navigation's.
//
// Everything is drawn into the interface's one batch inside a round mask:
// a quad per road that crosses the disc (cut to it), two per dot and for the
// arrow, so a city's streets cost a few dozen quads a frame.
class Radar : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Radar";
    static void Reflect(TypeBuilder<Radar>& t);

    static constexpr double kLookupInterval = 1;  // seconds between searches for a scene's roads

    float range = 120;     // metres from the player to the rim
    bool playerUp = true;  // the map turns with the view; false: north up
    Ref<RadarRoads> roads;  // empty: the first RadarRoads of the scene
    Color roadColor{0.72f, 0.74f, 0.77f, 0.85f};
    Color playerColor{1, 1, 1, 1};
    Color objectiveColor{0xF4 / 255.0f, 0xC2 / 255.0f, 0x0D / 255.0f, 1};
    Color outlineColor{0.071f, 0.086f, 0.11f, 0.9f};  // round the dots and the arrow
    Color rimColor{1, 1, 1, 0.5f};
    float rimWidth = 5;       // units
    float blipSize = 24;      // units: an objective dot's diameter
    float arrowSize = 40;     // units: the player arrow's length
    float minRoadWidth = 4;   // units: far-out maps keep their roads visible
    float northSize = 34;     // units: the north badge's diameter (player-up only)

    // Where a world point shows on the screen (pixels), pulled in to the rim
    // when it lies beyond the range (`clamped` then true); nullopt while the
    // radar is not laid out or has no player or camera to centre on.
    std::optional<vec2> ScreenPoint(vec3 world, bool* clamped = nullptr) const;
    // The direction the player's arrow points on the screen (a unit vector).
    std::optional<vec2> ArrowDirection() const;

    void AddTo(UiMesh& mesh, const UiLayout& layout) const override;

private:
    // One frame of the map: where it is on the screen and what it centres on.
    struct View {
        vec2 centre{0, 0};  // pixels, in the radar's own frame (before its layout's turn)
        float radius = 0;   // pixels
        float unit = 1;     // pixels per canvas unit
        float scale = 1;    // pixels per metre
        vec2 origin{0, 0};  // world (x, z) at the centre
        vec2 facing{0, 1};  // the player's heading, world (x, z)
        Turn2 map;          // north-up map pixels (about the centre) to the radar's frame
        Turn2 layoutTurn;   // the radar's own layout turn
    };
    std::optional<View> ViewOf(const UiLayout& layout) const;
    // A world (x, z) as north-up map pixels from the centre.
    vec2 MapPoint(const View& view, vec2 world) const;
    // The dot's place: inside the disc, at the rim when beyond the range.
    vec2 BlipPoint(const View& view, vec2 world, bool* clamped) const;
    float BlipRadius(const View& view) const;
    void AddNorth(UiMesh& mesh, const View& view, Color badge, Color letter) const;
    RadarRoads* Roads() const;

    mutable Ref<RadarRoads> found_;
    mutable double nextLookup_ = 0;
};

}  // namespace sr
