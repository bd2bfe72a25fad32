#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/DisplayObject.h"

namespace pf {

/// How a particle is drawn: a soft round puff (smoke, dust) or a flat chip (sparks,
/// confetti, streaks). Both come from one atlas picture: the puff in its left half, the
/// chip in its right half.
enum class ParticleLook { Puff, Chip };

/// One particle. Positions and sizes are in the layer's own coordinates, times in seconds.
struct Particle {
    Point position;
    /// Units per second.
    Point velocity;
    /// Units per second per second (gravity down, or smoke rising).
    Point acceleration;
    /// Share of the velocity lost per second (0 keeps it, 3 brakes hard).
    double drag = 0;
    /// Half the width, at birth and at death.
    double size = 4;
    double endSize = 4;
    /// Length over width, drawn along the velocity when above 1 (sparks, streaks).
    double stretch = 1;
    /// Degrees, and degrees per second; unused when stretched.
    double rotation = 0;
    double spin = 0;
    Color color = {255, 255, 255, 255};
    Color endColor = {255, 255, 255, 0};
    ParticleLook look = ParticleLook::Puff;
    double life = 1;
    double age = 0;
};

/// A small pool of short-lived particles drawn in one batch with one picture. The cost of
/// every effect together is bounded: at most `capacity` particles, each drawn no larger
/// than a square of 2 * kMaxHalfSize a side (a stretched one no larger in area). Nothing
/// outside it moves: the owner calls step() (and stops calling it to freeze the particles).
class ParticleLayer : public DisplayObject {
public:
    /// Design units: a particle's half width, and the square root of its half area.
    static constexpr double kMaxHalfSize = 7;

    /// `atlas` is the art name of the picture (without one the particles are plain quads).
    explicit ParticleLayer(std::string atlas, std::size_t capacity = 256);

    /// Adds a particle; false when the pool is full and it was dropped.
    bool emit(const Particle& particle);
    /// Ages and moves every particle by `seconds`; those past their life go.
    void step(double seconds);
    void clear() { particles_.clear(); }

    std::size_t count() const { return particles_.size(); }
    std::size_t capacity() const { return capacity_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void collectArt(std::vector<std::string>& out, bool all) const override {
        if ((visible || all) && !atlas_.empty()) out.push_back(atlas_);
    }

protected:
    void renderSelf(RenderContext& ctx, const Matrix& m, double alpha) override;

private:
    std::string atlas_;
    std::size_t capacity_;
    std::vector<Particle> particles_;
    // Kept between frames so a frame allocates nothing.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace pf
