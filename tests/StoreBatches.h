#pragma once

#include "platform/backend/Store.h"

namespace pf::testing {

/// Two saves of the four progress values, the second one win after the first.
inline const StoreBatch kOld{{"currentLevel", {0, 0, 0, 5}},
                             {"selectableLevel", {0, 0, 0, 7}},
                             {"currentCar", {0, 0, 0, 1}},
                             {"selectableCar", {0, 0, 0, 3}}};
inline const StoreBatch kNew{{"currentLevel", {0, 0, 0, 6}},
                             {"selectableLevel", {0, 0, 0, 8}},
                             {"currentCar", {0, 0, 0, 2}},
                             {"selectableCar", {0, 0, 0, 3}}};

/// What a store holds under the four progress keys.
inline StoreBatch valuesOf(Store& s) {
    StoreBatch v;
    for (const auto& [key, value] : kOld) {
        (void)value;
        if (auto bytes = s.get(key)) v[key] = *bytes;
    }
    return v;
}

}  // namespace pf::testing
