/*
 * Builds the Box2D bodies and the sprites of a level from its records. constructLevel sends
 * polygons to draw_polygon and rectangles to draw_box, which hands crates on to create_brake_box.
 * Crate pieces are made by create_poly and attach_fixture, and both get their shape, sprite and
 * user data from create_fixture. Physics works in metres while sprites and crate measures are in
 * level pixels, so values cross over by world_scale. Bodies hold plain pointers to user data made
 * by bodies_, which therefore has to outlive their use.
 */
#include "code/courses/LevelBuilder.h"

#include <box2d/box2d.h>

#include <cstdint>

#include "code/art/LevelArtHazards.h"
#include "code/art/LevelLook.h"
#include "code/courses/LevelStore.h"
#include "code/race/BodyUserData.h"
#include "platform/display/Clip.h"

namespace tractor {

namespace {

// These names get a visible sprite in draw_box; other tagged records get an empty clip that only
// carries the name.
bool isPickup(const std::string& name) {
    return name == "Key" || name == "Boost" || name == "Slow" || name == "Mina";
}

}  // namespace

// Call this outside a world step, because Box2D creates no bodies while the world is locked.
void LevelBuilder::constructLevel(b2World& world, std::uint32_t level) {
    // Kept for draw_box, which picks the look of loose boards by it.
    level_ = level;
    const auto& records = LevelStore::getLevel(level);
    for (const LevelRecord& r : records) {
        if (r.type == "polygon") {
            draw_polygon(world, r);
            continue;
        }
        if (r.type != "rectangle") continue;
        // The quarter turn means that a record with rotation 0 stands its width upright, and one
        // with rotation -pi/2 lies flat at angle 0.
        draw_box(world, r.x, r.y, r.width, r.height, r.rotation + pf::kPi / 2, r.name,
                 r.sensor.value_or(false));
    }
}

b2Body* LevelBuilder::draw_box(b2World& world, double x, double y, double width, double height, double angle,
                               const std::string& name, bool sensor) {
    // With x = 10 the left edge is 10 * 30 - 15 = 285 px, so the crate spans 285 to 315 px around
    // 300. Callers must expect the null result, as a crate is several bodies.
    if (name == "Box") {
        // A 1 m crate centred on the record, whatever its size and turn.
        create_brake_box(world, 15, 15, x * world_scale - 15, y * world_scale - 15);
        return nullptr;
    }

    b2BodyDef def;
    def.type = name == "d" ? b2_dynamicBody : b2_staticBody;
    BodyUserData* data = nullptr;
    // Names of one or two characters, "d" among them, get no user data.
    if (name.size() > 2) {
        std::shared_ptr<pf::DisplayObject> tagged;
        if (isPickup(name)) {
            tagged = library_.create(name);
            // A symbol the library lacks still needs an object to carry the name and position, so
            // the body stays tagged though nothing is drawn.
            if (!tagged) tagged = std::make_shared<pf::Clip>();
            tagged->x = x * world_scale;
            tagged->y = y * world_scale;
            // Sprites turn in degrees. Taking off 90 undoes the quarter turn added by
            // constructLevel, so a pickup with rotation 0 is drawn upright.
            tagged->rotation = angle * 180 / pf::kPi - 90;
            levelContainer_.addChild(tagged);
        } else {
            tagged = std::make_shared<pf::Clip>();
        }
        tagged->name = name;
        data = bodies_.make(tagged);
    }

    // The body stays at the origin; the record's place and turn live in the shape.
    b2PolygonShape box;
    // SetAsBox takes half sizes, so a record's width and height are half the real extents in
    // metres.
    box.SetAsBox(static_cast<float>(width), static_cast<float>(height),
                 b2Vec2(static_cast<float>(x), static_cast<float>(y)), static_cast<float>(angle));
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.restitution = 0.3f;
    fixture.isSensor = sensor;

    b2Body* body = world.CreateBody(&def);
    if (data) BodyUserData::attach(body, data);
    body->CreateFixture(&fixture);
    if (name == "d") {
        // A loose board has no user data, so no contact rule sees it; it is shown all the same.
        auto picture = levelart::looseBoardPicture(x, y, width, height, angle, levelart::levelLook(level_));
        levelContainer_.addChild(picture);
        // Pairs the body with its picture, the only link between them, as the body has no user
        // data.
        bodies_.pictured.push_back({body, picture});
    }
    return body;
}

b2Body* LevelBuilder::draw_polygon(b2World& world, const LevelRecord& r) {
    // The course checker let only shapes through that the physics takes as they are: 3 to
    // 8 corners, convex, none welded together.
    if (r.points.size() < 3 || r.points.size() > b2_maxPolygonVertices) return nullptr;
    // The size check above also keeps the loop from writing past this array.
    b2Vec2 corners[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < r.points.size(); ++i)
        corners[i].Set(static_cast<float>(r.points[i].x), static_cast<float>(r.points[i].y));
    b2PolygonShape shape;
    shape.Set(corners, static_cast<int32>(r.points.size()));
    // The default definition is a static body at the origin, so the corners are already world
    // coordinates in metres.
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    if (r.name.size() > 2) {
        auto tagged = std::make_shared<pf::Clip>();
        tagged->name = r.name;
        BodyUserData::attach(body, bodies_.make(tagged));
    }
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.restitution = 0.3f;
    fixture.isSensor = r.sensor.value_or(false);
    body->CreateFixture(&fixture);
    return body;
}

void LevelBuilder::create_brake_box(b2World& world, double halfWidth, double halfHeight, double left,
                                    double top) {
    // Every body of one crate gets this same number. The counter starts at -1, so the first crate
    // is 0.
    const int id = ++crateCounter_;
    // For a crate of half size 15 px: a = 3.375, b = 12, d = 1.5, f = 4 and g = 8. Plank, column
    // and plank stack to 3 + 24 + 3 = 30 px, the full height, and the four columns take 27 of the
    // 30 px across.
    const double a = 0.9 * halfWidth / 4;  // half-width of a column
    const double b = 0.8 * halfHeight;     // half-height of a full column
    const double c = halfWidth;            // half-length of a plank
    const double d = 0.1 * halfHeight;     // half-thickness of a plank
    const double e = 0;
    const double f = b / 3;
    const double g = 2 * b / 3;

    auto piece = [&](const char* symbol, double hx, double hy, double ox, double oy) {
        b2Body* body =
            create_poly(world, {"box_tile", symbol}, hx, hy, ox, oy, left, top, 0, false, 2.6, 2.4, true);
        BodyUserData::of(body)->id = id;
        return body;
    };
    b2Body* top_ = piece("boxTopL", c, d, 0, 0);
    // Hangs a short block under the left end of the top plank, in the same body. It is 2f = 8 px
    // high and boxTile1 below it 2g = 16 px, which together make one full column of 24 px.
    attach_fixture(top_, {"box_tile", "boxTopLSmall"}, a, f, e, 2 * d, 0);
    piece("boxTile1", a, g, e, 2 * d + 2 * f);
    piece("boxTile2", a, b, e + 2 * a, 2 * d);
    piece("boxTile3", a, b, e + 4 * a, 2 * d);
    b2Body* bottom = piece("boxDownL", c, d, 0, 2 * d + 2 * b);
    // The negative offset puts the block on top of the bottom plank: it fills 19 to 27 px from the
    // crate's top, right under boxTile4, which fills 3 to 19 px.
    attach_fixture(bottom, {"box_tile", "boxDownLSmall"}, a, f, e + 6 * a, -2 * f, 0);
    piece("boxTile4", a, g, 2 * e + 6 * a, 2 * d);
}

b2Body* LevelBuilder::create_poly(b2World& world, const std::pair<std::string, std::string>& piece,
                                  double halfWidth, double halfHeight, double offsetX, double offsetY,
                                  double left, double top, double angle, bool sensor, double widthDivisor,
                                  double heightDivisor, bool startAwake) {
    CrateFixture made = create_fixture(piece, halfWidth, halfHeight, offsetX, offsetY, angle, false,
                                       widthDivisor, heightDivisor);
    // Has to be set before CreateFixture, which copies the definition.
    if (sensor) made.fixtureDef.isSensor = true;
    b2Body* body = world.CreateBody(&made.bodyDef);
    body->CreateFixture(&made.fixtureDef);
    if (!startAwake) body->SetAwake(false);
    body->SetSleepingAllowed(true);
    // Moves the body from the origin to its place. A piece at offset 6.75 px in a crate whose left
    // is 285 px lands at 0.225 + 9.5 = 9.725 m. The angle passed is 0 because create_fixture has
    // already turned the shape itself.
    body->SetTransform(b2Vec2(static_cast<float>(made.x + left / world_scale),
                              static_cast<float>(made.y + top / world_scale)),
                       0);
    bodies_.dinamicObjects.push_back(body);
    return body;
}

// More than a fixture comes out of this: each call also adds a sprite to the level container and
// makes user data for it, whether or not the caller uses the body definition.
CrateFixture LevelBuilder::create_fixture(const std::pair<std::string, std::string>& piece, double halfWidth,
                                          double halfHeight, double offsetX, double offsetY, double angle,
                                          bool attached, double widthDivisor, double heightDivisor) {
    const double hx = halfWidth / world_scale;
    const double hy = halfHeight / world_scale;
    const double ox = offsetX / world_scale;
    const double oy = offsetY / world_scale;

    CrateFixture made;
    // A piece's origin is its top-left corner; an extra block sits at its offset from it.
    const b2Vec2 centre = attached ? b2Vec2(static_cast<float>(ox + hx), static_cast<float>(oy + hy))
                                   : b2Vec2(static_cast<float>(hx), static_cast<float>(hy));
    made.shape.SetAsBox(static_cast<float>(hx), static_cast<float>(hy), centre, static_cast<float>(angle));
    made.fixtureDef.density = 1;
    made.fixtureDef.isSensor = false;
    made.bodyDef.type = b2_dynamicBody;

    std::shared_ptr<pf::DisplayObject> sprite = library_.create(piece.second);
    if (!sprite) sprite = std::make_shared<pf::Clip>();
    // The drawn size comes from the library symbol and the divisors, not from halfWidth and
    // halfHeight, so changing a piece's physical size does not resize its picture.
    sprite->setWidth(sprite->width() / widthDivisor);
    sprite->setHeight(sprite->height() / heightDivisor);
    sprite->name = piece.first;
    levelContainer_.addChild(sprite);
    // Box2D keeps user data as an integer, so the pointer is cast here and cast back when read.
    made.bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(bodies_.make(sprite));
    made.x = ox;
    made.y = oy;
    return made;
}

void LevelBuilder::attach_fixture(b2Body* body, const std::pair<std::string, std::string>& piece,
                                  double halfWidth, double halfHeight, double offsetX, double offsetY,
                                  double angle) {
    CrateFixture made = create_fixture(piece, halfWidth, halfHeight, offsetX, offsetY, angle, true);
    body->CreateFixture(&made.fixtureDef);

    // The block's body definition is never used, so nothing would move its sprite: it
    // rides on its host piece's sprite instead, at the block's offset, drawn at the size
    // the divisors gave it.
    const auto* extra = reinterpret_cast<const BodyUserData*>(made.bodyDef.userData.pointer);
    const BodyUserData* host = BodyUserData::of(body);
    auto* hostSprite = host ? dynamic_cast<pf::Container*>(host->display.get()) : nullptr;
    // A zero scale would make the divisions below fail. The sprite then stays in the level
    // container, while the fixture is already on the body.
    if (!hostSprite || hostSprite->scaleX == 0 || hostSprite->scaleY == 0) return;
    pf::DisplayObjectPtr sprite = extra->display;
    // A child is drawn scaled by its parent, so dividing by the host's scale cancels that. With a
    // host scale of 0.5 an offset of 20 becomes 40 and is drawn 20 px away.
    sprite->x = offsetX / hostSprite->scaleX;
    sprite->y = offsetY / hostSprite->scaleY;
    sprite->scaleX /= hostSprite->scaleX;
    sprite->scaleY /= hostSprite->scaleY;
    hostSprite->addChild(sprite);
}

}  // namespace tractor
