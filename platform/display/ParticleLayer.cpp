/*
 * Keeps a bounded pool of particles and draws them as quads in a single geometry call. emit() adds
 * to the pool, step() ages, moves and removes, and renderSelf() only reads it, so nothing moves
 * unless step() is called. The vertex and index lists are scratch space, rebuilt on each draw and
 * kept between draws to reuse their memory.
 */
#include "platform/display/ParticleLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.h"

namespace pf {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

// t has to lie within 0 to 1 for the result to fit a byte: going from 200 to 100 at 0.25 gives
// 175.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

Color mix(Color a, Color b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

}  // namespace

ParticleLayer::ParticleLayer(std::string atlas, std::size_t capacity)
    : atlas_(std::move(atlas)), capacity_(capacity) {
    mouseEnabled = false;
    particles_.reserve(capacity_);
    vertices_.reserve(capacity_ * 4);
    indices_.reserve(capacity_ * 6);
}

bool ParticleLayer::emit(const Particle& particle) {
    // renderSelf() divides by life, so zero or less is refused here.
    if (particles_.size() >= capacity_ || particle.life <= 0) return false;
    particles_.push_back(particle);
    return true;
}

void ParticleLayer::step(double seconds) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.life) {
            // Order does not matter to the look: the last one takes the gap.
            p = particles_.back();
            particles_.pop_back();
            // i stays put, because the particle moved into this slot has not been stepped yet.
            continue;
        }
        // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops a long step from
        // reversing it.
        const double keep = std::max(0.0, 1 - p.drag * seconds);
        p.velocity.x = (p.velocity.x + p.acceleration.x * seconds) * keep;
        p.velocity.y = (p.velocity.y + p.acceleration.y * seconds) * keep;
        p.position.x += p.velocity.x * seconds;
        p.position.y += p.velocity.y * seconds;
        p.rotation += p.spin * seconds;
        ++i;
    }
}

void ParticleLayer::renderSelf(RenderContext& ctx, const Matrix& m, double alpha) {
    if (particles_.empty()) return;
    Texture* atlas = atlas_.empty() ? nullptr : ctx.image(atlas_);
    const double outW = ctx.renderer().outputWidth(), outH = ctx.renderer().outputHeight();
    const double fade = std::clamp(alpha, 0.0, 1.0);
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const double t = std::clamp(p.age / p.life, 0.0, 1.0);
        const double half = std::min(p.size + (p.endSize - p.size) * t, kMaxHalfSize);
        if (half <= 0) continue;
        Color c = mix(p.color, p.endColor, t);
        c.a = static_cast<std::uint8_t>(std::lround(c.a * fade));
        if (c.a == 0) continue;
        // Along: the particle's long axis, its velocity when stretched.
        double ax = std::cos(p.rotation * kDegrees), ay = std::sin(p.rotation * kDegrees);
        const double speed = std::hypot(p.velocity.x, p.velocity.y);
        if (p.stretch > 1 && speed > 1e-6) {
            ax = p.velocity.x / speed;
            ay = p.velocity.y / speed;
        }
        // Stretch lengthens only the long axis; the cap holds half * len to kMaxHalfSize squared,
        // so a stretched quad covers no more area than the largest square one.
        const double len = std::min(half * std::max(1.0, p.stretch), kMaxHalfSize * kMaxHalfSize / half);
        // The corners run round the quad: with axis (1, 0), len 6 and half 2 they are (-6, -2),
        // (6, -2), (6, 2), (-6, 2) from the centre.
        const Point corners[4] = {
            {p.position.x - ax * len + ay * half, p.position.y - ay * len - ax * half},
            {p.position.x + ax * len + ay * half, p.position.y + ay * len - ax * half},
            {p.position.x + ax * len - ay * half, p.position.y + ay * len + ax * half},
            {p.position.x - ax * len - ay * half, p.position.y - ay * len + ax * half},
        };
        Point s[4];
        for (int k = 0; k < 4; ++k) s[k] = m.apply(corners[k]);
        double left = s[0].x, right = s[0].x, top = s[0].y, bottom = s[0].y;
        for (int k = 1; k < 4; ++k) {
            left = std::min(left, s[k].x);
            right = std::max(right, s[k].x);
            top = std::min(top, s[k].y);
            bottom = std::max(bottom, s[k].y);
        }
        if (right < 0 || left > outW || bottom < 0 || top > outH) continue;
        // A little inside each half, so neither look bleeds into the other.
        const float u0 = p.look == ParticleLook::Puff ? 0.02f : 0.52f;
        const float u1 = u0 + 0.46f;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({float(s[0].x), float(s[0].y), c, u0, 0.04f});
        vertices_.push_back({float(s[1].x), float(s[1].y), c, u1, 0.04f});
        vertices_.push_back({float(s[2].x), float(s[2].y), c, u1, 0.96f});
        vertices_.push_back({float(s[3].x), float(s[3].y), c, u0, 0.96f});
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad drawn, with
        // base 4, gets 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (!indices_.empty()) ctx.renderer().drawGeometry(atlas, vertices_, indices_);
}

}  // namespace pf
