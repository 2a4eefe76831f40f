/*
 * Turns a sprite and its style into quads on a UiMesh. AddSprite handles panels, circles and rings
 * itself and passes the icons to AddIcon, which draws them through an IconPen as a few discs,
 * lines, triangles and boxes. Each quad carries a screen rectangle, the same rectangle measured
 * from the image's centre, and the numbers that describe its shape in those centred coordinates.
 * Shapes are added back to front, so the order of calls within an icon matters.
 */
#include "platform/ui/SpriteShapes.h"

#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

// Icons are written in a unit square [-1, 1]^2 and scaled to the largest
// square that fits the image.
class IconPen {
public:
    // Half the shorter side becomes the unit: a 200 by 100 image gives half_ 50, so the icon
    // covers the middle 100 by 100. The mesh is held by reference and has to outlive the pen.
    IconPen(UiMesh& mesh, const Rect& screen, Color color, float radial, const Rect& clip)
        : mesh_(mesh), center_(screen.center()), half_(std::min(screen.size().x, screen.size().y) * 0.5f),
          color_(color), radial_(radial), clip_(clip) {}

    float half() const { return half_; }
    vec2 center() const { return center_; }

    // The radii are fractions of half_, and an inner radius above 0 leaves a ring. With half_ 50,
    // a centre of (0, 0.38) and radius 0.36 become (0, 19) and 18 pixels.
    void Disc(vec2 c, float r, float inner = 0, float alpha = 1) {
        vec2 pc = c * half_;
        float pr = r * half_;
        Emit(pc - vec2(pr), pc + vec2(pr), UiShape::Ellipse, {pr, inner * half_, pc.x, pc.y}, {0, 0}, alpha);
    }
    // Thickness is the full width, while the shape stores half of it: 0.3 at half_ 50 gives 7.5
    // pixels to each side. The bounds grow by that much all round, or the stroke would be cut at
    // its edges.
    void Line(vec2 a, vec2 b, float thickness, float alpha = 1) {
        vec2 pa = a * half_, pb = b * half_;
        float t = thickness * half_ * 0.5f;
        Emit(glm::min(pa, pb) - vec2(t), glm::max(pa, pb) + vec2(t), UiShape::Segment, {pa.x, pa.y, pb.x, pb.y},
             {t, 0}, alpha);
    }
    // Two corners fill the shape vector, so the third travels in extra.
    void Tri(vec2 a, vec2 b, vec2 c, float alpha = 1) {
        vec2 pa = a * half_, pb = b * half_, pc = c * half_;
        Emit(glm::min(glm::min(pa, pb), pc), glm::max(glm::max(pa, pb), pc), UiShape::Triangle,
             {pa.x, pa.y, pb.x, pb.y}, {pc.x, pc.y}, alpha);
    }
    // Takes a centre and half sizes, not two corners. Unlike a disc, a box keeps its centre in
    // extra, because its half sizes and radius occupy the shape vector; the last number there is
    // the border width, 0 for a filled box.
    void Box(vec2 c, vec2 halfSize, float radius, float alpha = 1, bool dark = false) {
        vec2 pc = c * half_, ph = halfSize * half_;
        Emit(pc - ph, pc + ph, UiShape::Box, {ph.x, ph.y, radius * half_, 0}, pc, alpha, dark);
    }
    // A cut-out drawn in the panel colour (a keyhole), so it reads on any backdrop.
    void DarkDisc(vec2 c, float r) {
        vec2 pc = c * half_;
        float pr = r * half_;
        Emit(pc - vec2(pr), pc + vec2(pr), UiShape::Ellipse, {pr, 0, pc.x, pc.y}, {0, 0}, 1, true);
    }

private:
    // Both rectangles passed on get the same margin, so one local unit remains one pixel. The
    // shape numbers are left alone: the margin gives room for the edge without making the shape
    // larger.
    void Emit(vec2 lmin, vec2 lmax, UiShape kind, vec4 shape, vec2 extra, float alpha, bool dark = false) {
        // A pixel and a half of margin for the soft edge.
        lmin -= vec2(1.5f);
        lmax += vec2(1.5f);
        // The dark colour keeps the icon's own alpha, so cut-outs fade together with the rest.
        Color c = dark ? Color{0x12 / 255.0f, 0x16 / 255.0f, 0x1C / 255.0f, color_.a} : color_;
        c.a *= alpha;
        mesh_.AddQuad({center_ + lmin, center_ + lmax}, {lmin, lmax}, c, kind, shape, extra, radial_, &clip_);
    }

    UiMesh& mesh_;
    vec2 center_;
    float half_;
    Color color_;
    float radial_;
    Rect clip_;
};

