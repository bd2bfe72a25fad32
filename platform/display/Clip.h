#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/display/Container.h"

namespace pf {

/// A container with a timeline of numbered frames, counted from 1. Content can be
/// limited to a range of frames; a frame script runs each time the clip enters its frame
/// (by playing on or by a goto), and a new clip runs its first frame's script when it is
/// first placed on the stage.
class Clip : public Container {
public:
    Clip();

    Clip* asClip() override { return this; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    void setTotalFrames(int n);
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void nextFrame();
    void prevFrame();

    /// Replaces any earlier script of that frame; an empty function removes it.
    void addFrameScript(int frame, std::function<void()> script);
    /// The object is a child of this clip only while the current frame lies in [from, to].
    void addFrameContent(int from, int to, DisplayObjectPtr content);
    /// The frame content first shown at a frame (what that frame will need ready).
    std::vector<DisplayObject*> contentFrom(int frame) const;

    /// One tick of the frame clock: a playing clip moves to its next frame (after the last,
    /// back to the first) and runs that frame's script.
    void advance();

    /// With `all`, also the art of every other frame's content.
    void collectArt(std::vector<std::string>& out, bool all = true) const override;

protected:
    void addedToStage() override;

private:
    void enterFrame(int frame);
    void runScript(int frame);
    void syncFrameContent(int fromFrame, int toFrame);
    void insertFrameContent(std::size_t item);

    struct FrameContent {
        int from;
        int to;
        DisplayObjectPtr object;
    };
    int currentFrame_ = 1;
    int totalFrames_ = 1;
    bool playing_ = true;
    bool firstFrameRun_ = false;
    std::map<int, std::function<void()>> scripts_;
    std::vector<FrameContent> frameContent_;
    /// The frame whose script is running (0: none), so a script going to its own frame
    /// does not run itself again.
    int runningScript_ = 0;
};

}  // namespace pf
