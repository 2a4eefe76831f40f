/*
 * Checks the geometry of the built-in meshes: consistent arrays, outward winding, expected sizes,
 * closed surfaces and named parts. Most tests build a mesh by name with BuildMesh and measure its
 * raw arrays, so they hold for the data itself and need no renderer. MeshLibrary supplies the list
 * of names and the shared copies.
 */
#include "platform/core/DataError.h"
#include "platform/geometry/MeshLibrary.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace sr::test {
namespace {

// Enclosed volume by the divergence theorem: positive only when every
// triangle is wound outward, and equal to the solid's volume only when the
// surface is closed.
float SignedVolume(const MeshData& m) {
    double v = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) /
        // 6. Parts outside the solid cancel out when the surface is closed.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

float PrismVolume(int segments, float radius, float height) {
    return 0.5f * segments * radius * radius * std::sin(glm::two_pi<float>() / segments) * height;
}

TEST(MeshTest, EveryNamedMeshIsWellFormed) {
    for (std::string_view name : MeshLibrary::Names()) {
        SCOPED_TRACE(std::string(name));
        std::optional<MeshData> mesh = BuildMesh(name);
        ASSERT_TRUE(mesh);
        const MeshData& m = *mesh;
        ASSERT_GT(m.triangleCount(), 0u);
        EXPECT_EQ(m.indices.size() % 3, 0u);
        EXPECT_EQ(m.normals.size(), m.vertexCount());
        // Texture coordinates and colours are optional, but when present there must be one per
        // vertex.
        EXPECT_TRUE(m.uvs.empty() || m.uvs.size() == m.vertexCount());
        EXPECT_TRUE(m.colors.empty() || m.colors.size() == m.vertexCount());
        // Has to pass before the triangle loop below, which uses these indices without checking
        // them.
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
        for (vec3 n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (vec3 p : m.positions) ASSERT_TRUE(m.bounds.Contains(p));
        // Each triangle faces the way its corners' normals say it does.
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            // The strict comparison also rejects triangles without area, whose cross product is
            // zero.
            ASSERT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0.0f) << "triangle " << i / 3;
        }
        // Parts must follow each other from index 0 without gaps or overlaps: each one starts
        // where the indices counted so far end.
        std::uint32_t covered = 0;
        for (const MeshPart& p : m.parts) {
            EXPECT_EQ(p.firstIndex, covered) << p.name;
            covered += p.indexCount;
        }
        if (!m.parts.empty()) {
            EXPECT_EQ(covered, m.indices.size()) << "parts cover every triangle once";
        }
    }
}

TEST(MeshTest, SizesAndPivots) {
    struct Case {
        std::string_view name;
        vec3 min, max;
        float tolerance;
    };
    // Primitives are centred on the origin, while the person and the car stand on y = 0. The two
    // models get a looser tolerance of 3 cm if a unit is a metre.
    const Case cases[] = {
        {"box", vec3(-0.5f), vec3(0.5f), 1e-6f},
        {"plane", vec3(-5, 0, -5), vec3(5, 0, 5), 1e-6f},
        {"cylinder", vec3(-0.5f, -1, -0.5f), vec3(0.5f, 1, 0.5f), 1e-5f},
        {"sphere", vec3(-0.5f), vec3(0.5f), 1e-5f},
        {"capsule", vec3(-0.5f, -1, -0.5f), vec3(0.5f, 1, 0.5f), 1e-5f},
        {"wedge", vec3(-0.5f), vec3(0.5f), 1e-6f},
        {"person", vec3(-0.4f, 0, -0.15f), vec3(0.4f, 1.8f, 0.2f), 0.03f},
        {"car", vec3(-0.97f, 0, -2.12f), vec3(0.97f, 1.45f, 2.12f), 0.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        Bounds b = BuildMesh(c.name)->bounds;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min[i], c.min[i], c.tolerance) << "axis " << i;
            EXPECT_NEAR(b.max[i], c.max[i], c.tolerance) << "axis " << i;
        }
    }
}

TEST(MeshTest, SolidPrimitivesAreClosedAndWoundOutward) {
    const std::pair<std::string_view, float> cases[] = {
        {"box", 1.0f},
        {"wedge", 0.5f},
        {"cylinder", PrismVolume(16, 0.5f, 2)},
    };
    for (const auto& [name, volume] : cases) {
        SCOPED_TRACE(std::string(name));
        EXPECT_NEAR(SignedVolume(*BuildMesh(name)), volume, 1e-4f);
    }
    // Curved solids come close to the true shape from inside.
    const float sphere = 4.0f / 3.0f * glm::pi<float>() * 0.125f;
    EXPECT_NEAR(SignedVolume(*BuildMesh("sphere")), sphere, sphere * 0.1f);
    // A capsule of height 2 and radius 0.5 is one whole sphere plus a cylinder of height 1: about
    // 0.524 + 0.785 = 1.309.
    const float capsule = sphere + glm::pi<float>() * 0.25f * 1.0f;
    EXPECT_NEAR(SignedVolume(*BuildMesh("capsule")), capsule, capsule * 0.1f);
}

TEST(MeshTest, ModelPartsTellTintedPiecesFromFixedOnes) {
    MeshData person = *BuildMesh("person");
    MeshData car = *BuildMesh("car");
    // Reads the alpha of the part's first corner, where 1 marks a tinted piece and 0 a fixed one.
    // A missing part gives -1, which matches neither.
    auto tint = [](const MeshData& m, std::string_view part) {
        const MeshPart* p = m.FindPart(part);
        EXPECT_TRUE(p) << part;
        if (!p) return -1.0f;
        return m.colors[m.indices[p->firstIndex]].a;
    };
    EXPECT_EQ(tint(person, "torso"), 1.0f);
    EXPECT_EQ(tint(person, "head"), 0.0f);
    EXPECT_EQ(tint(person, "legs"), 0.0f);
    EXPECT_EQ(tint(car, "body"), 1.0f);
    EXPECT_EQ(tint(car, "windows"), 0.0f);
    EXPECT_EQ(tint(car, "wheels"), 0.0f);
    // Four wheels sit on the ground at the car's corners.
    const MeshPart* wheels = car.FindPart("wheels");
    Bounds w;
    for (std::uint32_t i = wheels->firstIndex; i < wheels->firstIndex + wheels->indexCount; ++i)
        w.Encapsulate(car.positions[car.indices[i]]);
    EXPECT_NEAR(w.min.y, 0, 1e-4f);
    // The car is about 4.24 long, so wheel bounds longer than 3 mean that there are wheels near
    // both ends.
    EXPECT_GT(w.size().z, 3.0f);
}

TEST(MeshTest, UnknownNamesAreRefusedByName) {
    // BuildMesh answers an unknown name with an empty result, while MeshLibrary::Shared throws.
    EXPECT_FALSE(BuildMesh("teapot"));
    EXPECT_FALSE(BuildMesh("Box")) << "names are exact";
    try {
        MeshLibrary::Shared("teapot");
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown mesh \"teapot\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("box"), std::string::npos) << "the known names are listed";
    }
    EXPECT_EQ(MeshLibrary::Shared("box"), MeshLibrary::Shared("box")) << "shared meshes are built once";
}

}  // namespace
}  // namespace sr::test