// Coordinates have y up, and strokes need their half thickness kept inside the square as well. A
// sprite without a case here draws nothing, so a new icon needs one.
void AddIcon(IconPen& pen, Sprite sprite) {
    switch (sprite) {
        case Sprite::Arrow:  // pointing right
            pen.Line({-0.8f, 0}, {0.2f, 0}, 0.3f);
            pen.Tri({0.0f, 0.6f}, {0.0f, -0.6f}, {0.9f, 0});
            break;
        case Sprite::Coin:
            // A rim from 0.78 to 0.95, then a fainter face out to 0.66, which leaves a clear band
            // of 0.12 between them. The bar comes last at full strength to stand out from the
            // face.
            pen.Disc({0, 0}, 0.95f, 0.78f);
            pen.Disc({0, 0}, 0.66f, 0, 0.55f);
            pen.Line({0, -0.4f}, {0, 0.4f}, 0.2f);
            break;
        case Sprite::Gun:  // a pistol facing right
            // Centre 0.05 with half width 0.8 runs from -0.75 to 0.85.
            pen.Box({0.05f, 0.3f}, {0.8f, 0.2f}, 0.06f);
            pen.Line({-0.45f, 0.2f}, {-0.65f, -0.65f}, 0.36f);
            pen.Disc({-0.1f, -0.05f}, 0.22f, 0.12f);
            break;
        case Sprite::Smg:  // short barrel, a magazine straight down, a stub stock
            pen.Box({0.0f, 0.25f}, {0.6f, 0.18f}, 0.05f);
            pen.Line({0.6f, 0.3f}, {0.92f, 0.3f}, 0.12f);
            pen.Line({0.1f, 0.1f}, {0.1f, -0.7f}, 0.22f);
            pen.Line({-0.35f, 0.1f}, {-0.45f, -0.45f}, 0.24f);
            pen.Line({-0.6f, 0.3f}, {-0.9f, 0.15f}, 0.16f);
            break;
        case Sprite::Rifle:  // long barrel, a curved magazine, a full stock
            pen.Box({-0.1f, 0.15f}, {0.5f, 0.13f}, 0.04f);
            pen.Line({0.4f, 0.2f}, {0.98f, 0.2f}, 0.09f);
            pen.Line({0.05f, 0.05f}, {0.2f, -0.5f}, 0.18f);
            pen.Line({-0.3f, 0.05f}, {-0.38f, -0.35f}, 0.16f);
            pen.Tri({-0.6f, 0.26f}, {-0.6f, 0.02f}, {-0.98f, -0.12f});
            break;
        case Sprite::ScopedRifle:  // a rifle with the scope on top
            pen.Box({-0.1f, 0.0f}, {0.55f, 0.11f}, 0.04f);
            pen.Line({0.45f, 0.04f}, {0.98f, 0.04f}, 0.08f);
            pen.Box({-0.05f, 0.3f}, {0.3f, 0.1f}, 0.08f);
            pen.Line({-0.3f, -0.1f}, {-0.38f, -0.45f}, 0.16f);
            pen.Tri({-0.65f, 0.1f}, {-0.65f, -0.12f}, {-0.98f, -0.3f});
            break;
        case Sprite::Shotgun:  // two barrels over a pump, a long stock
            pen.Line({-0.3f, 0.22f}, {0.95f, 0.22f}, 0.1f);
            pen.Line({-0.3f, 0.08f}, {0.95f, 0.08f}, 0.1f);
            pen.Box({0.4f, -0.06f}, {0.22f, 0.08f}, 0.05f);
            pen.Tri({-0.3f, 0.28f}, {-0.3f, 0.0f}, {-0.95f, -0.3f});
            break;
        case Sprite::Knife:  // blade up and to the right, a handle and guard
            pen.Tri({-0.1f, 0.25f}, {0.2f, -0.05f}, {0.8f, 0.8f});
            pen.Line({-0.25f, -0.1f}, {0.05f, 0.2f}, 0.14f);
            pen.Line({-0.2f, 0.05f}, {-0.7f, -0.45f}, 0.22f);
            break;
        case Sprite::Bat:  // slanted, thick at the top
            // The two strokes meet at the origin, where the thickness steps from 0.14 to 0.3.
            pen.Line({-0.7f, -0.7f}, {0.0f, 0.0f}, 0.14f);
            pen.Line({0.0f, 0.0f}, {0.6f, 0.6f}, 0.3f);
            pen.Disc({-0.72f, -0.72f}, 0.12f);
            break;
        case Sprite::Grenade:  // a round body, the lever and the ring on top
            pen.Disc({0, -0.2f}, 0.62f);
            pen.Box({0, 0.5f}, {0.2f, 0.14f}, 0.04f);
            pen.Line({0.15f, 0.6f}, {0.55f, 0.35f}, 0.1f);
            pen.Disc({-0.35f, 0.72f}, 0.18f, 0.1f);
            break;
        case Sprite::Car:
            pen.Box({0, -0.1f}, {0.95f, 0.3f}, 0.14f);
            pen.Box({-0.05f, 0.32f}, {0.52f, 0.26f}, 0.16f);
            pen.Disc({-0.52f, -0.42f}, 0.24f);
            pen.Disc({0.52f, -0.42f}, 0.24f);
            // The hubs have to follow the wheels, or the wheels would cover them.
            pen.DarkDisc({-0.52f, -0.42f}, 0.1f);
            pen.DarkDisc({0.52f, -0.42f}, 0.1f);
            break;
        case Sprite::Lock:
            // The ring reaches down to -0.22 and the body's top edge is at 0.2, so the body covers
            // the lower part and only the arch shows.
            pen.Disc({0, 0.28f}, 0.5f, 0.33f);
            pen.Box({0, -0.35f}, {0.7f, 0.55f}, 0.14f);
            pen.DarkDisc({0, -0.3f}, 0.14f);
            break;
        case Sprite::Gear:
            for (int i = 0; i < 8; ++i) {
                // Eight teeth, 45 degrees apart, starting at the top because x takes the sine: i =
                // 2 points right. They begin at 0.55, inside the disc's 0.7, so no gap opens, and
                // their ends reach about 0.99 with the half thickness. They also stay clear of the
                // hole at 0.28.
                float a = static_cast<float>(i) * 3.14159265f / 4.0f;
                vec2 d{std::sin(a), std::cos(a)};
                pen.Line(d * 0.55f, d * 0.85f, 0.28f);
            }
            pen.Disc({0, 0}, 0.7f, 0.28f);
            break;
        case Sprite::Close:
            pen.Line({-0.6f, -0.6f}, {0.6f, 0.6f}, 0.26f);
            pen.Line({-0.6f, 0.6f}, {0.6f, -0.6f}, 0.26f);
            break;
        case Sprite::Play:
            pen.Tri({-0.5f, 0.75f}, {-0.5f, -0.75f}, {0.8f, 0});
            break;
        case Sprite::Check:
            // Both strokes share the point (-0.2, -0.5), which closes the corner of the tick.
            pen.Line({-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.26f);
            pen.Line({-0.2f, -0.5f}, {0.7f, 0.55f}, 0.26f);
            break;
        case Sprite::Person:  // head and shoulders, a portrait's silhouette
            pen.Disc({0, 0.38f}, 0.36f);
            // The shoulders end at -0.15 and the head starts at 0.02, so a narrow gap separates
            // them.
            pen.Box({0, -0.55f}, {0.72f, 0.4f}, 0.36f);
            break;
        default: break;
    }
}

// Used for the border colour only. style.color goes to the mesh as it is, so any tint or opacity
// meant for it must already be included.
Color Styled(Color c, const SpriteStyle& s) {
    return {c.r * s.tint.r, c.g * s.tint.g, c.b * s.tint.b, c.a * s.tint.a * s.opacity};
}

}  // namespace

