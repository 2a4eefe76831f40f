/*
 * Places colliders at known distances and checks what rays, sphere overlaps and sphere casts find:
 * which colliders, in what order, and how far away. Several tests query right after creating
 * objects, without a step in between, so queries must see fresh colliders and transforms. Later
 * tests step the world to let static colliders come to rest, then move, add, change or destroy
 * some and query again. Expected numbers follow from the sizes and positions set in the test, so
 * moving an object means reworking them.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace sr::test {
namespace {

class QueryTest : public ::testing::Test {
protected:
    QueryTest() { RegisterPhysicsTypes(w.types); }

    // The layer is set before the caller adds a collider. Children that must sit under a parent
    // are created directly on the world instead.
    GameObject& Put(const std::string& name, vec3 at, int layer = 0) {
        GameObject& o = w.world().CreateGameObject(name);
        o.transform().SetLocalPosition(at);
        o.SetLayer(layer);
        return o;
    }
    // The names are sorted so that a comparison does not depend on the order in which the overlap
    // returns them. Duplicates stay in, so a collider reported twice fails the test.
    static std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->name());
        std::sort(names.begin(), names.end());
        return names;
    }
    TestWorld w;
};

TEST_F(QueryTest, OverlapSphereKeepsToItsLayersAndItsReach) {
    // Nearest surfaces from the origin: Node and Pole 9.5 m, Gate 9.9 m, Car 10 m.
    Put("Node", vec3(10, 0, 0), 8).AddComponent<SphereCollider>()->SetRadius(0.5f);
    // Its near surface is 19.5 m away, out of reach at 10.5 m but within the 30 m of the last
    // cases.
    Put("FarNode", vec3(20, 0, 0), 8).AddComponent<SphereCollider>()->SetRadius(0.5f);
    // The centre is at z = 12 and the box is 4 m long, so its near face is at z = 10.
    Put("Car", vec3(0, 0, 12), 3).AddComponent<BoxCollider>()->SetSize(vec3(2, 1.5f, 4));
    auto* gate = Put("Gate", vec3(-10.4f, 0, 0), 8).AddComponent<BoxCollider>();
    gate->SetTrigger(true);
    Put("Pole", vec3(0, 0, -10), 8).AddComponent<CapsuleCollider>();  // lies down along x below
    // Turned after the collider was added, so the query must use the current transform. Lying
    // along x or standing, its side is 9.5 m from the origin.
    w.Find("/Pole").transform().SetLocalEulerAngles(vec3(0, 0, 90));

    struct Case {
        float radius;
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<std::string> expected;
    };
    // Bit n of a mask stands for layer n.
    const std::uint32_t nodes = 1u << 8;
    // The first four radii each fall between two surface distances, so every step up lets in just
    // the next colliders. The rest hold the radius and change the mask or the trigger rule; an
    // empty mask finds nothing even at 30 m.
    const Case cases[] = {
        {9.4f, Physics::kAllLayers, QueryTriggers::Collide, {}},
        {9.6f, Physics::kAllLayers, QueryTriggers::Collide, {"Node", "Pole"}},
        {9.95f, Physics::kAllLayers, QueryTriggers::Collide, {"Gate", "Node", "Pole"}},
        {10.5f, Physics::kAllLayers, QueryTriggers::Collide, {"Car", "Gate", "Node", "Pole"}},
        {10.5f, nodes, QueryTriggers::Collide, {"Gate", "Node", "Pole"}},
        {10.5f, nodes, QueryTriggers::Ignore, {"Node", "Pole"}},
        {10.5f, 1u << 3, QueryTriggers::Collide, {"Car"}},
        {30, 0, QueryTriggers::Collide, {}},
        {30, nodes, QueryTriggers::Collide, {"FarNode", "Gate", "Node", "Pole"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics::OverlapSphere(vec3(0), c.radius, c.mask, c.triggers)), c.expected)
            << "radius " << c.radius << " mask " << c.mask;
}

TEST_F(QueryTest, RaycastFindsTheGroundBelowAndNothingOverTheEdge) {
    GameObject& ground = Put("Ground", vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>()->SetSize(vec3(20, 1, 20));
    auto* zone = Put("Zone", vec3(0, 3, 0)).AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    // The zone covers y = 2 to 4 and 1 m to either side of the origin, so the ray at x = 5, z = 5
    // passes beside it and those at the origin go through it.
    zone->SetSize(vec3(2));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(5, 10, 5), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // Beyond the edge of the ground nothing lies below, however far.
    EXPECT_FALSE(Physics::Raycast(vec3(30, 10, 0), vec3(0, -1, 0), hit));
    // The ground is 10 m below the start, so a limit of 9.5 m ends the ray just above it.
    EXPECT_FALSE(Physics::Raycast(vec3(5, 10, 5), vec3(0, -1, 0), hit, 9.5f));
    // Triggers are seen unless ignored; a ray starting inside one passes it.
    ASSERT_TRUE(Physics::Raycast(vec3(0, 10, 0), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Zone");
    ASSERT_TRUE(Physics::Raycast(vec3(0, 10, 0), vec3(0, -1, 0), hit, Physics::kInfinity, Physics::kAllLayers,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->name(), "Ground");
    // The start is the centre of the zone. The ray leaves the zone without reporting it and
    // reaches the ground after 3 m.
    ASSERT_TRUE(Physics::Raycast(vec3(0, 3, 0), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_NEAR(hit.distance, 3, 1e-3f);

    // The list comes nearest first: the top of the zone after 6 m, then the ground after 10 m.
    auto all = Physics::RaycastAll(vec3(0, 10, 0), vec3(0, -1, 0));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Zone");
    EXPECT_EQ(all[1].collider->name(), "Ground");
}

TEST_F(QueryTest, QueriesSeeScaledCompoundAndMeshColliders) {
    GameObject& car = Put("Car", vec3(0, 0, 0), 2);
    // The scale is inherited by the bumper, doubling its size and its distance from the car.
    car.transform().SetLocalScale(vec3(2));
    car.AddComponent<Rigidbody>()->isKinematic = true;
    GameObject& bumper = w.world().CreateGameObject("Bumper");
    bumper.SetLayer(5);
    bumper.SetParent(&car, false);
    bumper.transform().SetLocalPosition(vec3(0, 0, 2));  // 4 m ahead once scaled
    // Scaled, the box is 1 m deep around z = 4, so it spans z = 3.5 to 4.5. The ray coming from z
    // = 10 meets it at 4.5.
    bumper.AddComponent<BoxCollider>()->SetSize(vec3(1, 0.5f, 0.5f));

    auto* ramp = Put("Ramp", vec3(0, 0, 20)).AddComponent<MeshCollider>();
    ramp->SetMesh("plane");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(0, 0, 10), vec3(0, 0, -1), hit));
    EXPECT_EQ(hit.collider->name(), "Bumper");
    // The collider is the child's and the body is the parent's, so a hit names both the part and
    // what it belongs to.
    EXPECT_EQ(hit.rigidbody(), car.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // The car is on layer 2 but the bumper is on layer 5, and the mask is compared with the layer
    // of the part that was hit.
    EXPECT_FALSE(Physics::Raycast(vec3(0, 0, 10), vec3(0, 0, -1), hit, Physics::kInfinity, 1u << 2))
        << "the body's layer is not the part's";
    // The sphere reaches back to z = 4.4, just into the bumper. The next one stops at 4.6, just
    // short of it, which pins the surface from both sides.
    EXPECT_EQ(Names(Physics::OverlapSphere(vec3(0, 0, 4.7f), 0.3f, 1u << 5)), std::vector<std::string>{"Bumper"});
    EXPECT_TRUE(Physics::OverlapSphere(vec3(0, 0, 4.9f), 0.3f).empty());
    // Bounds are in world space, with the parent's scale included.
    Bounds b = bumper.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 2, 1e-3f);
    EXPECT_NEAR(b.center().z, 4, 1e-3f);

    // Aimed 2 m off the mesh's centre in x and z, so the hit depends on the surface and not only
    // on its middle.
    ASSERT_TRUE(Physics::Raycast(vec3(2, 5, 22), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Ramp");
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    // With radius 0.5 the sphere touches the flat mesh from a height of 0.4 and misses it from
    // 0.6.
    EXPECT_EQ(Names(Physics::OverlapSphere(vec3(2, 0.4f, 22), 0.5f)), std::vector<std::string>{"Ramp"});
    EXPECT_TRUE(Physics::OverlapSphere(vec3(2, 0.6f, 22), 0.5f).empty());
}

// A filtered ray sees through what its filter refuses, nearer or not, and
// lands where the first taken hit of RaycastAll's list lies.
TEST_F(QueryTest, FilteredRaycastTakesTheNearestHitItsFilterTakes) {
    // Along the ray follow the wall at x = 3, the trigger zone at 5, the crate at 8, the post at
    // 10 and the van's two parts at 13 and 15.
    Put("Wall", vec3(3, 0, 0)).AddComponent<BoxCollider>();
    auto* zone = Put("Zone", vec3(5, 0, 0)).AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    GameObject& crate = Put("Crate", vec3(8, 0, 0));
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>()->isKinematic = true;
    Put("Post", vec3(10, 0, 0)).AddComponent<CapsuleCollider>();
    GameObject& van = Put("Van", vec3(14, 0, 0), 2);
    van.AddComponent<Rigidbody>()->isKinematic = true;
    // Both boxes belong to one body. To find the back one the filter has to be asked about each
    // part, since the front one of the same body is nearer.
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = w.world().CreateGameObject(x < 0 ? "Van Front" : "Van Back");
        part.SetParent(&van, false);
        part.transform().SetLocalPosition(vec3(x, 0, 0));
        part.AddComponent<BoxCollider>();
    }

    using Filter = Physics::ColliderFilter;
    // The name is captured by value, so the filter can be kept in the table after the argument is
    // gone.
    auto named = [](std::string name) { return Filter([name](const Collider& c) { return c.name() == name; }); };
    struct Case {
        const char* what;
        Filter accepts;
        QueryTriggers triggers;
        const char* expected;  // nullptr: nothing taken
    };
    const Case cases[] = {
        {"everything", [](const Collider&) { return true; }, QueryTriggers::Collide, "Wall"},
        {"bodies", [](const Collider& c) { return c.attachedRigidbody() != nullptr; }, QueryTriggers::Collide, "Crate"},
        {"the zone", named("Zone"), QueryTriggers::Collide, "Zone"},
        {"the zone, triggers ignored", named("Zone"), QueryTriggers::Ignore, nullptr},
        {"the post", named("Post"), QueryTriggers::Collide, "Post"},
        {"the van's back", named("Van Back"), QueryTriggers::Collide, "Van Back"},
        {"nothing", [](const Collider&) { return false; }, QueryTriggers::Collide, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(vec3(0), vec3(1, 0, 0), hit, 30, Physics::kAllLayers, c.triggers, c.accepts);
        ASSERT_EQ(found, c.expected != nullptr) << c.what;
        // RaycastAll serves as the reference: the first entry that the filter takes must be the
        // hit the filtered ray returned.
        const auto all = Physics::RaycastAll(vec3(0), vec3(1, 0, 0), 30, Physics::kAllLayers, c.triggers);
        auto first = std::find_if(all.begin(), all.end(), [&](const RaycastHit& h) { return c.accepts(*h.collider); });
        // Both ways must agree on whether there is a hit at all before either result is used. When
        // there is none, `first` is the end of the list and must not be dereferenced.
        ASSERT_EQ(first != all.end(), found) << c.what;
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected) << c.what;
        EXPECT_EQ(hit.collider, first->collider) << c.what;
        // Distance and point are compared exactly, so the two kinds of query must yield the same
        // numbers and not merely close ones.
        EXPECT_EQ(hit.distance, first->distance) << c.what;
        EXPECT_EQ(hit.point, first->point) << c.what;
    }
}

// A sphere of radius 0.3 swept along +z from the origin: what a ray would
// slip past, a sphere meets; each collider once, nearest first.
TEST_F(QueryTest, SphereCastMeetsWhatItsWidthTouchesInOrder) {
    // Sphere and post meet if their axes pass within 0.3 + 0.15 = 0.45 m of each other. This one
    // is 0.4 m off the line and is touched; the next is 1.0 m off and is not.
    Put("Post", vec3(0.4f, 0, 5)).AddComponent<CapsuleCollider>()->SetRadius(0.15f);  // beside the line
    Put("Wide Post", vec3(1.0f, 0, 8)).AddComponent<CapsuleCollider>()->SetRadius(0.15f);  // beyond the sphere's reach
    auto* wall = Put("Wall", vec3(0, 0, 12)).AddComponent<BoxCollider>();
    // The wall is 1 m thick around z = 12, so its near face is at 11.5.
    wall->SetSize(vec3(6, 3, 1));
    auto* zone = Put("Zone", vec3(0, 0, 3)).AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    Put("Start", vec3(0, 0, 0)).AddComponent<SphereCollider>()->SetRadius(0.5f);  // the sweep starts inside it
    GameObject& car = Put("Car", vec3(0, 0, 20), 2);
    car.AddComponent<Rigidbody>()->isKinematic = true;
    GameObject& bumper = w.world().CreateGameObject("Bumper");
    bumper.SetParent(&car, false);
    // The bumper's centre is at z = 19 and the box is 0.5 m deep, so its near face is at 18.75.
    bumper.transform().SetLocalPosition(vec3(0, 0, -1));
    bumper.AddComponent<BoxCollider>()->SetSize(vec3(2, 1, 0.5f));

    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->name());
        return out;
    };
    const auto all = Physics::SphereCastAll(vec3(0), 0.3f, vec3(0, 0, 1), 30);
    // The zone is a trigger and is still listed, because this call leaves the trigger rule at its
    // default.
    EXPECT_EQ(names(all), (std::vector<std::string>{"Zone", "Post", "Wall", "Bumper"}))
        << "not the sphere it starts in, nor the post beside its path";
    ASSERT_EQ(all.size(), 4u);
    // At contact the centres are 0.45 m apart, 0.4 m of it sideways. That leaves sqrt(0.2025 -
    // 0.16), about 0.21 m, along the path, so the sphere has travelled about 4.79 m.
    EXPECT_NEAR(all[1].distance, 5 - std::sqrt(0.45f * 0.45f - 0.4f * 0.4f), 0.02f) << "touching the post's side";
    // The distance is how far the sphere's centre travels, one radius less than the way to the
    // wall. The hit point below lies on the wall itself.
    EXPECT_NEAR(all[2].distance, 11.5f - 0.3f, 0.01f);
    EXPECT_NEAR(all[2].point.z, 11.5f, 0.01f);
    EXPECT_NEAR(all[2].normal.z, -1, 1e-3f);

    // Starting at z = 13, the sphere's back reaches only to 12.7, clear of the wall, which ends at
    // 12.5.
    const auto solid = Physics::SphereCastAll(vec3(0, 0, 13), 0.3f, vec3(0, 0, 1), 30, Physics::kAllLayers,
                                              QueryTriggers::Ignore);
    ASSERT_EQ(names(solid), std::vector<std::string>{"Bumper"}) << "a body's part, found through its compound";
    EXPECT_EQ(solid.front().rigidbody(), car.GetComponent<Rigidbody>());
    EXPECT_NEAR(solid.front().distance, 18.75f - 0.3f - 13, 0.01f);
    // The sphere would have to travel 5.45 m to touch the bumper, so a range of 5 m falls just
    // short.
    EXPECT_TRUE(Physics::SphereCastAll(vec3(0, 0, 13), 0.3f, vec3(0, 0, 1), 5).empty()) << "short of the car";
    EXPECT_TRUE(Physics::SphereCastAll(vec3(0, 0, 13), 0.3f, vec3(0, 0, 1), 30, 1u << 4).empty()) << "other layers";
}

// The broadphase rebuilds its tree of unmoving colliders when a city's worth
// of them arrives: every pillar of a grid is still found by rays and sphere
// queries afterwards, pillars added later and taken away later are found
// and lost, and a falling body still lands on one.
TEST_F(QueryTest, QueriesAndBodiesSeeEveryStaticAfterTheCityArrives) {
    // The cubes are 2 m wide and stand 4 m apart, with their tops at y = 2, so there is a 2 m gap
    // between neighbours.
    auto pillar = [&](int i, int j) {
        GameObject& o = Put("Pillar " + std::to_string(i) + "," + std::to_string(j), vec3(i * 4.0f, 1, j * 4.0f));
        o.AddComponent<BoxCollider>()->SetSize(vec3(2));
        return &o;
    };
    // Asks for one place in two ways, from above with a ray and from the side with a sphere. A
    // collider missing from only one kind of query is reported as a disagreement.
    auto found = [](int i, int j) {
        RaycastHit hit;
        const std::string name = "Pillar " + std::to_string(i) + "," + std::to_string(j);
        const bool down = Physics::Raycast(vec3(i * 4.0f, 10, j * 4.0f), vec3(0, -1, 0), hit) && hit.collider->name() == name;
        // The pillar's side is 1 m from its centre. The sphere reaches from 0.9 to 1.5 m, so it
        // touches this pillar but not the next one, whose side begins at 3 m.
        const auto near = Physics::OverlapSphere(vec3(i * 4.0f + 1.2f, 1, j * 4.0f), 0.3f);
        const bool touched = near.size() == 1 && near.front()->name() == name;
        EXPECT_EQ(down, touched) << name << ": a ray and a sphere query disagree";
        return down && touched;
    };
    // Filled with the twelve pillars (i, 12) first and then the twelve (12, i). The removal
    // further down relies on that order.
    std::vector<GameObject*> late;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) pillar(i, j);
    // The first 144 pillars are stepped on their own, so the later ones join a world that has
    // already taken them in.
    w.Step(10);
    for (int i = 0; i < 12; ++i) late.push_back(pillar(i, 12));
    for (int i = 0; i < 12; ++i) late.push_back(pillar(12, i));
    w.Step(10);
    // The 13 by 13 places are complete except for the corner (12, 12), where no pillar was made
    // and where nothing must be found.
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 13; ++j) EXPECT_EQ(found(i, j), i < 12 || j < 12) << i << "," << j;

    // Every second entry goes. Both halves of the list hold twelve entries, so an even k means an
    // even i in either half, and the pillars with odd i remain.
    for (std::size_t k = 0; k < late.size(); k += 2) w.world().Destroy(late[k]);
    // Starts above Pillar 5,5, which stands at x = 20, z = 20. Its top is at y = 2 and the crate
    // is 1 m high, so the crate comes to rest at 2.5.
    GameObject& crate = Put("Crate", vec3(20, 6, 20));
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    w.Step(120);
    // Only the added row and column are asked for again. The crate now covers Pillar 5,5, so a ray
    // from above would meet it there first.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(found(i, 12), i % 2 == 1) << i << ",12";
        EXPECT_EQ(found(12, i), i % 2 == 1) << "12," << i;
    }
    EXPECT_NEAR(crate.transform().position().y, 2.5f, 0.05f) << "the crate rests on Pillar 5,5";
}

// Static colliders that share parents follow every move made above them or
// to themselves by the next step, each where its own Transform says, also
// when a sibling joins while a parent stands elsewhere for a moment.
TEST_F(QueryTest, StaticsFollowTheirParentsAndTheirOwnMovesByTheNextStep) {
    GameObject& street = Put("Street", vec3(0));
    GameObject& row = w.world().CreateGameObject("Row");
    row.SetParent(&street, false);
    GameObject& other = Put("Other Row", vec3(100, 0, 0));
    // The position is set after parenting, so x is measured in the parent's space.
    auto pillar = [&](const std::string& name, GameObject& parent, float x) {
        GameObject& o = w.world().CreateGameObject(name);
        o.SetParent(&parent, false);
        o.transform().SetLocalPosition(vec3(x, 1, 0));
        o.AddComponent<BoxCollider>()->SetSize(vec3(2));
        return &o;
    };
    std::vector<GameObject*> pillars;
    for (int i = 0; i < 5; ++i) pillars.push_back(pillar("Pillar " + std::to_string(i), row, i * 4.0f));
    // Looks straight down from 10 m above p and gives the name of what it meets, so an abandoned
    // place shows up as "nothing".
    auto at = [](vec3 p) -> std::string {
        RaycastHit hit;
        return Physics::Raycast(p + vec3(0, 10, 0), vec3(0, -1, 0), hit) ? hit.collider->name() : "nothing";
    };
    w.Step(2);
    EXPECT_EQ(at(vec3(8, 0, 0)), "Pillar 2");

    struct Case {
        const char* what;
        std::function<void()> move;
        std::vector<std::pair<vec3, std::string>> expected;
    };
    // The cases build on one another and their order matters: every expected position includes the
    // moves made before it.
    const Case cases[] = {
        {"the street moves", [&] { street.transform().SetLocalPosition(vec3(0, 0, 10)); },
         {{vec3(0, 0, 10), "Pillar 0"}, {vec3(16, 0, 10), "Pillar 4"}, {vec3(0), "nothing"}}},
        {"the row turns a quarter", [&] { row.transform().SetLocalEulerAngles(vec3(0, 90, 0)); },
         {{vec3(0, 0, 10), "Pillar 0"}, {vec3(0, 0, 2), "Pillar 2"}, {vec3(0, 0, -6), "Pillar 4"}, {vec3(8, 0, 10), "nothing"}}},
        {"one pillar moves itself", [&] { pillars[1]->transform().SetLocalPosition(vec3(4, 1, 8)); },
         {{vec3(8, 0, 6), "Pillar 1"}, {vec3(0, 0, 6), "nothing"}}},
        {"one pillar changes rows", [&] { pillars[3]->SetParent(&other, false); },
         {{vec3(112, 0, 0), "Pillar 3"}, {vec3(0, 0, -2), "nothing"}, {vec3(0, 0, 2), "Pillar 2"}}},
        {"a pillar joins while the street stands aside for a moment",
         [&] {
             // The new pillar is added at local x = 20 while the street is at (50, 50), which puts
             // it at z = 50 - 20 = 30. Back at (0, 10) it belongs at z = -10. A position
             // remembered from the moment it joined would leave it at the old place, which the
             // expectations also check.
             street.transform().SetLocalPosition(vec3(50, 0, 50));
             pillar("Late", row, 20);
             EXPECT_EQ(at(vec3(50, 0, 30)), "Late") << "a query places it where the street stands now";
             street.transform().SetLocalPosition(vec3(0, 0, 10));
         },
         {{vec3(0, 0, -10), "Late"}, {vec3(50, 0, 30), "nothing"}, {vec3(0, 0, 2), "Pillar 2"}}},
    };
    // The moves run through std::function and capture street, row, other and pillars by reference,
    // so they act on the live scene when called here, not when the table is built.
    for (const Case& c : cases) {
        c.move();
        w.Step(2);
        for (const auto& [point, name] : c.expected) EXPECT_EQ(at(point), name) << c.what << " at " << point.x << "," << point.z;
    }
}

// A static collider that has stood still leaves the physics step's pass
// over the colliders; whatever code then changes in its shape, its trigger
// flag or its object's layer is in the physics world by the next step.
TEST_F(QueryTest, RestingStaticsTakeUpWhatCodeChangesInThemByTheNextStep) {
    // `make` adds the collider and `change` alters it once it rests. `probe` is relative to the
    // object and chosen so that the ray's result flips with the change. The last two members have
    // defaults, so most cases can leave them out.
    struct Case {
        const char* what;
        std::function<Collider*(GameObject&)> make;
        std::function<void(Collider&)> change;
        vec3 probe;  // a ray straight down onto this point, from above
        std::uint32_t layers = Physics::kAllLayers;
        QueryTriggers triggers = QueryTriggers::Collide;
    };
    // The probes lie outside the old shape and inside the new one; for example, the box reaches
    // 0.5 m before and 2 m after, with the ray at 1.5 m. The trigger case goes the other way, from
    // a hit to a miss, and the layer case becomes a hit once the object is on layer 5.
    const Case cases[] = {
        {"a box grows", [](GameObject& o) { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) { static_cast<BoxCollider&>(c).SetSize(vec3(4)); }, vec3(1.5f, 0, 0)},
        {"a box's centre moves", [](GameObject& o) { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) { static_cast<BoxCollider&>(c).SetCenter(vec3(3, 0, 0)); }, vec3(3, 0, 0)},
        {"a sphere grows", [](GameObject& o) { return o.AddComponent<SphereCollider>(); },
         [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(2.5f); }, vec3(2, 0, 0)},
        {"a capsule lies down along x", [](GameObject& o) { return o.AddComponent<CapsuleCollider>(); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).SetDirection(0); }, vec3(0.8f, 0, 0)},
        {"a mesh gets bigger triangles",
         [](GameObject& o) {
             auto* mesh = o.AddComponent<MeshCollider>();
             mesh->SetVertices({vec3(-1, 0, -1), vec3(1, 0, -1), vec3(0, 0, 1)});
             // With this order the face points up, towards the ray: (1, 0, 2) x (2, 0, 0) = (0, 4,
             // 0).
             mesh->SetIndices({0, 2, 1});
             return mesh;
         },
         [](Collider& c) {
             // Only the vertices are replaced; the indices set earlier still apply. At z = -3 the
             // larger triangle is 4.5 m wide to either side, so it covers the probe at x = 3.
             static_cast<MeshCollider&>(c).SetVertices({vec3(-6, 0, -6), vec3(6, 0, -6), vec3(0, 0, 6)});
         },
         vec3(3, 0, -3)},
        {"a box becomes a trigger, which the query passes through",
         [](GameObject& o) { return o.AddComponent<BoxCollider>(); }, [](Collider& c) { c.SetTrigger(true); },
         vec3(0), Physics::kAllLayers, QueryTriggers::Ignore},
        {"a box's object moves to the query's layer", [](GameObject& o) { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) { c.gameObject().SetLayer(5); }, vec3(0), 1u << 5},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Objects of earlier cases are left in the world, so every case gets a place of its own,
        // 20 m further on.
        x += 20;
        GameObject& o = Put(c.what, vec3(x, 0, 0));
        Collider* collider = c.make(o);
        const auto hits = [&] {
            RaycastHit hit;
            // The collider itself is compared, so a hit on anything else counts as a miss.
            return Physics::Raycast(vec3(x, 10, 0) + c.probe, vec3(0, -1, 0), hit, 20, c.layers, c.triggers) &&
                   hit.collider == collider;
        };
        // The steps let the collider stand still first, since the test is about changes made after
        // that.
        w.Step(5);
        const bool before = hits();
        c.change(*collider);
        w.Step(1);
        // Asking for a difference and not for a hit lets one check serve the cases that gain a hit
        // as well as the one that loses it.
        EXPECT_NE(before, hits()) << c.what;
    }
}

TEST(MeshColliderData, BadMeshDataIsReportedNotBuilt) {
    TestWorld w;
    RegisterPhysicsTypes(w.types);
    auto* mesh = w.world().CreateGameObject("Broken").AddComponent<MeshCollider>();
    // An unknown mesh name is refused at the call itself, whereas the bad index below ends up in
    // the log.
    EXPECT_THROW(mesh->SetMesh("teapot"), FieldError);
    mesh->SetVertices({vec3(0), vec3(1, 0, 0), vec3(0, 0, 1)});
    // The third index points past the three vertices, whose valid indices are 0 to 2.
    mesh->SetIndices({0, 1, 7});
    // Switching the component off and on takes it through being enabled with the bad data already
    // in place.
    mesh->SetEnabled(false);
    mesh->SetEnabled(true);
    RaycastHit hit;
    // The ray goes down inside the triangle spanned by the vertices, as 0.2 + 0.2 is less than 1.
    // A miss therefore means that no shape was built, not that the aim was off.
    EXPECT_FALSE(Physics::Raycast(vec3(0.2f, 1, 0.2f), vec3(0, -1, 0), hit));
    // The message gives the position in the index list first and the offending value in brackets.
    EXPECT_TRUE(w.log.Contains("index 2 (7) is outside the 3 vertices"));
}

}  // namespace
}  // namespace sr::test
