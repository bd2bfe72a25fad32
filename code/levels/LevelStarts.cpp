// Written by tools/levelgen from its level table; do not edit by hand.
// Re-run: build/tools/levelgen/levelgen <repo>/code/levels
#include "code/courses/LevelStore.h"

namespace tractor {

StartPoint LevelStore::startPoint(std::uint32_t n) {
    static constexpr StartPoint points[] = {
        {150, 390.7},
        {150, 401.8},
        {150, 400.9},
        {150, 373.8},
        {150, 386.9},
        {150, 375.8},
        {150, 317.9},
        {150, 399.7},
        {150, 349.8},
        {150, 354.9},
        {150, 402},
        {150, 402},
        {150, 402},
        {150, 402},
        {150, 402},
        {150, 402},
        {150, 402},
        {150, 402},
        {150, 402},
        {150, 402},
    };
    if (n < 1 || n > 20) return {};
    return points[n - 1];
}

}  // namespace tractor
