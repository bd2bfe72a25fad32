#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/LateAudio.h"
#include "platform/backend/headless/HeadlessAudio.h"

namespace pf {
namespace {

/// A machine whose sound device shows up when the test says so; the device is the
/// headless one, which records what it plays.
struct Machine {
    bool present = false;
    double now = 0;
    int opens = 0;
    int told = 0;
    HeadlessAudio* device = nullptr;

    LateAudio audio() {
        return LateAudio(
            [this] {
                ++opens;
                auto d = std::make_unique<HeadlessAudio>([this] { return now; });
                device = d.get();
                return std::unique_ptr<Audio>(std::move(d));
            },
            [this] { return present; }, [this] { return now; }, [this] { ++told; }, 3000);
    }
};

TEST(LateAudioTest, WithoutADeviceItSaysSoOnceAndPlaysSilent) {
    Machine m;
    LateAudio audio = m.audio();
    EXPECT_EQ(m.told, 1);
    auto music = audio.load("Music");
    ASSERT_TRUE(music);
    for (int i = 0; i < 5; ++i) {
        m.now += 5000;
        EXPECT_EQ(audio.play(music, 0, 1, 0.4), nullptr);
    }
    EXPECT_EQ(m.told, 1);
    EXPECT_EQ(m.opens, 0) << "nothing is probed while the system shows no device";
}

TEST(LateAudioTest, ADeviceThatAppearsLaterPlaysSoundsLoadedBefore) {
    Machine m;
    LateAudio audio = m.audio();
    auto music = audio.load("Music");
    m.present = true;
    // Within the retry time nothing is probed yet; after it the next play opens the device.
    m.now += 1000;
    EXPECT_EQ(audio.play(music, 0, 1, 0.4), nullptr);
    EXPECT_EQ(m.opens, 0);
    m.now += 3000;
    auto channel = audio.play(music, 250, 1, 0.4);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(m.opens, 1);
    ASSERT_EQ(m.device->played().size(), 1u);
    EXPECT_DOUBLE_EQ(m.device->played()[0]->volume(), 0.4);
    EXPECT_NE(audio.play(audio.load("acc"), 10, 99999, 0.3), nullptr);
    EXPECT_EQ(m.opens, 1);
    audio.stopAll();
    EXPECT_EQ(m.device->stopAllCount(), 1);
    EXPECT_EQ(m.told, 1);
}

TEST(LateAudioTest, ADevicePresentFromTheStartOpensAtOnceAndNothingIsSaid) {
    Machine m;
    m.present = true;
    LateAudio audio = m.audio();
    EXPECT_EQ(m.opens, 1);
    EXPECT_EQ(m.told, 0);
    EXPECT_NE(audio.play(audio.load("Music"), 0, 1, 0.4), nullptr);
}

}  // namespace
}  // namespace pf
