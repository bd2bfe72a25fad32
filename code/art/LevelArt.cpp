#include "code/art/LevelArt.h"

#include <string>

#include "code/art/LevelArtCourse.h"
#include "code/art/LevelArtGeometry.h"
#include "code/art/LevelArtGround.h"
#include "code/art/LevelArtHazards.h"
#include "code/art/LevelArtPalette.h"
#include "code/art/LevelArtScenery.h"
#include "code/art/LevelLook.h"
#include "code/courses/LevelStore.h"
#include "platform/display/CachedContainer.h"
#include "platform/display/Shape.h"

namespace tractor {

namespace {

// How far the art reaches past what the camera can show, for the one move that may
// carry the view past its stop and for screens taller than 4:3.
constexpr double artMarginX = 420;
constexpr double artMarginTop = 360;
constexpr double artMarginBottom = 420;

/// The start point and the camera's bounds, on top of whatever the clip holds.
void addLevelFrame(pf::Clip& clip, const StartPoint& start, const pf::Rect& bgRect) {
    auto marker = std::make_shared<pf::Clip>();
    marker->name = "carPosition";
    marker->x = start.x;
    marker->y = start.y;
    clip.addChild(marker);

    // The camera reads bg's position and size only; it is not drawn.
    auto bg = std::make_shared<pf::Shape>();
    bg->name = "bg";
    bg->addRect(0, 0, bgRect.width, bgRect.height, levelart::palette::skyHaze);
    bg->x = bgRect.x;
    bg->y = bgRect.y;
    bg->visible = false;
    clip.addChild(bg);
}

std::shared_ptr<pf::Clip> build(std::uint32_t n, bool withGround) {
    using namespace levelart;
    auto clip = std::make_shared<pf::Clip>();
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    const std::vector<LevelRecord>& records = LevelStore::getLevel(n);
    const pf::Rect track = trackSpan(records);
    const pf::Rect bgRect = backgroundRect(track);
    const StartPoint start = LevelStore::startPoint(n);

    if (!records.empty()) {
        const GroundLine ground(records);
        const double left = bgRect.x - artMarginX, top = bgRect.y - artMarginTop;
        const double right = cameraRightReach(bgRect) + artMarginX;
        const double bottom = cameraBottomReach(bgRect) + artMarginBottom;

        auto course = std::make_shared<pf::CachedContainer>(256);
        course->name = "course";
        const LevelLook& look = levelLook(n);
        course->clearColor = look.skyHaze;
        double gateX = -1e9;
        for (const LevelRecord& r : records)
            if (r.name == "finish") gateX = r.x * pixelsPerMetre;
        addBackdrop(*course, ground, {left, top, right - left, bottom - top}, {start.x, start.y}, gateX, n,
                    look);
        if (withGround) addGround(*course, ground, left, right, bottom, n, look);
        for (const LevelRecord& r : records)
            if (r.name == "finish") addFinishGate(*course, r, ground);
        addHazardSigns(*course, records, ground);
        addPlanks(*course, records, look);
        addSpikes(*course, records);
        addStartBarn(*course, records, ground, look);
        // The line across the track goes over the planks.
        if (auto* line = course->getChildByName("finishLine")) course->addChild(course->sharedChild(line));
        clip->addChild(course);
    }

    addLevelFrame(*clip, start, bgRect);
    return clip;
}

}  // namespace

std::shared_ptr<pf::Clip> buildLevelArt(std::uint32_t n) { return build(n, true); }

std::shared_ptr<pf::Clip> buildLevelPictures(std::uint32_t n) { return build(n, false); }

std::shared_ptr<pf::Clip> buildLevelFrame(std::uint32_t n) {
    auto clip = std::make_shared<pf::Clip>();
    const StartPoint start = LevelStore::startPoint(n);
    addLevelFrame(*clip, start, levelart::backgroundRect(levelart::trackSpan(LevelStore::getLevel(n))));
    return clip;
}

void registerLevelArt(pf::Library& library) {
    // The player's courses are drawn under their numbers as the built-in ones are.
    for (std::uint32_t n = 1; n <= LevelStore::lastCustom; ++n)
        library.registerSymbol(
            "Level" + std::to_string(n), [n] { return buildLevelArt(n); },
            [n] { return buildLevelPictures(n); });
}

}  // namespace tractor
