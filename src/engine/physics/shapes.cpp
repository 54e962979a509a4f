/*
 * Finds contacts, overlaps and ray hits between two kinds of shape: round ones, a core segment
 * with a radius, and oriented boxes. The public functions pick a helper by shape kind, and the
 * pair tests that involve a round shape reduce to a closest-point search on its core segment, with
 * the radius subtracted or compared afterwards. Box work happens in the box's own frame, where it
 * is axis-aligned around the origin, and results are rotated back to world space. Contact normals
 * point from the second shape towards the first, and a negative separation is a penetration depth.
 * Nothing is kept between calls.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Mostly compared with squared lengths, where it stands for a length of 1e-6.
constexpr float kTiny = 1e-12f;

// The transpose undoes the rotation only because the axes are orthonormal, so a box must be built
// from a unit quaternion.
Vector3 ToLocal(const WorldShape& box, const Vector3& p) { return glm::transpose(box.axes) * (p - box.center); }

// Zero for a point inside the box or on its surface, because clamping then leaves the point where
// it is.
float SqDistPointBox(const Vector3& p, const Vector3& h) {
    Vector3 q = glm::clamp(p, -h, h);
    return SqrMagnitude(p - q);
}

// A direction to separate two round shapes whose core segments cross.
Vector3 FallbackNormal(const WorldShape& a, const WorldShape& b) {
    Vector3 d = (a.a + a.b) * 0.5f - (b.a + b.b) * 0.5f;
    Vector3 n = Normalized(d);
    // Coinciding midpoints give no usable direction, so the comparison fails and up is taken.
    return SqrMagnitude(n) > 0 ? n : vec3::up;
}

ShapeContact RoundRound(const WorldShape& a, const WorldShape& b) {
    float s, t;
    ClosestSegmentSegment(a.a, a.b, b.a, b.b, s, t);
    Vector3 pa = a.a + (a.b - a.a) * s;
    Vector3 pb = b.a + (b.b - b.a) * t;
    Vector3 diff = pa - pb;
    float dist = Magnitude(diff);
    ShapeContact c;
    c.normal = dist > 1e-6f ? diff / dist : FallbackNormal(a, b);
    c.separation = dist - a.radius - b.radius;
    c.point = pb + c.normal * b.radius;
    c.face = c.normal;
    return c;
}

// Two cases: a core segment outside the box is pushed along the line from its closest box point,
// while one that reaches inside has no such line and leaves through a face instead. At an edge or
// corner the normal is slanted, so face separately holds a true box face, the most upward of the
// candidates.
ShapeContact RoundBox(const WorldShape& a, const WorldShape& box) {
    Vector3 la = ToLocal(box, a.a);
    Vector3 lb = ToLocal(box, a.b);
    Vector3 d = lb - la;
    float t = 0;
    float dist2 = ClosestSegmentBoxLocal(la, d, box.half, t);
    ShapeContact c;
    if (dist2 > kTiny) {
        Vector3 p = la + d * t;
        Vector3 q = glm::clamp(p, -box.half, box.half);
        float dist = std::sqrt(dist2);
        c.normal = box.axes * ((p - q) / dist);
        c.separation = dist - a.radius;
        c.point = box.center + box.axes * q;
        // The faces at q are those of the axes on which p lies outside the box.
        c.face = c.normal;
        // Below any y a unit normal can have, so the first axis that qualifies is taken.
        float bestUp = -2;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(p[i]) <= box.half[i]) continue;
            Vector3 n = box.axes[i] * (p[i] > 0 ? 1.0f : -1.0f);
            if (n.y > bestUp) bestUp = n.y, c.face = n;
        }
        return c;
    }
    // The core segment reaches into the box: push out through the face that needs the least.
    float best = -std::numeric_limits<float>::infinity();
    int axis = 1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        float lo = std::min(la[i], lb[i]);
        float hi = std::max(la[i], lb[i]);
        // Signed gap to the positive face, measured from the shape's lowest extent on this axis;
        // both gaps are negative here, and the largest is the shortest way out. With half 1,
        // radius 0.5 and a centre at 0.8, outPos is -0.7 and outNeg is -2.3, so the push is 0.7
        // towards positive.
        float outPos = lo - a.radius - box.half[i];
        float outNeg = -box.half[i] - (hi + a.radius);
        if (outPos > best) best = outPos, axis = i, sign = 1;
        if (outNeg > best) best = outNeg, axis = i, sign = -1;
    }
    // The end of the core farthest from the chosen face: the lower end when leaving through the
    // positive face, the higher one otherwise.
    Vector3 deepest = (sign > 0) == (la[axis] < lb[axis]) ? la : lb;
    Vector3 q = glm::clamp(deepest, -box.half, box.half);
    // Moves the point onto the chosen face, since the clamped end may lie inside the box.
    q[axis] = sign * box.half[axis];
    Vector3 n(0);
    n[axis] = sign;
    c.normal = box.axes * n;
    c.face = c.normal;
    c.separation = best;
    c.point = box.center + box.axes * q;
    return c;
}

bool BoxBox(const WorldShape& A, const WorldShape& B) {
    // Separating axes: three faces of each box and the nine edge crossings.
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(A.axes[i], B.axes[j]);
            // Nearly parallel edges have a cross product close to zero, where rounding alone could
            // report a gap. The small addition tips such cases towards overlap.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vector3 tw = B.center - A.center;
    float t[3] = {Dot(tw, A.axes[0]), Dot(tw, A.axes[1]), Dot(tw, A.axes[2])};
    const Vector3& a = A.half;
    const Vector3& b = B.half;
    for (int i = 0; i < 3; ++i) {
        float ra = a[i];
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        // The strict comparison makes boxes that just touch count as overlapping.
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        float rb = b[j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of A's edge i and B's edge j, so it is perpendicular
            // to both and only the other two extents of each box contribute.
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Expects d to be of unit length, as the quadratic drops its leading coefficient. From 5 units
// before the centre of a unit sphere, b = -5, cc = 24 and disc = 1, so t = 4.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t, Vector3& n) {
    Vector3 m = o - c;
    float b = Dot(m, d);
    float cc = Dot(m, m) - r * r;
    if (cc <= 0 || b > 0) return false;  // inside, or pointing away
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    n = Normalized(o + d * t - c);
    return true;
}

bool RayRound(const WorldShape& s, const Vector3& o, const Vector3& d, float& t, Vector3& n) {
    Vector3 axis = s.b - s.a;
    float len = Magnitude(axis);
    if (len < 1e-6f) return RaySphere(o, d, s.a, s.radius, t, n);
    Vector3 u = axis / len;
    {
        float sp, tp;
        ClosestSegmentSegment(o, o, s.a, s.b, sp, tp);
        // Tested against the whole capsule first: a ray starting in the middle of the cylinder is
        // outside both cap spheres and could otherwise hit one from within.
        if (Distance(o, s.a + axis * tp) <= s.radius) return false;  // starts inside
    }
    bool hit = false;
    float best = std::numeric_limits<float>::infinity();
    // The side of the cylinder.
    Vector3 m = o - s.a;
    // Removing the part along the axis turns the cylinder into a circle in a plane. A ray parallel
    // to the axis leaves nothing, and then only the caps can be hit.
    Vector3 dp = d - u * Dot(d, u);
    Vector3 mp = m - u * Dot(m, u);
    float A = Dot(dp, dp);
    if (A > kTiny) {
        float B = Dot(mp, dp);
        float C = Dot(mp, mp) - s.radius * s.radius;
        float disc = B * B - A * C;
        if (disc >= 0) {
            float tc = (-B - std::sqrt(disc)) / A;
            float along = Dot(m + d * tc, u);
            if (tc >= 0 && along >= 0 && along <= len) {
                best = tc;
                n = (mp + dp * tc) / s.radius;
                hit = true;
            }
        }
    }
    // The two caps.
    for (const Vector3& c : {s.a, s.b}) {
        float tc;
        Vector3 nc;
        // Whole spheres are tested, but a part buried in the cylinder cannot win, because the ray
        // crosses the outer surface earlier.
        if (RaySphere(o, d, c, s.radius, tc, nc) && tc < best) {
            best = tc;
            n = nc;
            hit = true;
        }
    }
    t = best;
    return hit;
}

// Clips the ray against the three pairs of faces; the last face entered before any is left gives
// the distance and the normal. From x = -5 along +x with half 1, t1 = 4 and t2 = 6, and the normal
// is -x.
bool RayBox(const WorldShape& box, const Vector3& o, const Vector3& d, float& t, Vector3& n) {
    Vector3 lo = ToLocal(box, o);
    Vector3 ld = glm::transpose(box.axes) * d;
    if (SqDistPointBox(lo, box.half) <= 0) return false;  // starts inside
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it must already lie between them;
        // this also avoids dividing by zero.
        if (std::fabs(ld[i]) < 1e-9f) {
            if (lo[i] < -box.half[i] || lo[i] > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float t1 = (-box.half[i] - lo[i]) * inv;
        float t2 = (box.half[i] - lo[i]) * inv;
        float s = -1;
        if (t1 > t2) std::swap(t1, t2), s = 1;
        if (t1 > tmin) tmin = t1, axis = i, sign = s;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;
    Vector3 ln(0);
    ln[axis] = sign;
    n = box.axes * ln;
    t = tmin;
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& c, float r) { return Capsule(c, c, r); }

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float r) {
    WorldShape s;
    s.kind = ShapeKind::Round;
    s.a = a;
    s.b = b;
    s.radius = r;
    return s;
}

WorldShape WorldShape::Box(const Vector3& c, const Quaternion& rotation, const Vector3& half) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.axes = glm::mat3_cast(rotation);
    s.half = half;
    return s;
}

Aabb WorldShape::Bounds() const {
    if (kind == ShapeKind::Round) {
        Vector3 r(radius);
        return {glm::min(a, b) - r, glm::max(a, b) + r};
    }
    // Each turned axis adds its absolute share to every world direction. A cube of half 1 turned
    // 45 degrees about y reaches about 1.414 in x and z, and 1 in y.
    Vector3 e = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return {center - e, center + e};
}

WorldShape WorldShape::Translated(const Vector3& d) const {
    WorldShape s = *this;
    s.a += d;
    s.b += d;
    s.center += d;
    return s;
}

// Shape a is read as round whatever its kind, so the caller must pass the round shape first.
ShapeContact Contact(const WorldShape& a, const WorldShape& b) {
    return b.kind == ShapeKind::Round ? RoundRound(a, b) : RoundBox(a, b);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b);
    const WorldShape& round = a.kind == ShapeKind::Round ? a : b;
    const WorldShape& other = a.kind == ShapeKind::Round ? b : a;
    if (other.kind == ShapeKind::Round) return RoundRound(round, other).separation <= 0;
    float t;
    Vector3 la = ToLocal(other, round.a);
    float dist2 = ClosestSegmentBoxLocal(la, ToLocal(other, round.b) - la, other.half, t);
    return dist2 <= round.radius * round.radius;
}

// Direction must be of unit length. A ray that starts inside the shape reports no hit, and
// distance and normal are written only on success.
bool Raycast(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
             Vector3& normal) {
    float t;
    Vector3 n;
    bool hit = s.kind == ShapeKind::Round ? RayRound(s, origin, direction, t, n) : RayBox(s, origin, direction, t, n);
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

// Outputs are fractions from 0 to 1 along each segment. Segments of almost no length are handled
// first, since the general formulas divide by both squared lengths.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, float& s,
                           float& t) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
        return;
    }
    if (a <= kTiny) {
        s = 0;
        t = Clamp(f / e, 0.0f, 1.0f);
        return;
    }
    float c = Dot(d1, r);
    if (e <= kTiny) {
        t = 0;
        s = Clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    float b = Dot(d1, d2);
    float denom = a * e - b * b;
    // Parallel segments have no single closest pair, so s starts at 0 and t is worked out from it.
    s = denom > kTiny ? Clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        // Clamping t moves the target point, so s has to be solved again for that end.
        s = Clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = Clamp((b - c) / a, 0.0f, 1.0f);
    }
}

// Returns the squared distance and the fraction along d where it occurs. With half 1, a = (-3, 2,
// 0) and d = (6, 0, 0), the first piece ends at 1/3; there num = -12 and den = 36, giving t = 1/3
// and a squared distance of 1.
float ClosestSegmentBoxLocal(const Vector3& a, const Vector3& d, const Vector3& half, float& tOut) {
    // Between consecutive crossings of the slab planes each axis is either inside its slab or
    // outside on a known side, so the squared distance is one quadratic there: minimise each piece.
    float ts[8];
    int n = 0;
    ts[n++] = 0;
    ts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) continue;
        for (float side : {-half[i], half[i]}) {
            float t = (side - a[i]) / d[i];
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    std::sort(ts, ts + n);
    float best = std::numeric_limits<float>::infinity();
    tOut = 0;
    for (int k = 0; k + 1 < n; ++k) {
        float lo = ts[k], hi = ts[k + 1];
        // No slab plane is crossed within a piece, so its midpoint tells which side each axis is
        // on throughout.
        float mid = 0.5f * (lo + hi);
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            float x = a[i] + mid * d[i];
            float s;
            if (x > half[i]) {
                s = half[i];
            } else if (x < -half[i]) {
                s = -half[i];
            } else {
                continue;
            }
            num += d[i] * (a[i] - s);
            den += d[i] * d[i];
        }
        // A zero den means the distance does not change along this piece, so any point in it will
        // do.
        float t = den > kTiny ? Clamp(-num / den, lo, hi) : mid;
        float f = SqDistPointBox(a + d * t, half);
        if (f < best) {
            best = f;
            tOut = t;
        }
    }
    return best;
}

}  // namespace engine
