/*
 * Builds solids from a few helpers that append vertices and triangles to one MeshData: flat faces
 * go through AddFace and AddTriangleFace, round surfaces through AddRevolution and AddDisc.
 * AddTriangle takes the winding from the vertex normals, so these must be right before a triangle
 * uses them. The index base comes from the current vertex count, which lets helpers be chained on
 * one mesh. The bounds are computed last, once all positions are in.
 */
#include "platform/geometry/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace sr {

namespace {

// The three arrays grow together, so the returned index addresses all of them. n may have any
// length except zero, which cannot be normalised.
std::uint32_t AddVertex(MeshData& m, vec3 p, vec3 n, vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Adds a triangle wound outward: the corners are swapped when their cross
// product disagrees with the vertex normals. Degenerate triangles (at a
// sphere's pole) are dropped.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The length of n is twice the triangle's area, so the test on its square drops triangles
    // whose doubled area is under 1e-7, such as a right triangle with legs of 0.0003.
    vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, n) < 1e-14f) return;
    if (glm::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners go in order around the quad, which is split along a-c. Where two neighbours coincide, as
// at a pole, one half is dropped and the other closes the surface.
void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// The normal of a flat face of a convex shape centred at the origin:
// whichever side of the face points away from the centre.
vec3 OutwardNormal(vec3 p0, vec3 p1, vec3 p2, vec3 centroid) {
    vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
    return glm::dot(n, centroid) < 0 ? -n : n;
}

// A flat face of a convex shape from four corners in order around it.
void AddFace(MeshData& m, vec3 p0, vec3 p1, vec3 p2, vec3 p3) {
    // The sum of the corners serves as well as their mean, since only the sign of the dot product
    // is used.
    vec3 n = OutwardNormal(p0, p1, p2, p0 + p1 + p2 + p3);
    // C++ leaves the order of these calls open, so the corners may be stored in any order; the
    // returned indices still put them in the right place. Each face gets vertices of its own,
    // which keeps the edges hard.
    AddQuad(m, AddVertex(m, p0, n, {0, 0}), AddVertex(m, p1, n, {1, 0}), AddVertex(m, p2, n, {1, 1}),
            AddVertex(m, p3, n, {0, 1}));
}

void AddTriangleFace(MeshData& m, vec3 p0, vec3 p1, vec3 p2) {
    vec3 n = OutwardNormal(p0, p1, p2, p0 + p1 + p2);
    AddTriangle(m, AddVertex(m, p0, n, {0, 0}), AddVertex(m, p1, n, {1, 0}), AddVertex(m, p2, n, {0.5f, 1}));
}

// A surface of revolution about y: `profile(t)` gives (radius, y) and
// `normal(t)` the (radial, y) normal for t in 0..1 from bottom to top.
void AddRevolution(MeshData& m, int segments, int steps, const std::function<vec2(float)>& profile,
                   const std::function<vec2(float)>& normal) {
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    for (int j = 0; j <= steps; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(steps);
        vec2 p = profile(t), n = normal(t);
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(segments);
            float a = u * glm::two_pi<float>();
            // Angle 0 points along +z and a quarter turn along +x. The last column repeats the
            // first one's position with u = 1 instead of 0, so a texture does not run backwards
            // across the seam.
            vec3 radial(std::sin(a), 0, std::cos(a));
            AddVertex(m, radial * p.x + vec3(0, p.y, 0), radial * n.x + vec3(0, n.y, 0), {u, t});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int j = 0; j < steps; ++j)
        for (int i = 0; i < segments; ++i) {
            // Each ring has segments + 1 vertices. With 16 segments and first = 0, j = 1 and i = 2
            // give a = 19 and the quad 19, 20, 37, 36.
            std::uint32_t a = first + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            AddQuad(m, a, a + 1, a + row + 1, a + row);
        }
}

// facing is 1 or -1 and gives the normal's y, from which the winding follows. The rim has its own
// vertices, so the edge against a side wall stays sharp.
void AddDisc(MeshData& m, float radius, float y, float facing, int segments) {
    const std::uint32_t centre = AddVertex(m, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(segments) * glm::two_pi<float>();
        AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, {0, facing, 0},
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(m, centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
}

}  // namespace

MeshData Primitives::Box(vec3 size) {
    MeshData m;
    vec3 h = size * 0.5f;
    // Maps corner signs to positions: for size (2, 1, 1), c(1, -1, 1) is (1, -0.5, 0.5). No
    // component of size may be zero, as a face without area has no normal.
    auto c = [&](float x, float y, float z) { return vec3(x * h.x, y * h.y, z * h.z); };
    AddFace(m, c(1, -1, -1), c(1, 1, -1), c(1, 1, 1), c(1, -1, 1));      // +x
    AddFace(m, c(-1, -1, 1), c(-1, 1, 1), c(-1, 1, -1), c(-1, -1, -1));  // -x
    AddFace(m, c(-1, 1, -1), c(-1, 1, 1), c(1, 1, 1), c(1, 1, -1));      // +y
    AddFace(m, c(-1, -1, 1), c(-1, -1, -1), c(1, -1, -1), c(1, -1, 1));  // -y
    AddFace(m, c(1, -1, 1), c(1, 1, 1), c(-1, 1, 1), c(-1, -1, 1));      // +z
    AddFace(m, c(-1, -1, -1), c(-1, 1, -1), c(1, 1, -1), c(1, -1, -1));  // -z
    m.RecalculateBounds();
    return m;
}

MeshData Primitives::Plane(float size) {
    MeshData m;
    float h = size * 0.5f;
    vec3 up(0, 1, 0);
    // uvs in metres, so a texture repeats at the same scale on any plane.
    AddQuad(m, AddVertex(m, {-h, 0, -h}, up, {0, 0}), AddVertex(m, {h, 0, -h}, up, {size, 0}),
            AddVertex(m, {h, 0, h}, up, {size, size}), AddVertex(m, {-h, 0, h}, up, {0, size}));
    m.RecalculateBounds();
    return m;
}

MeshData Primitives::Cylinder(float radius, float height, int segments) {
    MeshData m;
    float h = height * 0.5f;
    // One step is enough because the wall is straight: just a bottom and a top ring, with level
    // normals.
    AddRevolution(
        m, segments, 1, [&](float t) { return vec2(radius, -h + t * height); }, [](float) { return vec2(1, 0); });
    AddDisc(m, radius, h, 1, segments);
    AddDisc(m, radius, -h, -1, segments);
    m.RecalculateBounds();
    return m;
}

MeshData Primitives::Sphere(float radius, int segments, int rings) {
    MeshData m;
    // Runs from -90 to 90 degrees of latitude: t = 0.75 is 45 degrees, about (0.71, 0.71). On a
    // unit circle the point is also its normal, so this serves for both arguments.
    auto at = [](float t) {
        float a = (t - 0.5f) * glm::pi<float>();
        return vec2(std::cos(a), std::sin(a));
    };
    AddRevolution(
        m, segments, rings, [&](float t) { return at(t) * radius; }, at);
    m.RecalculateBounds();
    return m;
}

MeshData Primitives::Capsule(float radius, float height, int segments, int capRings) {
    MeshData m;
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below two
    // radii gives 0, which leaves a sphere of that radius.
    float straight = std::max(0.0f, height - 2 * radius) * 0.5f;
    // Covers a quarter circle starting at angle `from`: -90 degrees for the lower cap, 0 for the
    // upper.
    auto cap = [&](float t, float centreY, float from) {
        float a = from + t * glm::half_pi<float>();
        return std::pair{vec2(std::cos(a) * radius, centreY + std::sin(a) * radius), vec2(std::cos(a), std::sin(a))};
    };
    AddRevolution(
        m, segments, capRings, [&](float t) { return cap(t, -straight, -glm::half_pi<float>()).first; },
        [&](float t) { return cap(t, -straight, -glm::half_pi<float>()).second; });
    // When straight is 0 the two rings coincide and AddTriangle drops the whole wall.
    AddRevolution(
        m, segments, 1, [&](float t) { return vec2(radius, -straight + t * 2 * straight); },
        [](float) { return vec2(1, 0); });
    AddRevolution(
        m, segments, capRings, [&](float t) { return cap(t, straight, 0).first; },
        [&](float t) { return cap(t, straight, 0).second; });
    m.RecalculateBounds();
    return m;
}

MeshData Primitives::Wedge() {
    MeshData m;
    const vec3 bl(-0.5f, -0.5f, 0.5f), br(0.5f, -0.5f, 0.5f);      // front bottom edge
    const vec3 bbl(-0.5f, -0.5f, -0.5f), bbr(0.5f, -0.5f, -0.5f);  // back bottom edge
    const vec3 tl(-0.5f, 0.5f, -0.5f), tr(0.5f, 0.5f, -0.5f);      // back top edge
    AddFace(m, bl, bbl, bbr, br);  // bottom
    AddFace(m, bbr, bbl, tl, tr);  // back
    // Corner order matters here: the slope passes through the origin, so its corner sum is zero
    // and OutwardNormal returns the cross product unflipped. (1, 0, 0) x (1, 1, -1) = (0, 1, 1)
    // points up and forward; the opposite order would turn the slope inward.
    AddFace(m, bl, br, tr, tl);    // slope
    AddTriangleFace(m, br, bbr, tr);
    AddTriangleFace(m, bbl, bl, tl);
    m.RecalculateBounds();
    return m;
}

}  // namespace sr
