#include "code/courses/LevelStore.h"

namespace tractor {

const std::vector<LevelRecord>& LevelStore::getLevel(std::uint32_t n) {
    static const std::vector<LevelRecord> none;
    switch (n) {
    case 1: return level1;
    case 2: return level2;
    case 3: return level3;
    case 4: return level4;
    case 5: return level5;
    case 6: return level6;
    case 7: return level7;
    case 8: return level8;
    case 9: return level9;
    case 10: return level10;
    case 11: return level11;
    case 12: return level12;
    case 13: return level13;
    case 14: return level14;
    case 15: return level15;
    case 16: return level16;
    case 17: return level17;
    case 18: return level18;
    case 19: return level19;
    case 20: return level20;
    default: return none;
    }
}

}  // namespace tractor
