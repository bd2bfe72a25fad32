#include "code/shell/DisplayScaling.h"

#include <algorithm>

namespace tractor {

DisplayScaling computeDisplayScaling(int screenWidth, int screenHeight) {
    DisplayScaling s{};
    const int longSide = std::max(screenWidth, screenHeight);
    const int shortSide = std::min(screenWidth, screenHeight);
    s.stageHeightScale = shortSide;
    s.rescaleRatio = shortSide > 0 ? static_cast<double>(longSide) / shortSide : 700.0 / 525.0;
    // Storing into an int truncates toward zero: 933.33 becomes 933, -116.5 becomes -116.
    s.stageWidthScale = static_cast<int>(525 * s.rescaleRatio);
    // Beyond the widest view there is no art: the game is laid out for the widest, which
    // the stage then shows between bars.
    if (s.stageWidthScale >= kWidestStageWidth) {
        s.rescaleRatio = kWidestStageWidth / 525.0;
        s.stageWidthScale = kWidestStageWidth;
    }
    s.stageOffsetTo0 = static_cast<int>(-((s.stageWidthScale - 700) / 2.0));
    return s;
}

}  // namespace tractor
