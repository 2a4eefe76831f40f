/*
 * Draws the round map and works out where a world point or the player's heading falls on the
 * screen. ViewOf() gathers layout, player and camera into a View, and both the drawing and the
 * screen queries start from it, so they agree. MapPoint() turns world (x, z) into north-up pixels
 * about the centre, and the View's map turn then brings the camera's heading to the top. AddTo()
 * paints back to front: disc, masked roads, dots and arrow, then the unmasked rim and north badge.
 */
#include "kits/hud/Radar.h"

#include "kits/hud/HudMarker.h"
#include "kits/hud/HudMarkerRegistry.h"
#include "kits/hud/HudNavigation.h"
#include "kits/hud/RadarRoads.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

constexpr float kSoftEdge = 1.5f;  // pixels of quad round a shape for its soft edge

// Drops the height: world z becomes the map's y.
vec2 Flat(vec3 v) { return {v.x, v.z}; }

// The part of the segment a-b within `radius` of the origin; false when it
// misses the circle.
bool ClipToCircle(vec2& a, vec2& b, float radius) {
    // Solves |a + d*t| = radius for t and keeps the overlap with 0..1. For a = (-20, 0), b = (20,
    // 0) and radius 10, dd is 1600, half -800 and root 400, so t runs from 0.25 to 0.75 and the
    // ends become (-10, 0) and (10, 0).
    vec2 d = b - a;
    float dd = glm::dot(d, d);
    float c = glm::dot(a, a) - radius * radius;
    // A segment of almost no length would divide by about zero below, so it counts as a point,
    // inside or outside.
    if (dd < 1e-9f) return c <= 0;
    float half = glm::dot(a, d);
    float disc = half * half - dd * c;
    if (disc <= 0) return false;
    float root = std::sqrt(disc);
    float t0 = std::max((-half - root) / dd, 0.0f);
    float t1 = std::min((-half + root) / dd, 1.0f);
    if (t0 >= t1) return false;
    // Both ends are measured from the old a, which the next line overwrites.
    vec2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

// Quads in pixels about `centre`, their own coordinates the same pixels.
class MapPen {
public:
    MapPen(UiMesh& mesh, vec2 centre) : mesh_(mesh), centre_(centre) {}

    // An `inner` of 0 fills the disc; a larger one leaves a ring, as the rim uses.
    void Disc(vec2 c, float radius, float inner, Color color) {
        Emit(c - vec2(radius), c + vec2(radius), color, UiShape::Ellipse, {radius, inner, c.x, c.y}, {0, 0});
    }
    void Line(vec2 a, vec2 b, float halfWidth, Color color) {
        Emit(glm::min(a, b) - vec2(halfWidth), glm::max(a, b) + vec2(halfWidth), color, UiShape::Segment,
             {a.x, a.y, b.x, b.y}, {halfWidth, 0});
    }
    void Tri(vec2 a, vec2 b, vec2 c, Color color) {
        Emit(glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c), color, UiShape::Triangle, {a.x, a.y, b.x, b.y},
             c);
    }

private:
    void Emit(vec2 lmin, vec2 lmax, Color color, UiShape kind, vec4 shape, vec2 extra) {
        // The rectangle and its local coordinates grow by the same amount, so one local unit stays
        // one pixel and the shape keeps its size.
        lmin -= vec2(kSoftEdge);
        lmax += vec2(kSoftEdge);
        mesh_.AddQuad({centre_ + lmin, centre_ + lmax}, {lmin, lmax}, color, kind, shape, extra);
    }

    UiMesh& mesh_;
    vec2 centre_;
};

}  // namespace

void Radar::Reflect(TypeBuilder<Radar>& t) {
    t.base<Graphic>()
        .field("range", &Radar::range)
        .field("playerUp", &Radar::playerUp)
        .field("roads", &Radar::roads)
        .field("roadColor", &Radar::roadColor)
        .field("playerColor", &Radar::playerColor)
        .field("objectiveColor", &Radar::objectiveColor)
        .field("outlineColor", &Radar::outlineColor)
        .field("rimColor", &Radar::rimColor)
        .field("rimWidth", &Radar::rimWidth)
        .field("blipSize", &Radar::blipSize)
        .field("arrowSize", &Radar::arrowSize)
        .field("minRoadWidth", &Radar::minRoadWidth)
        .field("northSize", &Radar::northSize);
}

