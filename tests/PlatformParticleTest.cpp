/*
 * Fills a particle layer, advances it by hand with step and draws it through a fake renderer that
 * records its draws. Time moves only by the amounts passed to step, so positions and lifetimes can
 * be checked exactly. A full layer refuses new particles until a step has removed expired ones.
 */
#include <gtest/gtest.h>

#include "platform/display/ParticleLayer.h"
#include "platform/display/RenderContext.h"
#include "tests/PlatformFakes.h"

namespace pf {
namespace {

Particle puff(double x, double life) {
    Particle p;
    p.position = {x, 10};
    p.life = life;
    return p;
}

TEST(ParticleLayer, KeepsToItsCapacityAndLetsParticlesGoAtTheEndOfTheirLife) {
    ParticleLayer layer("fx/particles", 4);
    // The first two live 0.1 and the rest 1.0; numbers 4 and 5 find the layer full.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(layer.emit(puff(i, i < 2 ? 0.1 : 1.0)), i < 4) << i;
    EXPECT_EQ(layer.count(), 4u);
    EXPECT_FALSE(layer.emit(puff(0, 1)));

    layer.step(0.2);
    // The two short-lived ones went, and made room.
    EXPECT_EQ(layer.count(), 2u);
    EXPECT_TRUE(layer.emit(puff(9, 1)));
    EXPECT_FALSE(layer.emit(puff(9, 0))) << "a particle with no life is not kept";
}

TEST(ParticleLayer, MovesByVelocityGravityAndDrag) {
    ParticleLayer layer("", 8);
    Particle p = puff(0, 10);
    p.velocity = {10, 0};
    p.acceleration = {0, 20};
    layer.emit(p);
    // Copied before drag is set, so the two particles differ in drag alone.
    Particle braked = p;
    braked.drag = 0.5;
    layer.emit(braked);
    layer.step(0.5);
    const Particle& free = layer.particles()[0];
    // Velocity is updated before position: 20 * 0.5 gives 10, then y is 10 + 10 * 0.5 = 15. The
    // opposite order would leave y at 10.
    EXPECT_DOUBLE_EQ(free.position.x, 5);
    EXPECT_DOUBLE_EQ(free.velocity.y, 10);
    EXPECT_DOUBLE_EQ(free.position.y, 15);
    EXPECT_LT(layer.particles()[1].position.x, free.position.x);
}

TEST(ParticleLayer, DrawsEveryParticleOnScreenInOneBatchAndSkipsTheRest) {
    testing::FakeRenderer renderer;
    RenderContext ctx(renderer, "/nonexistent");
    ParticleLayer layer("fx/particles", 64);
    for (int i = 0; i < 10; ++i) layer.emit(puff(20 + i * 30, 1));
    layer.emit(puff(-500, 1));     // far off the left of the output
    Particle faded = puff(50, 1);  // fully transparent from birth
    // Both colours need zero alpha, or the particle could become visible as it ages.
    faded.color.a = 0;
    faded.endColor.a = 0;
    layer.emit(faded);

    layer.render(ctx, Matrix{}, 1);
    ASSERT_EQ(renderer.draws.size(), 1u);
    // A particle is a quad: four vertices and two triangles of three indices.
    EXPECT_EQ(renderer.draws[0].vertices.size(), 10u * 4);
    EXPECT_EQ(renderer.draws[0].indices.size(), 10u * 6);

    renderer.draws.clear();
    layer.clear();
    layer.render(ctx, Matrix{}, 1);
    EXPECT_TRUE(renderer.draws.empty()) << "nothing to draw draws nothing";
}

}  // namespace
}  // namespace pf
