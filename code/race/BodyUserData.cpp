#include "code/race/BodyUserData.h"

#include <box2d/box2d.h>

namespace tractor {

BodyUserData* BodyUserData::of(const b2Body* body) {
    // The engine offers no const accessor; reading the pointer changes nothing.
    return body ? reinterpret_cast<BodyUserData*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

void BodyUserData::attach(b2Body* body, BodyUserData* data) {
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(data);
}

}  // namespace tractor
