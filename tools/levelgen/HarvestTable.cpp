#include "tools/levelgen/HarvestCourse.h"

namespace levelgen {

namespace {

// The Harvest courses, easiest first. Every one has each kind of thing at least once,
// each where it asks something of the driver: a boost before a long climb, a repair
// key after a rough stretch, spikes in a trench that a lifted front wheel clears, a
// mine on a crest that is only safe taken slowly, crates to shove aside.
// Later courses climb higher, put two hazards close together and leave less flat.
//   start line y, finish line y, bend radius, plan
constexpr HarvestPlan plans[10] = {
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
    {15.0, 15.0, 4.0,
     "F:6 +B:2 F:6 U:4:22 F:6 D:4:20 F:8 R:4 F:2 +K:3 F:10 b:12 F:10 T:0.9:0.6 F:12 U:2:16 F:4 +M:2 F:4 D:2:16 "
     "F:10 +C:4 F:12 b:14 F:10"},
};

}  // namespace

const std::array<HarvestPlan, 10>& harvestTable() {
    static const std::array<HarvestPlan, 10> table = {plans[0], plans[1], plans[2], plans[3], plans[4],
                                                      plans[5], plans[6], plans[7], plans[8], plans[9]};
    return table;
}

}  // namespace levelgen
