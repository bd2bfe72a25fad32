#pragma once

#include <box2d/box2d.h>

namespace tractor {

/// What the level builder prepares for one crate piece or extra block: a dynamic body
/// definition carrying the piece's sprite, a box fixture, and the piece's offset (metres).
/// The fixture definition points at this object's own shape, copies included.
struct CrateFixture {
    b2BodyDef bodyDef;
    b2FixtureDef fixtureDef;
    b2PolygonShape shape;
    double x = 0;
    double y = 0;

    CrateFixture() { fixtureDef.shape = &shape; }
    CrateFixture(const CrateFixture& o)
        : bodyDef(o.bodyDef), fixtureDef(o.fixtureDef), shape(o.shape), x(o.x), y(o.y) {
        fixtureDef.shape = &shape;
    }
    CrateFixture& operator=(const CrateFixture& o) {
        bodyDef = o.bodyDef;
        fixtureDef = o.fixtureDef;
        shape = o.shape;
        x = o.x;
        y = o.y;
        fixtureDef.shape = &shape;
        return *this;
    }
};

}  // namespace tractor
