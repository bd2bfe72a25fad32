#pragma once

#include <string_view>

#include "code/courses/CourseRecord.h"

namespace tractor::coursekinds {

/// What a course file's record elements stand for. Each kind is one form of record: the
/// element gives only what differs from record to record (place, size, turn), and the
/// kind fills in the rest exactly as the built-in courses always had it.
enum class Shape {
    plankLike,  ///< x, y, width, rotation, optional height (the kind's thickness)
    box,        ///< x, y, width, height, optional rotation (0)
    pickup,     ///< x, y, half, optional rotation (0) and picture
    crate,      ///< x, y only: always a 1 m crate
    polygon,    ///< points
    any,        ///< every field spelt out (a record no other kind describes)
};

struct Kind {
    std::string_view element;  ///< the element's name in the file
    std::string_view tag;      ///< the record's `name` (its bodies' tag)
    Shape shape;
    double height;  ///< the half-thickness a plank-like kind has unless told
};

/// The kinds in the order the documentation lists them.
inline constexpr Kind kKinds[] = {
    {"wall", "terrain", Shape::plankLike, 0.1},  {"plank", "terrain", Shape::plankLike, 0.1},
    {"polygon", "terrain", Shape::polygon, 0},   {"finish", "finish", Shape::box, 0},
    {"spikes", "death", Shape::plankLike, 0.12}, {"mine", "Mina", Shape::pickup, 0},
    {"crate", "Box", Shape::crate, 0},           {"boost", "Boost", Shape::pickup, 0},
    {"slow", "Slow", Shape::pickup, 0},          {"key", "Key", Shape::pickup, 0},
    {"loose", "d", Shape::plankLike, 0.1},       {"record", "", Shape::any, 0},
};

/// The kind of an element name; nullptr for an element that is no record.
const Kind* kindOfElement(std::string_view element);

/// The record a kind makes from the values the file gives (`base` holds x, y, width,
/// height, rotation, points and picture as read). Wall: no sensor or surface values, the
/// `showLast` mark; every other kind: the surface values f 1, d 1, rest 0 and its sensor
/// flag (finish, spikes and pickups are sensors).
LevelRecord makeRecord(const Kind& kind, LevelRecord base);

/// The kind that makes exactly `record` back from its place and size; the catch-all
/// "record" kind when none does.
const Kind& kindOfRecord(const LevelRecord& record);

}  // namespace tractor::coursekinds
