#pragma once

#include "platform/display/Container.h"

namespace pf {

class Application;
class RenderContext;

/// The top of the display list. It shows a design stage of designWidth x designHeight
/// units scaled uniformly to the largest size that fits the screen and centred on it
/// ("show all"); what lies beyond the design stage stays visible on wider screens.
class Stage : public Container {
public:
    Stage(Application& app, int designWidth, int designHeight);

    Stage* asStage() override { return this; }
    const Stage* asStage() const override { return this; }

    Application& app() const { return app_; }
    int designWidth() const { return designWidth_; }
    int designHeight() const { return designHeight_; }

    /// Stage to screen pixels for a screen of the given size. A portrait screen shows the
    /// landscape view the game lays out for it (the long side across), letterboxed.
    Matrix screenMatrix(int screenWidth, int screenHeight) const;
    /// Stage coordinates of a screen pixel of the current screen.
    Point screenToStage(double sx, double sy) const;

    /// The object that receives key events first; nullptr means the stage itself.
    DisplayObject* focus = nullptr;

    // Input, in stage coordinates, as the application delivers it between frames.
    /// A press on a button (a container with buttonMode) sinks it a little until the
    /// release, when it springs back over the next frames.
    void mouseDown(double stageX, double stageY);
    /// A click is dispatched to the object under the pointer when it is the one the press began on.
    void mouseUp(double stageX, double stageY);
    void click(double stageX, double stageY) {
        mouseDown(stageX, stageY);
        mouseUp(stageX, stageY);
    }
    void key(bool down, int keyCode);
    void touch(bool begin, int id, double stageX, double stageY);
    /// Whether the pointer at this stage point is over something with buttonMode.
    bool handCursorAt(double stageX, double stageY);

    /// One frame: playing clips step their timelines (running frame scripts), then every
    /// object on the stage gets ENTER_FRAME. Objects removed during the frame get no more
    /// calls in it; objects added during it get theirs from the next frame.
    void tick();
    /// Sends an event without bubbling to every object on the stage (activate, deactivate).
    void broadcast(const std::string& type);

    void renderFrame(RenderContext& ctx, int screenWidth, int screenHeight);

    /// The widest landscape view the game lays out, in design units (0: any width). A
    /// screen wider than that shows the view centred between black bars, and nothing that
    /// is drawn beyond the view shows in them.
    void setWidestView(int designUnits) { widestView_ = designUnits; }

    /// Whether a pressed button is held down or still springing back from its release.
    bool pressShowing() const { return !press_.button.expired(); }

private:
    /// What the pointer at a stage point acts on: the stage itself where nothing is hit.
    DisplayObject* targetAt(double stageX, double stageY);
    /// A non-bubbling event of this type to the stage and to each of these objects.
    void dispatchToEach(const std::vector<DisplayObjectPtr>& all, const std::string& type);

    /// The pressed button's own placement, and its centre in its parent, kept while it is
    /// squeezed; frame counts the spring after the release (-1: still held).
    struct Press {
        std::weak_ptr<DisplayObject> button;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, centreX = 0, centreY = 0;
        int frame = -1;
    };
    static constexpr double kPressedScale = 0.92;
    static constexpr int kSpringFrames = 5;
    /// The pressed button at f times its size, about its centre.
    void squeeze(double f);
    /// Puts a pressed or springing button back as it was.
    void settlePress();
    /// One frame of the spring after a release.
    void springPress();

    Application& app_;
    Press press_;
    int designWidth_;
    int designHeight_;
    int widestView_ = 0;
    std::weak_ptr<DisplayObject> pressed_;
};

}  // namespace pf
