#pragma once

namespace tractor {

/// How the 700 x 525 design stage meets a screen: the visible width in design units and
/// the design-unit x of the visible area's left edge. Both are whole numbers cut toward
/// zero, as every screen's layout relies on those exact values.
struct DisplayScaling {
    double rescaleRatio;
    int stageWidthScale;
    int stageHeightScale;
    int stageOffsetTo0;
};

/// The widest view laid out, in design units: as far as the screens' backdrops reach
/// (x -280 to 980), a little wider than 21:9. A wider screen shows it between side bars.
constexpr int kWidestStageWidth = 1260;

/// Screen size in pixels, either orientation (the larger side counts as the width).
DisplayScaling computeDisplayScaling(int screenWidth, int screenHeight);

}  // namespace tractor
