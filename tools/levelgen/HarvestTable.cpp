#include "tools/levelgen/HarvestCourse.h"

namespace levelgen {

namespace {

// The Harvest courses, easiest first. Every one has each kind of thing at least once,
// each where it asks something of the driver: a boost before a long climb, a repair
// key after a rough stretch, spikes in a trench that a lifted front wheel clears, a
// mine on the brink of a crest that throws a tractor coming over it fast, crates to
// shove aside, a slow-down hung over a bump for a tractor bouncing over it (it holds
// back only a tractor whose wheels are not yet spinning fast, as after a brake).
// Later courses climb higher and steeper, have more mines and trenches and less flat.
// The rivals must get through as well, with no one to lift their front wheels: a trench
// comes after 16 m of flat, so they meet it at full speed, and is narrow enough for them.
// (A "+M:4" after "F:8" sets the mine 4 m past the end of that flat.)
//   start line y, finish line y, bend radius, plan
constexpr HarvestPlan plans[10] = {
    {15.0, 15.0, 4.0,
     "F:4 +B:2 F:8 U:4:20 F:6 D:4:18 F:16 T:0.9:1.0 F:8 R:4 F:1 +K:2 F:10 U:1.5:14 F:8 +M:4 F:2 "
     "D:1.5:14 F:8 +C:2 F:10 b:12 +S:0:2.4 F:10 b:12 F:6"},
    {15.0, 15.0, 4.0,
     "F:6 +C:2 +C:3.02 F:8 +B:2 F:8 U:5:22 F:4 D:5:20 F:16 T:0.9:1.0 F:6 R:5 F:1 +K:2 F:8 U:2:16 F:8 "
     "+M:4 F:2 D:2:16 F:8 b:14 +S:0:2.4 F:8 U:2:18 F:6 D:2:18 F:6"},
    {15.0, 15.0, 4.0,
     "F:4 +B:2 F:8 U:5:24 F:4 D:3:20 F:16 T:0.9:1.0 F:6 U:1.5:14 F:8 +M:4 F:2 D:1.5:14 F:6 R:5 F:1 "
     "+K:2 F:6 +C:0:2 F:6 U:3:20 F:8 +M:4 F:2 D:5:20 F:8 b:14 +S:0:2.4 F:6"},
    {15.0, 15.0, 4.0,
     "F:4 +B:2 F:8 U:6:24 F:7 D:4:22 F:16 T:0.9:1.0 F:3 +C:1 F:6 R:6 F:1 +K:2 F:6 U:2:16 F:8 +M:4 F:2 "
     "D:2:16 F:6 +L:2:3 F:6 b:14 +S:0:2.4 F:6 U:2:20 F:8 +M:4 F:2 D:4:20 F:6"},
    {15.0, 15.0, 4.0,
     "F:4 +C:2:2 F:6 +B:2 F:8 U:6:26 F:4 D:3:22 F:16 T:0.9:1.0 F:4 R:6 F:1 +K:2 F:6 U:1.5:16 F:8 +M:4 "
     "F:2 D:1.5:16 F:6 b:14 F:4 F:16 T:0.9:1.0 F:3 +C:0 +C:1.02 F:6 U:3:22 F:8 +M:4 F:2 D:5:20 F:4 "
     "b:16 +S:0:2.4 F:4"},
    {15.0, 15.0, 4.0,
     "F:4 +B:2 F:8 U:7:26 F:3 +M:1.5 F:4 D:4:24 F:3 R:7 F:1 +K:2 F:16 T:0.9:1.0 F:3 +C:0:2 +C:1.02 F:6 "
     "U:2:18 F:8 +M:4 F:2 D:2:18 F:5 b:16 +S:0:2.4 F:4 U:3:24 F:6 D:4:22 F:16 T:0.9:1.0 F:4"},
    {15.0, 15.0, 4.0,
     "F:4 +B:2 F:8 U:7:28 F:4 D:3:24 F:16 T:0.9:1.0 F:3 R:7 F:1 +K:2 F:4 U:2:18 F:8 +M:4 F:2 D:2:18 "
     "F:4 +C:0:2 +C:1.02:2 F:6 U:3:24 F:8 +M:4 F:2 D:3:22 F:5 b:16 +S:0:2.4 F:4 U:2:22 F:6 +M:3 F:2 "
     "D:2:22 F:4"},
    {15.0, 15.0, 4.0,
     "F:4 +C:1 +C:2.02 F:5 +B:2 F:8 U:8:28 F:3 +M:1.5 F:4 D:5:26 F:3 R:8 F:1 +K:2 F:16 T:0.9:1.0 F:4 "
     "U:2:20 F:8 +M:4 F:2 D:2:20 F:4 b:16 +S:0:2.4 F:4 U:3:26 F:6 +M:3 F:2 D:3:24 F:4 +C:0:2 F:4"},
    {15.0, 15.0, 4.0,
     "F:4 +B:2 F:8 U:7:30 F:3 +M:1.5 F:4 D:3:26 F:3 R:8 F:1 +K:2 F:16 T:0.9:1.0 F:3 +C:0:2 +C:1.02:2 "
     "F:6 U:2:20 F:8 +M:4 F:2 D:2:20 F:4 b:18 +S:0:2.4 F:3 U:4:28 F:6 +M:3 F:2 D:6:26 F:16 T:0.9:1.0 "
     "F:4"},
    {15.0, 15.0, 4.0,
     "F:4 +B:2 F:8 U:8:30 F:3 +M:1.5 F:4 D:4:28 F:3 R:9 F:1 +K:2 F:16 T:0.9:1.0 F:3 +C:0:2 +C:1.02:2 "
     "F:6 U:2:22 F:8 +M:4 F:2 D:2:22 F:3 b:18 +S:0:2.4 F:3 U:4:30 F:6 +M:3 F:2 D:6:28 F:16 T:0.9:1.0 "
     "F:3 +C:0 +C:1.02 F:4"},
};

}  // namespace

const std::array<HarvestPlan, 10>& harvestTable() {
    static const std::array<HarvestPlan, 10> table = {plans[0], plans[1], plans[2], plans[3], plans[4],
                                                      plans[5], plans[6], plans[7], plans[8], plans[9]};
    return table;
}

}  // namespace levelgen
