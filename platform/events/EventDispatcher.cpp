#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace pf {

EventDispatcher::EventDispatcher() : alive_(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    for (auto& entry : listeners_) entry->removed = true;
}

void EventDispatcher::addEventListener(const std::string& type, ListenerKey key, Listener fn) {
    auto shared = std::make_shared<Listener>(std::move(fn));
    for (auto& entry : listeners_) {
        if (entry->type == type && entry->key == key) {
            // Renewed in place: same turn in the order, and a running old function stays alive.
            entry->fn = std::move(shared);
            return;
        }
    }
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->key = std::move(key);
    entry->fn = std::move(shared);
    listeners_.push_back(std::move(entry));
}

void EventDispatcher::removeEventListener(const std::string& type, const ListenerKey& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& e) { return e->type == type && e->key == key; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& e) { return e->type == type; });
}

bool EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    e.currentTarget = this;
    callListeners(e);
    return !e.isDefaultPrevented();
}

void EventDispatcher::callListeners(Event& e) {
    if (listeners_.empty()) return;
    // Listeners subscribed from here on wait for the next dispatch; the snapshot keeps each
    // entry (and its function) alive while it runs, even if it unsubscribes itself.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& entry : listeners_)
        if (entry->type == e.type) snapshot.push_back(entry);
    std::weak_ptr<bool> alive = alive_;
    for (const auto& entry : snapshot) {
        if (alive.expired()) return;
        if (entry->removed) continue;
        e.currentTarget = this;
        const std::shared_ptr<Listener> fn = entry->fn;
        if (fn && *fn) (*fn)(e);
    }
}

}  // namespace pf
