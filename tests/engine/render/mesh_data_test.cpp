#include "engine/render/mesh_data.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Shape {
    MeshKind kind;
    const char* name;
    Vector3 min, max;
    bool closed;
};

const Shape kShapes[] = {
    {MeshKind::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {MeshKind::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {MeshKind::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Plane, "plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
};

TEST(PrimitiveMesh, EachShapeHasItsDocumentedExtent) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const MeshData& m = PrimitiveMesh(s.kind);
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.vertices.size() % 3, 0u);
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_TRUE(Approximately(lo, s.min, 1e-4f)) << lo.x << "," << lo.y << "," << lo.z;
        EXPECT_TRUE(Approximately(hi, s.max, 1e-4f)) << hi.x << "," << hi.y << "," << hi.z;
    }
}

TEST(PrimitiveMesh, FacesAreFlatWoundOutwardAndClosed) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const MeshData& m = PrimitiveMesh(s.kind);
        Vector3 areaSum{0, 0, 0};
        for (size_t i = 0; i < m.vertices.size(); i += 3) {
            const MeshVertex &a = m.vertices[i], &b = m.vertices[i + 1], &c = m.vertices[i + 2];
            // Flat: one unit normal for the whole face.
            ASSERT_EQ(a.normal, b.normal);
            ASSERT_EQ(a.normal, c.normal);
            ASSERT_NEAR(Magnitude(a.normal), 1, 1e-5);
            // The winding the renderer culls by agrees with the normal, and both face away from
            // the inside (every shape is convex around the origin; the plane faces up).
            Vector3 cross = Cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(Dot(cross, a.normal), 0) << "triangle " << i / 3;
            Vector3 centre = (a.position + b.position + c.position) / 3.0f;
            ASSERT_GT(s.closed ? Dot(centre, a.normal) : a.normal.y, 0) << "triangle " << i / 3;
            areaSum += cross;
        }
        // A closed surface's area vectors cancel: no face is missing.
        if (s.closed) {
            EXPECT_LT(Magnitude(areaSum), 1e-3f);
        }
    }
}

}  // namespace
