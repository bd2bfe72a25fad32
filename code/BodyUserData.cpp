/*
 * Links display objects to physics bodies: one static list owns the records, and a body carries
 * just a raw pointer to its own.
 */
#include "code/BodyUserData.h"

#include <box2d/box2d.h>

#include <vector>

namespace tractor {

namespace {
// Held by unique_ptr so that a record's address survives the list growing.
std::vector<std::unique_ptr<BodyUserData>>& store() {
    static std::vector<std::unique_ptr<BodyUserData>> all;
    return all;
}
}  // namespace

BodyUserData* BodyUserData::make(std::shared_ptr<pf::DisplayObject> display) {
    auto data = std::make_unique<BodyUserData>();
    data->display = std::move(display);
    store().push_back(std::move(data));
    return store().back().get();
}

BodyUserData* BodyUserData::of(const b2Body* body) {
    // The engine offers no const accessor; reading the pointer changes nothing.
    return body ? reinterpret_cast<BodyUserData*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

void BodyUserData::attach(b2Body* body, BodyUserData* data) {
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(data);
}

// Destroys every record at once; pointers still stored in bodies must not be followed afterwards.
void BodyUserData::releaseAll() { store().clear(); }

}  // namespace tractor