void AddSprite(UiMesh& mesh, Sprite sprite, const Rect& screen, const SpriteStyle& style, float radialFill,
               const Rect& clip) {
    vec2 center = screen.center();
    vec2 half = screen.size() * 0.5f;
    Rect local{-half, half};
    switch (sprite) {
        case Sprite::None:
            mesh.AddQuad(screen, local, style.color, UiShape::Box, {half.x, half.y, 0, 0}, {0, 0}, radialFill, &clip);
            return;
        case Sprite::RoundedRect: {
            // Limits the radius to half the shorter side: 24 on a panel 100 by 30 becomes 15,
            // giving fully rounded ends.
            float r = std::min({style.cornerRadius, half.x, half.y});
            mesh.AddQuad(screen, local, style.color, UiShape::Box, {half.x, half.y, r, 0}, {0, 0}, radialFill, &clip);
            // The border is a second quad over the fill with the same outline, and its width in
            // the last shape number sets it apart from a filled box.
            if (style.borderWidth > 0)
                mesh.AddQuad(screen, local, Styled(style.borderColor, style), UiShape::Box,
                             {half.x, half.y, r, style.borderWidth}, {0, 0}, radialFill, &clip);
            return;
        }
        case Sprite::Circle:
        case Sprite::Ring: {
            float r = std::min(half.x, half.y);
            float inner = 0;
            // With r 50, no border width gives an inner radius of 40 and a width of 8 gives 42. A
            // width beyond r stops at 0, which is a full disc.
            if (sprite == Sprite::Ring) inner = std::max(0.0f, r - (style.borderWidth > 0 ? style.borderWidth : r * 0.2f));
            // A square around the centre even in a wide image, with the same soft edge margin that
            // Emit adds.
            Rect square{center - vec2(r + 1.5f), center + vec2(r + 1.5f)};
            mesh.AddQuad(square, {square.min - center, square.max - center}, style.color, UiShape::Ellipse,
                         {r, inner, 0, 0}, {0, 0}, radialFill, &clip);
            return;
        }
        default: {
            // Icons take only the colour from the style; corner radius and border have no effect
            // on them.
            IconPen pen(mesh, screen, style.color, radialFill, clip);
            AddIcon(pen, sprite);
            return;
        }
    }
}

}  // namespace sr
