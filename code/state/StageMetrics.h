#pragma once

namespace tractor {

/// The design stage and how the screen shows it, in design units: one set per game, worked
/// out by the start-up's scaling (Main::resize) and read by the camera, the overlays and the
/// promotion panel.
struct StageMetrics {
    static constexpr int STAGEWIDTH = 700;
    static constexpr int STAGEHEIGHT = 525;
    /// The visible area's width and height; wider than the stage on a wide screen.
    int STAGEWIDTHScale = 700;
    int STAGEHEIGHTScale = 525;
    /// The x of the visible area's left edge (negative on a wide screen).
    int STAGEOFFSETTO0 = 0;
    double rescaleRatio = 0;
    /// How far in from each edge of the visible area the screen can be trusted to show
    /// everything and take every touch (notches, rounded corners, a home bar): the pieces
    /// that sit at the edges keep that far in. Zero on a plain rectangular screen.
    double safeLeft = 0;
    double safeTop = 0;
    double safeRight = 0;
    double safeBottom = 0;
    /// The player asked for bigger buttons: the race's round buttons and its pedals are drawn
    /// (and answer taps) larger.
    bool largeButtons = false;
};

}  // namespace tractor
