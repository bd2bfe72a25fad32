#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/display/MadeAheadClip.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextField.h"
#include "tests/PlatformFakes.h"

namespace pf {
namespace {

struct LetterCase {
    const char* name;
    std::string text;
    std::vector<std::string> letters;
};

// A text's letters are its UTF-8 sequences, each once; spaces have no glyph to keep.
class PlatformLettersOf : public ::testing::TestWithParam<LetterCase> {};

TEST_P(PlatformLettersOf, SplitsATextIntoItsLettersEachOnce) {
    EXPECT_EQ(RenderContext::lettersOf(GetParam().text), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlatformLettersOf,
    ::testing::Values(LetterCase{"Empty", "", {}}, LetterCase{"Spaces", "   ", {}},
                      LetterCase{"Repeats", "1st place", {"1", "s", "t", "p", "l", "a", "c", "e"}},
                      LetterCase{"CaseKept", "Go go!", {"G", "o", "g", "!"}},
                      LetterCase{
                          "TwoByte", "Caf\xc3\xa9 \xc3\xa9t\xc3\xa9", {"C", "a", "f", "\xc3\xa9", "t"}},
                      LetterCase{"ThreeByte", "\xe2\x86\x92x\xe2\x86\x92", {"\xe2\x86\x92", "x"}}),
    [](const ::testing::TestParamInfo<LetterCase>& info) { return std::string(info.param.name); });

TextStyle styleOf(double size, bool stroked) {
    TextStyle style;
    style.size = size;
    if (stroked) style.outline = {0, 0, 0, 255};
    return style;
}

// The letters of a screen to come are rasterised ahead, each once per look and size, and
// a text made of them then rasterises only itself.
TEST(PlatformLettersAhead, LettersAskedForAreRasterisedOnceInTheFramesThatFollow) {
    testing::FakeRenderer renderer;
    RenderContext ctx(renderer, "/nonexistent");
    ctx.setScreenMatrix({2, 0, 0, 2, 0, 0});
    ctx.prepareLetters({{styleOf(20, true), "FINISH"}, {styleOf(20, true), "1st place"}});
    EXPECT_TRUE(renderer.texts.empty()) << "nothing before a frame";
    EXPECT_EQ(ctx.lettersAhead(), 5u + 8u);
    for (int frame = 0; frame < 20 && ctx.lettersAhead() > 0; ++frame) ctx.beginFrame();
    EXPECT_EQ(ctx.lettersAhead(), 0u);
    // "s" and "t" of "1st place" were not done again.
    const std::vector<std::string> done{"F", "I", "N", "S", "H", "1", "s", "t", "p", "l", "a", "c", "e"};
    EXPECT_EQ(renderer.texts, done);

    // Asked again, or met by a text of that look and size: nothing to do but the text.
    ctx.prepareLetters({{styleOf(20, true), "FISH"}});
    ctx.beginFrame();
    EXPECT_EQ(renderer.texts.size(), done.size());
    TextField finish(100, 30, styleOf(20, true));
    finish.text = "FINISH";
    EXPECT_TRUE(finish.makeReadyPart(ctx)) << "its letters are ready: the text at once";
    EXPECT_EQ(renderer.texts.back(), "FINISH");

    // Another size, or the same size unstroked, keeps glyphs of its own.
    EXPECT_TRUE(ctx.readyLetter(styleOf(21, true), 42, "F"));
    EXPECT_TRUE(ctx.readyLetter(styleOf(20, false), 40, "F"));
    EXPECT_FALSE(ctx.readyLetter(styleOf(20, true), 40, "F"));
    // Another colour of a stroked look uses the same glyphs.
    TextStyle red = styleOf(20, true);
    red.color = {255, 0, 0, 255};
    EXPECT_FALSE(ctx.readyLetter(red, 40, "F"));
}

TEST(PlatformLettersAhead, AnEmptyListStopsWhatIsLeft) {
    testing::FakeRenderer renderer;
    RenderContext ctx(renderer, "/nonexistent");
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    ctx.prepareLetters({{styleOf(20, true), "LEVEL COMPLETE"}});
    ctx.prepareLetters({});
    EXPECT_EQ(ctx.lettersAhead(), 0u);
    ctx.beginFrame();
    EXPECT_TRUE(renderer.texts.empty());
}

// A text that may change to others (a place) makes their letters ready one a frame while
// it shows, so the change only sets them.
TEST(PlatformLettersAhead, AShownTextMakesTheLettersItMayTakeReadyOneAFrame) {
    testing::FakeRenderer renderer;
    RenderContext ctx(renderer, "/nonexistent");
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    TextField place(100, 30, styleOf(20, true));
    place.text = "1st";
    place.readyLetters = "1st2nd";
    const Matrix at{1, 0, 0, 1, 0, 0};
    const std::vector<std::string> letters{"1", "s", "t", "2", "n", "d"};
    for (std::size_t frame = 0; frame < letters.size(); ++frame) {
        place.render(ctx, at, 1);
        // The text itself as it first shows, then a letter a frame.
        ASSERT_EQ(renderer.texts.size(), frame + 2);
        EXPECT_EQ(renderer.texts.back(), letters[frame]);
    }
    EXPECT_EQ(renderer.texts.front(), "1st");
    place.render(ctx, at, 1);
    EXPECT_EQ(renderer.texts.size(), letters.size() + 1) << "all ready: nothing more";
    place.text = "2nd";
    place.render(ctx, at, 1);
    EXPECT_EQ(renderer.texts.back(), "2nd");
}

}  // namespace
}  // namespace pf
