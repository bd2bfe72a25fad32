#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "code/shell/Screen.h"

namespace tractor {

class Main;

/// The screens on the root clip, bottom first, and the changes of screen asked for. A
/// change is carried out between events, never inside one: once the click (or the frame)
/// that asked for it is over, the screens on show are left, the root clip is cleared and
/// the next screen shown or race set up. So no screen is taken down under the handler of
/// its own button.
class ScreenStack {
public:
    explicit ScreenStack(Main& root) : root_(root) {}

    /// Shows `screen` on top of the root clip now; screens whose views have left the root
    /// (cleared by a change of screen or a race's teardown) are dropped first.
    Screen& show(std::unique_ptr<Screen> screen);
    /// The screen of `view` stops answering and, when `takeOffRoot`, leaves the root clip (an
    /// overlay such as the exit popup closing).
    void close(const pf::DisplayObject* view, bool takeOffRoot = true);
    /// Asks for a change of screen: the screens on show are left, the root clip is cleared
    /// (unless `clearRoot` is false: leaving a race, whose teardown clears it in its own
    /// order, or a level tile, whose emptied board stays under the race), then `next` shows
    /// what follows (a screen, or a race).
    void change(std::function<void()> next, bool clearRoot = true);
    /// Carries out the changes asked for so far, in order. The application calls it after
    /// every input event and every frame.
    void applyPending();
    /// The topmost screen still on the root, or nullptr.
    Screen* top();

private:
    void dropGone();

    Main& root_;
    std::vector<std::unique_ptr<Screen>> shown_;
    struct Change {
        std::function<void()> next;
        bool clearRoot;
    };
    std::vector<Change> pending_;
};

}  // namespace tractor
