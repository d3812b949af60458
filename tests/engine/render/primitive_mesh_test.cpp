// The generated primitives: closed, facing out, and filling the unit box they promise.
#include "engine/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace engine {
// Printed by name in test listings, found by argument-dependent lookup.
void PrintTo(PrimitiveMesh mesh, std::ostream* os);
}

namespace {

using namespace engine;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a primitive is added. The names become part of the test names, which must be plain identifiers.
std::string MeshName(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube: return "Cube";
        case PrimitiveMesh::Sphere: return "Sphere";
        case PrimitiveMesh::Capsule: return "Capsule";
        case PrimitiveMesh::Cylinder: return "Cylinder";
        case PrimitiveMesh::Cone: return "Cone";
        case PrimitiveMesh::Quad: return "Quad";
    }
    return "Unknown";
}

using Key = std::tuple<long, long, long>;
// Rounds a position to a grid of 0.0001 so that it can be a map key. Two triangles may compute the
// same corner with slightly different rounding: 0.5 and 0.500004 both become 5000 and count as one
// point.
Key Quantise(Vector3 p) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveMesh> {};

// The mesh is a plain triangle list, three vertices each with no sharing, so neighbouring
// triangles can be matched only by the positions of their corners.
TEST_P(PrimitiveMeshTest, IsClosedWithOutwardFaceNormals) {
    const std::vector<MeshVertex> v = BuildPrimitiveMesh(GetParam());
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 3, 0u);
    // Each directed edge of a closed, consistently wound surface appears once, its reverse once.
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const Vector3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        // The first corner's normal stands for the whole face. It must agree with the winding. It
        // must also point away from the origin, measured at the triangle's centre, which works as
        // an outward test because these shapes are convex and centred on the origin.
        const Vector3 n = v[i].normal;
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << "winding disagrees with the normal";
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "face points inwards";
        // Records the edges 0 to 1, 1 to 2 and 2 to 0. The modulo closes the triangle, and the
        // direction is kept because the neighbour should walk the same edge the other way.
        for (int k = 0; k < 3; ++k)
            ++edges[{Quantise(v[i + static_cast<std::size_t>(k)].position),
                     Quantise(v[i + static_cast<std::size_t>((k + 1) % 3)].position)}];
    }
    // A count above one means a doubled triangle or a neighbour wound the wrong way. A missing
    // reverse means a hole in the surface.
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end()) << "open edge";
    }
}

TEST_P(PrimitiveMeshTest, FillsTheUnitBox) {
    // The bounds start inside out, so the first vertex sets both of them.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : BuildPrimitiveMesh(GetParam())) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    // Only x and z get the loose tolerance, and only towards the inside: 0.47 passes but 0.501
    // does not. The height is checked exactly below, since the top and bottom do not depend on the
    // number of segments.
    for (int axis : {0, 2}) {
        EXPECT_NEAR(lo[axis], -0.5f, 0.03f);  // segments cut the round ones slightly short
        EXPECT_NEAR(hi[axis], 0.5f, 0.03f);
        EXPECT_LE(hi[axis], 0.5f + 1e-5f);
        EXPECT_GE(lo[axis], -0.5f - 1e-5f);
    }
    EXPECT_NEAR(lo.y, -0.5f, 1e-5f);
    EXPECT_NEAR(hi.y, 0.5f, 1e-5f);
}

TEST_P(PrimitiveMeshTest, WeldingKeepsEveryTriangle) {
    const std::vector<MeshVertex> v = BuildPrimitiveMesh(GetParam());
    const IndexedMesh m = WeldMesh(v);
    // Welding keeps one index for each input vertex, in the same order, so the triangles can be
    // compared corner by corner. Only the position list gets shorter.
    ASSERT_EQ(m.indices.size(), v.size());
    EXPECT_LT(m.positions.size(), v.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(m.positions[m.indices[i]], v[i].position);
}

// Quad is left out because it is a flat sheet: its outer edges have no reverse and it has no
// height. It has its own test below.
INSTANTIATE_TEST_SUITE_P(Closed, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                           PrimitiveMesh::Cylinder, PrimitiveMesh::Cone),
                         [](const ::testing::TestParamInfo<PrimitiveMesh>& info) { return MeshName(info.param); });

// Two triangles in the plane y = 0. The winding is checked as well as the stored normal, because a
// cross product pointing down would mean the face is seen from below.
TEST(QuadMeshTest, LiesFlatAndFacesUp) {
    const std::vector<MeshVertex> v = BuildPrimitiveMesh(PrimitiveMesh::Quad);
    ASSERT_EQ(v.size(), 6u);
    for (std::size_t i = 0; i < v.size(); i += 3) {
        EXPECT_EQ(v[i].normal, Vector3(0, 1, 0));
        EXPECT_GT(glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position).y, 0.0f);
    }
    for (const MeshVertex& m : v) {
        EXPECT_EQ(m.position.y, 0.0f);
        EXPECT_EQ(std::abs(m.position.x), 0.5f);
        EXPECT_EQ(std::abs(m.position.z), 0.5f);
    }
}

}  // namespace

// Defined down here because it needs MeshName, and qualified so that it matches the declaration in
// the engine namespace at the top.
void engine::PrintTo(PrimitiveMesh mesh, std::ostream* os) { *os << MeshName(mesh); }
