#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "code/courses/Course.h"
#include "code/courses/CourseChecker.h"

namespace tractor {

/// A course drawn in an SVG editor, turned into a course (docs/COURSES.md, "Drawing a
/// course"). One SVG user unit is one level pixel, 30 to the metre, y down, as the game
/// draws. What an element is comes from its label (inkscape:label) or else its id, read up
/// to the first character that is not a letter: "ground" (the one path the tractors drive
/// on), "start", "finish", "spike", "mine", "crate", "boost", "slow", "key", "wall".
/// Anything else (the template's notes, the picture drawn behind) is left out. The
/// document's <title> names the course; lines "look: Night Farm", "season: custom" and
/// "rivals: 6.5 7" in its <desc> set the rest.
struct SvgCourse {
    Course course;
    /// Why the drawing does not make a course; empty when it does.
    std::string error;
    /// What was made, for the designer: "ground: 212 planks and 96 polygons, ...".
    std::vector<std::string> notes;
};

SvgCourse courseFromSvg(std::string_view svg, const CourseVocabulary& words);

}  // namespace tractor
