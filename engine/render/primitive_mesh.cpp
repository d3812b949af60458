/*
 * Builds the unit primitives as loose triangles with one normal per face. BuildPrimitiveMesh hands
 * a MeshBuilder to Cube or Revolve, which pass corners in whichever direction is handy because
 * Triangle settles normal and winding; the flat quad is written out directly. Round shapes are a
 * bottom-to-top outline spun in ten steps. WeldMesh turns such a list into shared corners plus
 * indices, relying on equal corners having exactly equal floats.
 */
#include "engine/render/primitive_mesh.h"

#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

class MeshBuilder {
public:
    explicit MeshBuilder(std::vector<MeshVertex>& out) : out_(out) {}

    // Every shape here is convex around the origin, so a face points outwards when its
    // normal points away from the centre; that fixes the winding as well.
    void Triangle(Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-7f) return;  // collapsed at a pole
        n /= len;
        if (glm::dot(n, a + b + c) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        out_.push_back({a, n});
        out_.push_back({b, n});
        out_.push_back({c, n});
    }
    // Corners go round the rim in order, either way. Where two of them meet at a pole, one half
    // collapses and Triangle drops it.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    std::vector<MeshVertex>& out_;
};

struct ProfilePoint {
    float radius;
    float y;
};

// Turns a bottom-to-top outline around the y axis; open ends get flat caps.
void Revolve(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    auto at = [&](const ProfilePoint& p, int s) {
        // The modulo sends the closing column back to angle 0 instead of 2 pi, so both sides of
        // the seam have identical corners and WeldMesh can join them.
        const float a = 2.0f * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        return Vector3(p.radius * std::cos(a), p.y, p.radius * std::sin(a));
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            b.Quad(at(profile[i], s), at(profile[i], s + 1), at(profile[i + 1], s + 1), at(profile[i + 1], s));
        }
    }
    for (const ProfilePoint* end : {&profile.front(), &profile.back()}) {
        if (end->radius <= 0.0f) continue;
        const Vector3 centre(0.0f, end->y, 0.0f);
        for (int s = 0; s < segments; ++s) b.Triangle(centre, at(*end, s), at(*end, s + 1));
    }
}

// A half-unit ball's outline from the bottom pole to the top; the capsule splits it at
// the equator and pulls the halves apart.
std::vector<ProfilePoint> BallProfile(int rings, float yScale, float split) {
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= rings; ++i) {
        const float a = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float y = 0.5f * std::sin(a) * yScale;
        // The cosine of a rounded right angle is not quite zero; an exact 0 brings all segments to
        // one point, and Revolve then adds no cap.
        const float r = (i == 0 || i == rings) ? 0.0f : 0.5f * std::cos(a);
        // Only an even ring count has a ring on the equator to double. The capsule (6 rings,
        // yScale 0.5, split 0.25) gets ring 3 at y = -0.25 and 0.25, and its poles at -0.5 and
        // 0.5.
        if (split > 0.0f && i * 2 == rings) {
            p.push_back({r, y - split});
            p.push_back({r, y + split});
        } else {
            p.push_back({r, y + (i * 2 < rings ? -split : split)});
        }
    }
    return p;
}

void Cube(MeshBuilder& b) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-h, h}) {
            Vector3 c[4];
            for (int k = 0; k < 4; ++k) {
                // k visits (-,-), (+,-), (+,+), (-,+): once round the face, as Quad needs.
                const float u = (k == 1 || k == 2) ? h : -h;
                const float v = (k >= 2) ? h : -h;
                Vector3 p;
                p[axis] = side;
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                c[k] = p;
            }
            b.Quad(c[0], c[1], c[2], c[3]);
        }
    }
}

}  // namespace

std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveMesh mesh) {
    std::vector<MeshVertex> out;
    MeshBuilder b(out);
    constexpr int kSegments = 10;
    switch (mesh) {
        case PrimitiveMesh::Cube: Cube(b); break;
        case PrimitiveMesh::Sphere: Revolve(b, BallProfile(6, 1.0f, 0.0f), kSegments); break;
        // A 1 x 2 capsule (hemispheres of radius 0.5 a unit apart) at half height.
        case PrimitiveMesh::Capsule: Revolve(b, BallProfile(6, 0.5f, 0.25f), kSegments); break;
        case PrimitiveMesh::Cylinder: Revolve(b, {{0.5f, -0.5f}, {0.5f, 0.5f}}, kSegments); break;
        case PrimitiveMesh::Cone: Revolve(b, {{0.5f, -0.5f}, {0.0f, 0.5f}}, kSegments); break;
        case PrimitiveMesh::Quad: {
            // This face lies in a plane through the origin, where Triangle's outward test comes to
            // zero and cannot pick a side, so normal and order are set by hand.
            const Vector3 n(0.0f, 1.0f, 0.0f);
            const Vector3 a(-0.5f, 0, -0.5f), c(0.5f, 0, 0.5f), d(0.5f, 0, -0.5f), e(-0.5f, 0, 0.5f);
            // Counter-clockwise seen from above.
            for (Vector3 p : {a, e, c, a, c, d}) out.push_back({p, n});
            break;
        }
    }
    return out;
}

// Keeps triangle order and winding: one index per input vertex. The cube's 36 vertices become 8
// positions. Indices are 16 bits wide, so a mesh may have at most 65536 distinct corners.
IndexedMesh WeldMesh(const std::vector<MeshVertex>& triangles) {
    IndexedMesh out;
    std::map<std::tuple<float, float, float>, std::uint16_t> seen;
    for (const MeshVertex& v : triangles) {
        const auto key = std::make_tuple(v.position.x, v.position.y, v.position.z);
        auto it = seen.find(key);
        if (it == seen.end()) {
            it = seen.emplace(key, static_cast<std::uint16_t>(out.positions.size())).first;
            out.positions.push_back(v.position);
        }
        out.indices.push_back(it->second);
    }
    return out;
}

}  // namespace engine
