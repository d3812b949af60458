/*
 * Flattens what a World shows into per-instance lists. Collect empties the lists, sends the
 * registered meshes through Add, then copies the visible particles; a World lacking either
 * registry leaves that part empty.
 */
#include "engine/render/scene_batch.h"

#include "engine/core/world.h"
#include "engine/particles/particle_registry.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace engine {

void SceneBatch::Clear() {
    for (auto& v : opaque) v.clear();
    for (auto& v : transparent) v.clear();
    particles.clear();
}

void SceneBatch::Add(const MeshRenderer& r) {
    if (r.color.a <= 0.0f) return;
    const auto kind = static_cast<std::size_t>(r.mesh);
    // A value past the last primitive would index outside the arrays, so it is dropped.
    if (kind >= opaque.size()) return;
    // Alpha alone picks the list: 0.5 goes to transparent, 1 or more to opaque.
    auto& list = r.color.a < 1.0f ? transparent[kind] : opaque[kind];
    const float pattern = r.pattern == MeshPattern::Checker ? 1.0f : r.pattern == MeshPattern::Grid ? 2.0f : 0.0f;
    list.push_back({r.transform()->localToWorldMatrix(), r.color, r.patternColor,
                    Vector4(pattern, r.patternScale, r.emissive ? 1.0f : 0.0f, 0.0f)});
}

void SceneBatch::Collect(World& world) {
    Clear();
    if (RenderRegistry* reg = world.FindSystem<RenderRegistry>()) {
        for (const MeshRenderer* m : reg->meshes) Add(*m);
    }
    if (ParticleRegistry* reg = world.FindSystem<ParticleRegistry>()) {
        for (const ParticleSystem* ps : reg->systems()) {
            for (const Particle& p : ps->particles()) {
                // Invisible particles are left out here, so the list can be shorter than the
                // systems' own.
                if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
                particles.push_back({ps->WorldPosition(p), p.size, p.color});
            }
        }
    }
}

int SceneBatch::meshInstanceCount() const {
    std::size_t n = 0;
    for (const auto& v : opaque) n += v.size();
    for (const auto& v : transparent) n += v.size();
    return static_cast<int>(n);
}

}  // namespace engine