RadarRoads* Radar::Roads() const {
    // An assigned `roads` bypasses the search. Otherwise a failed search at 5.0 s is not repeated
    // before 6.0 s, and a null result just leaves the map without roads.
    if (roads) return roads.get();
    // A city built at run time may add its roads after the HUD has started.
    if (!found_ && world().time().unscaledTime >= nextLookup_) {
        found_ = world().FindObjectOfType<RadarRoads>();
        nextLookup_ = world().time().unscaledTime + kLookupInterval;
    }
    return found_.get();
}

std::optional<Radar::View> Radar::ViewOf(const UiLayout& layout) const {
    HudNavigation* nav = HudNavigation::Instance();
    Camera* camera = nav ? nav->ActiveCamera() : Camera::main();
    GameObject* player = nav ? nav->Player() : nullptr;
    if (!camera && !player) return std::nullopt;
    Rect screen = layout.ScreenRect();
    View v;
    v.radius = std::min(screen.size().x, screen.size().y) * 0.5f;
    // Written as !(range > 0) so that a NaN range is refused too, before the division below.
    if (v.radius <= 0 || !(range > 0)) return std::nullopt;
    v.centre = screen.center();
    // The absolute value keeps sizes positive under a mirrored scale.
    v.unit = std::abs(layout.toScreen.scale.x);
    v.scale = v.radius / range;
    // Without a player the camera is not null here, because the case of neither has already
    // returned.
    const Transform& centredOn = player ? player->transform() : camera->transform();
    v.origin = Flat(centredOn.position());
    vec2 facing = Flat(centredOn.forward());
    // Someone facing straight up or down has no heading on the ground, so north stands in rather
    // than normalizing a near-zero vector.
    v.facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : vec2(0, 1);
    v.layoutTurn = layout.turn;
    // The map turns with the camera while the arrow follows the player, so the arrow can point
    // away from up even with playerUp.
    vec2 view = camera ? Flat(camera->transform().forward()) : v.facing;
    if (playerUp && glm::length(view) > 1e-4f) {
        view = glm::normalize(view);
        // The turn that takes the view's heading to straight up.
        v.map = Turn2::About(v.centre, {view.y, view.x});
    }
    return v;
}

vec2 Radar::MapPoint(const View& v, vec2 world) const { return (world - v.origin) * v.scale; }

float Radar::BlipRadius(const View& v) const { return blipSize * v.unit * 0.5f; }

vec2 Radar::BlipPoint(const View& v, vec2 world, bool* clamped) const {
    vec2 p = MapPoint(v, world);
    // Leaves room for the whole dot inside the rim. With radius 100, unit 1 and the default sizes
    // this is 100 - 5 - 12 = 83 pixels, so at range 120 a dot is held from about 99.6 m outward.
    float inside = std::max(v.radius - rimWidth * v.unit - BlipRadius(v), 0.0f);
    float distance = glm::length(p);
    bool beyond = distance > inside;
    if (clamped) *clamped = beyond;
    // `inside` is at least 0, so `distance` is above 0 whenever this divides.
    return beyond ? p * (inside / distance) : p;
}

// Takes the same path as a drawn dot. When it returns nullopt, `clamped` is left untouched.
std::optional<vec2> Radar::ScreenPoint(vec3 world, bool* clamped) const {
    std::optional<UiLayout> layout = RectTransform::LayoutOf(gameObject());
    std::optional<View> v = layout ? ViewOf(*layout) : std::nullopt;
    if (!v) return std::nullopt;
    vec2 p = BlipPoint(*v, Flat(world), clamped);
    return v->layoutTurn.Apply(v->map.Apply(v->centre + p));
}

std::optional<vec2> Radar::ArrowDirection() const {
    std::optional<UiLayout> layout = RectTransform::LayoutOf(gameObject());
    std::optional<View> v = layout ? ViewOf(*layout) : std::nullopt;
    if (!v) return std::nullopt;
    Turn2 whole = v->layoutTurn.Then(v->map);
    // Subtracting the turned centre cancels the offset of turning about a point and leaves the
    // direction alone.
    return whole.Apply(v->centre + v->facing) - whole.Apply(v->centre);
}

