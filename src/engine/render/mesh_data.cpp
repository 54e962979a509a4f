#include "engine/render/mesh_data.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 12;
// A side of the plane's grid. Under software GL every triangle has a setup cost whatever its size:
// 16 a side made a 1080x1920 frame a good deal dearer.
constexpr int kPlaneCells = 8;

// 0..1 from an integer, the same on every machine.
float Hash01(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

// Smooth value noise over a lattice of `Hash01` values, 0..1.
float ValueNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto corner = [&](float dx, float dy) {
        const auto ix = static_cast<uint32_t>(static_cast<int32_t>(fx + dx) + 1000);
        const auto iy = static_cast<uint32_t>(static_cast<int32_t>(fy + dy) + 1000);
        return Hash01(ix * 73856093u ^ iy * 19349663u);
    };
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

class Builder {
public:
    // Each triangle's shade varies by up to `jitter` either way around `base`.
    explicit Builder(float jitter) : jitter_(jitter) {}
    // Every primitive is convex around the origin, so a face's outward side is the side away from
    // the origin; `outward` overrides that for shapes that do not enclose it (the plane).
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3* outward = nullptr) {
        Vector3 n = Cross(b - a, c - a);
        if (SqrMagnitude(n) < 1e-12f) return;  // a pole's collapsed quad half
        Vector3 away = outward ? *outward : (a + b + c) / 3.0f;
        if (Dot(n, away) < 0) {
            std::swap(b, c);
            n = -n;
        }
        n = Normalized(n);
        const float shade = base + jitter_ * (2 * Hash01(static_cast<uint32_t>(mesh.vertices.size())) - 1);
        mesh.vertices.push_back({a, n, shade});
        mesh.vertices.push_back({b, n, shade});
        mesh.vertices.push_back({c, n, shade});
    }
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    MeshData mesh;
    float base = 1;

private:
    float jitter_;
};

// A ring of points of radius r at height y; ring[kSegments] repeats ring[0].
std::array<Vector3, kSegments + 1> Ring(float r, float y) {
    std::array<Vector3, kSegments + 1> ring;
    for (int i = 0; i <= kSegments; ++i) {
        // The modulo makes the last point exactly equal to the first, where the cosine and sine of
        // a full turn could differ slightly and leave a crack. With 12 segments the step is 30
        // degrees.
        float a = 2 * kPi * static_cast<float>(i % kSegments) / kSegments;
        ring[i] = {r * std::cos(a), y, r * std::sin(a)};
    }
    return ring;
}

void Band(Builder& b, const std::array<Vector3, kSegments + 1>& lo,
          const std::array<Vector3, kSegments + 1>& hi) {
    // At a pole one ring shrinks to a point, so one triangle of each quad is dropped and the other
    // forms the fan.
    for (int i = 0; i < kSegments; ++i) b.Quad(lo[i], lo[i + 1], hi[i + 1], hi[i]);
}

void Cap(Builder& b, const std::array<Vector3, kSegments + 1>& ring, Vector3 centre) {
    for (int i = 0; i < kSegments; ++i) b.Triangle(centre, ring[i], ring[i + 1]);
}

// Rings of a sphere of radius r from latitude lat0 to lat1 (radians, -pi/2 south), centred at y0.
void SphereZone(Builder& b, float r, float y0, float lat0, float lat1, int rings) {
    for (int k = 0; k < rings; ++k) {
        // Eight rings from -90 to 90 degrees give steps of 22.5, so the first band runs from -90
        // to -67.5.
        float a0 = lat0 + (lat1 - lat0) * static_cast<float>(k) / rings;
        float a1 = lat0 + (lat1 - lat0) * static_cast<float>(k + 1) / rings;
        Band(b, Ring(r * std::cos(a0), y0 + r * std::sin(a0)), Ring(r * std::cos(a1), y0 + r * std::sin(a1)));
    }
}

MeshData Box() {
    Builder b(0.05f);
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-h, h}) {
            // Four corners of the face at coordinate `s` on `axis`.
            Vector3 c[4];
            const float u[4] = {-h, h, h, -h}, v[4] = {-h, -h, h, h};
            for (int i = 0; i < 4; ++i) {
                Vector3 p;
                p[axis] = s;
                p[(axis + 1) % 3] = u[i];
                p[(axis + 2) % 3] = v[i];
                c[i] = p;
            }
            b.Quad(c[0], c[1], c[2], c[3]);
        }
    return std::move(b.mesh);
}

MeshData Sphere() {
    Builder b(0.03f);
    SphereZone(b, 0.5f, 0, -kPi / 2, kPi / 2, 8);
    return std::move(b.mesh);
}

MeshData Capsule() {
    Builder b(0.03f);
    SphereZone(b, 0.5f, -0.5f, -kPi / 2, 0, 4);
    Band(b, Ring(0.5f, -0.5f), Ring(0.5f, 0.5f));
    SphereZone(b, 0.5f, 0.5f, 0, kPi / 2, 4);
    return std::move(b.mesh);
}

MeshData Cylinder() {
    Builder b(0.03f);
    auto lo = Ring(0.5f, -1), hi = Ring(0.5f, 1);
    Band(b, lo, hi);
    Cap(b, lo, {0, -1, 0});
    Cap(b, hi, {0, 1, 0});
    return std::move(b.mesh);
}

MeshData Cone() {
    Builder b(0.03f);
    auto base = Ring(0.5f, -0.5f);
    Cap(b, base, {0, 0.5f, 0});
    Cap(b, base, {0, -0.5f, 0});
    return std::move(b.mesh);
}

// A grid of cells whose triangles take their shade from patches of noise: a ground reads as
// worn earth and grass, not one flat colour, however it is scaled.
MeshData Plane() {
    Builder b(0.02f);
    const Vector3 up = vec3::up;
    const float step = 1.0f / kPlaneCells;
    for (int i = 0; i < kPlaneCells; ++i)
        for (int j = 0; j < kPlaneCells; ++j) {
            const float x0 = -0.5f + step * static_cast<float>(i), z0 = -0.5f + step * static_cast<float>(j);
            const Vector3 a{x0, 0, z0}, c1{x0 + step, 0, z0}, c2{x0 + step, 0, z0 + step}, d{x0, 0, z0 + step};
            const float patch = ValueNoise(static_cast<float>(i) * 0.6f, static_cast<float>(j) * 0.6f);
            b.base = 0.86f + 0.28f * patch;
            b.Triangle(a, c1, c2, &up);
            b.Triangle(a, c2, d, &up);
        }
    return std::move(b.mesh);
}

}  // namespace

const MeshData& PrimitiveMesh(MeshKind kind) {
    // The kind's value is the index, so this order must match MeshKind. A value out of range gets
    // the box.
    static const std::array<MeshData, kMeshKindCount> meshes = {Box(),      Sphere(), Capsule(),
                                                                Cylinder(), Cone(),   Plane()};
    return meshes[static_cast<size_t>(kind) < meshes.size() ? static_cast<size_t>(kind) : 0];
}

float PrimitiveRadius(MeshKind kind) {
    static const std::array<float, kMeshKindCount> radii = [] {
        std::array<float, kMeshKindCount> r{};
        for (int k = 0; k < kMeshKindCount; ++k)
            for (const MeshVertex& v : PrimitiveMesh(static_cast<MeshKind>(k)).vertices)
                r[static_cast<size_t>(k)] = std::fmax(r[static_cast<size_t>(k)], Magnitude(v.position));
        return r;
    }();
    return radii[static_cast<size_t>(kind) < radii.size() ? static_cast<size_t>(kind) : 0];
}

}  // namespace engine
