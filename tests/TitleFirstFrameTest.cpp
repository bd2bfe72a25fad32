// The title's first frame, the one a player waits on when the preloader's bar is full: on a
// phone's screen (more pictures than the picture memory holds) it finds every picture it
// draws made already, writes out no course to hash it, and leaves the next race's pictures
// to the frames after it.
#include <gtest/gtest.h>

#include <string>

#include "code/courses/CourseHash.h"
#include "platform/backend/headless/MemoryStore.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

std::string top(HeadlessGame& game) {
    const Main& root = *game.root;
    return root.numChildren() ? root.getChildAt(root.numChildren() - 1)->name : "";
}

TEST(TitleFirstFrame, DecodesNoPictureHashesNoCourseAndAsksNothingAheadOnAFirstStart) {
    pf::MemoryStore store;
    GameServices services;
    services.store = &store;
    // 915 x 412 CSS pixels at 2.625: the 2x pictures at a scale above 2.
    testing::RealGame game(2402, 1082, services);
    ASSERT_TRUE(game.loaded);
    pf::RenderContext& pictures = game.app.renderContext();
    int frame = 0;
    for (; frame < 600 && top(game) != "TitleScreen"; ++frame) {
        const std::size_t loadsBefore = pictures.loadsWhenShown();
        const std::uint64_t hashesBefore = coursesHashed();
        game.frames(1);
        game.app.draw();
        if (top(game) != "TitleScreen") continue;
        EXPECT_EQ(pictures.loadsWhenShown(), loadsBefore) << "pictures decoded when first shown";
        EXPECT_EQ(coursesHashed(), hashesBefore) << "courses written out to hash them";
        EXPECT_EQ(pictures.imagesAhead(), 0u) << "the next race's pictures asked for already";
    }
    ASSERT_EQ(top(game), "TitleScreen");
    EXPECT_GE(frame, 343) << "the preloader's own length";
    game.frames(1);
    EXPECT_GT(pictures.imagesAhead(), 0u) << "the second frame asks for the next race's pictures";
}

}  // namespace
}  // namespace tractor