void Radar::AddTo(UiMesh& mesh, const UiLayout& layout) const {
    std::optional<View> found = ViewOf(layout);
    if (!found) return;
    const View& v = *found;
    const Turn2 own = mesh.turn();
    const Color t = tint();
    // Tint and opacity apply to the map's other colours here; the ground disc uses DrawColor()
    // instead.
    auto styled = [&](Color c) { return Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * opacity()}; };
    MapPen pen(mesh, v.centre);
    const float rim = rimWidth * v.unit;

    pen.Disc({0, 0}, v.radius, 0, DrawColor());
    // The mask ends at the middle of the rim, so the ring drawn later hides the cut: radius 100
    // and rim 5 give a mask of 97.5 under a ring from 95 to 100. The map turn leaves the centre in
    // place, so `own` alone positions it.
    mesh.SetRoundMask(own.Apply(v.centre), v.radius - rim * 0.5f);
    mesh.SetTurn(own.Then(v.map));

    if (const RadarRoads* streets = Roads()) {
        const Color road = styled(roadColor);
        for (const RadarRoad& r : streets->roads) {
            // A 14 m road at 0.1 pixels per metre would be 1.4 pixels wide; the minimum makes it 4
            // at unit 1.
            float half = std::max(r.width * v.scale, minRoadWidth * v.unit) * 0.5f;
            vec2 a = MapPoint(v, r.from), b = MapPoint(v, r.to);
            // The extra half width keeps a road whose centre line passes just outside the disc but
            // whose edge reaches in.
            if (ClipToCircle(a, b, v.radius + half)) pen.Line(a, b, half, road);
        }
    }

    const float blip = BlipRadius(v);
    const float outline = 2.5f * v.unit;
    for (const HudMarker* marker : world().GetSystem<HudMarkerRegistry>().markers()) {
        if (!marker->isActiveAndEnabled()) continue;
        vec2 p = BlipPoint(v, Flat(marker->transform().position()), nullptr);
        pen.Disc(p, blip + outline, 0, styled(outlineColor));
        pen.Disc(p, blip, 0, styled(objectiveColor));
    }

    // The player: a chevron pointing along their heading, over a dark triangle.
    const float length = arrowSize * v.unit;
    // `side` is the heading turned a quarter clockwise: facing (0, 1) gives (1, 0), the player's
    // right.
    const vec2 d = v.facing, side{d.y, -d.x};
    const vec2 tip = d * length * 0.55f, back = -d * length * 0.45f, notch = -d * length * 0.18f;
    const vec2 left = back - side * length * 0.4f, right = back + side * length * 0.4f;
    pen.Tri(tip + d * outline * 2.0f, left - side * outline - d * outline, right + side * outline - d * outline,
            styled(outlineColor));
    // The notch makes the chevron concave, so it is drawn as two triangles sharing the line from
    // tip to notch.
    pen.Tri(tip, left, notch, styled(playerColor));
    pen.Tri(tip, notch, right, styled(playerColor));

    // The rim and badge reach past the mask, and AddNorth() applies the map turn itself, so both
    // are reset first.
    mesh.ClearMask();
    mesh.SetTurn(own);
    pen.Disc({0, 0}, v.radius, v.radius - rim, styled(rimColor));
    if (playerUp) AddNorth(mesh, v, styled(outlineColor), styled(playerColor));
}

void Radar::AddNorth(UiMesh& mesh, const View& v, Color badge, Color letter) const {
    // North's badge rides the rim as the map turns; its letter stays upright.
    const vec2 at = v.map.Apply(v.centre + vec2(0, v.radius - rimWidth * v.unit * 0.5f)) - v.centre;
    // The pen adds the centre again, which is why `at` had it subtracted. Facing +x, the badge
    // sits at the left.
    const float radius = northSize * v.unit * 0.5f;
    MapPen(mesh, v.centre).Disc(at, radius, 0, badge);
    FontLibrary& fonts = world().GetSystem<UiSystem>().fonts();
    const Font* bold = fonts.Get(true);
    // Without the font the badge stays, unlettered.
    if (!bold) return;
    const float size = radius * 1.25f;
    const vec2 middle = v.centre + at;
    const Rect box{middle - vec2(radius), middle + vec2(radius)};
    TextLayout n = TextLayout::Make(*bold, "N", box, {size, TextAnchor::MiddleCenter, false, 1, false});
    AddTextQuads(mesh, fonts, n, {}, {true, size, letter, false, {}, 0, letter});
}

}  // namespace sr
