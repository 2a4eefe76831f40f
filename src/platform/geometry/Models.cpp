/*
 * Composes a person, a car and a gun from scaled boxes and rotated cylinders, each appended to one
 * mesh under a part name. Pieces of a part are added one after another where possible, because
 * MeshData::Append merges only adjacent ranges of the same name. The alpha of each piece's colour
 * decides whether a material tints it.
 */
#include "platform/geometry/Models.h"

#include "platform/geometry/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sr {

namespace {

// White with alpha 1, so the material's colour shows unchanged.
constexpr vec4 kTinted(1, 1, 1, 1);

// An sRGB colour as 0xRRGGBB, untinted by materials.
constexpr vec4 Own(unsigned rgb) {
    // 0xE0AC8A gives 224, 172 and 138, or about 0.88, 0.67 and 0.54 after division; alpha 0 keeps
    // the material from tinting it.
    return vec4(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, 0.0f);
}

constexpr vec4 kSkin = Own(0xE0AC8A);
constexpr vec4 kHair = Own(0x3B2A1E);
constexpr vec4 kEyes = Own(0x1B1B24);
constexpr vec4 kTrousers = Own(0x2E3A4F);
constexpr vec4 kShoes = Own(0x1C1C1C);
constexpr vec4 kGlass = Own(0x27313D);
constexpr vec4 kTyre = Own(0x1E1E1E);
constexpr vec4 kHub = Own(0x9AA0A6);
constexpr vec4 kHeadlight = Own(0xFFF4C2);
constexpr vec4 kTailLight = Own(0xC0392B);
constexpr vec4 kGunMetal = Own(0x2B2E33);
constexpr vec4 kGrip = Own(0x4A3728);

glm::mat4 At(vec3 position) { return glm::translate(glm::mat4(1), position); }

// A box of `size` whose centre is at `centre`.
void AddBox(MeshData& m, vec3 centre, vec3 size, vec4 color, std::string_view part) {
    // Built on first use and then shared by all boxes; Append only reads it.
    static const MeshData unit = Primitives::Box();
    // The scale applies before the translation, so `size` does not stretch `centre`.
    m.Append(unit, glm::scale(At(centre), size), color, part);
}

}  // namespace

MeshData Models::Person() {
    MeshData m;
    for (float side : {-1.0f, 1.0f}) {
        // Spans y from 0.06 to 0.86: the lower end sits inside the shoe, which reaches from 0 to
        // 0.08, and the upper end inside the torso, which starts at 0.84.
        AddBox(m, {side * 0.12f, 0.46f, 0}, {0.2f, 0.8f, 0.24f}, kTrousers, "legs");
        AddBox(m, {side * 0.12f, 0.04f, 0.03f}, {0.21f, 0.08f, 0.3f}, kShoes, "legs");
    }
    AddBox(m, {0, 1.15f, 0}, {0.5f, 0.62f, 0.28f}, kTinted, "torso");
    for (float side : {-1.0f, 1.0f}) {
        AddBox(m, {side * 0.33f, 1.23f, 0}, {0.14f, 0.42f, 0.16f}, kTinted, "arms");
        AddBox(m, {side * 0.33f, 0.94f, 0}, {0.12f, 0.16f, 0.13f}, kSkin, "arms");
    }
    AddBox(m, {0, 1.5f, 0}, {0.12f, 0.06f, 0.12f}, kSkin, "head");
    AddBox(m, {0, 1.64f, 0}, {0.26f, 0.26f, 0.26f}, kSkin, "head");
    // Eyes, so which way someone faces reads at a glance.
    for (float side : {-1.0f, 1.0f}) AddBox(m, {side * 0.06f, 1.665f, 0.132f}, {0.045f, 0.035f, 0.012f}, kEyes, "head");
    AddBox(m, {0, 1.78f, -0.01f}, {0.28f, 0.04f, 0.29f}, kHair, "hair");
    // Spans z from -0.145 to -0.105, so it covers the back of the head at -0.13 and leaves the
    // face free.
    AddBox(m, {0, 1.68f, -0.125f}, {0.28f, 0.2f, 0.04f}, kHair, "hair");
    return m;
}

MeshData Models::Car() {
    MeshData m;
    AddBox(m, {0, 0.66f, 0}, {1.9f, 0.6f, 4.2f}, kTinted, "body");
    AddBox(m, {0, 1.2f, -0.2f}, {1.7f, 0.5f, 2.2f}, kTinted, "body");
    // Slightly wider than the cabin (1.72 against 1.7) but shorter, so the glass shows 0.01 out of
    // each side. The next box does the same at front and rear, with 2.22 against 2.2 in length.
    AddBox(m, {0, 1.2f, -0.2f}, {1.72f, 0.34f, 1.9f}, kGlass, "windows");
    AddBox(m, {0, 1.2f, -0.2f}, {1.5f, 0.34f, 2.22f}, kGlass, "windows");
    static const MeshData wheel = Primitives::Cylinder(0.36f, 0.3f, 12);
    static const MeshData hub = Primitives::Cylinder(0.18f, 0.32f, 8);
    // Turns the cylinder's y axis onto x, the direction of an axle.
    const glm::mat4 sideways = glm::rotate(glm::mat4(1), glm::radians(90.0f), vec3(0, 0, 1));
    for (float x : {-0.82f, 0.82f})
        for (float z : {-1.35f, 1.35f}) {
            // The centre height equals the radius, 0.36, so the tyre touches the ground at y = 0.
            m.Append(wheel, At({x, 0.36f, z}) * sideways, kTyre, "wheels");
            // The hub is 0.02 longer than the tyre, so it stands out 0.01 at each end instead of
            // sharing its face.
            m.Append(hub, At({x, 0.36f, z}) * sideways, kHub, "wheels");
        }
    for (float x : {-0.62f, 0.62f}) {
        // Centred on the body's front face at z = 2.1, so half of its 0.04 depth stands out.
        AddBox(m, {x, 0.78f, 2.1f}, {0.36f, 0.14f, 0.04f}, kHeadlight, "lights");
        AddBox(m, {x, 0.78f, -2.1f}, {0.36f, 0.14f, 0.04f}, kTailLight, "lights");
    }
    return m;
}

MeshData Models::Gun() {
    MeshData m;
    AddBox(m, {0, 0.07f, 0.12f}, {0.07f, 0.11f, 0.42f}, kTinted, "body");
    static const MeshData barrel = Primitives::Cylinder(0.022f, 0.26f, 8);
    // Turns the cylinder's y axis onto z, the forward direction.
    const glm::mat4 alongZ = glm::rotate(glm::mat4(1), glm::radians(90.0f), vec3(1, 0, 0));
    m.Append(barrel, At({0, 0.09f, 0.45f}) * alongZ, kGunMetal, "barrel");
    AddBox(m, {0, 0.0f, 0.2f}, {0.05f, 0.12f, 0.07f}, kGunMetal, "body");
    const glm::mat4 raked = At({0, -0.05f, -0.02f}) * glm::rotate(glm::mat4(1), glm::radians(-15.0f), vec3(1, 0, 0));
    // Appended directly because AddBox cannot rotate. The scale comes innermost, so the box is
    // stretched along its own axes before it is tilted; the other order would skew it.
    m.Append(Primitives::Box(), glm::scale(raked, vec3(0.06f, 0.16f, 0.08f)), kGrip, "grip");
    return m;
}

}  // namespace sr
