#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/events/EventDispatcher.h"

namespace pf {

/// A listener's subscription that ends itself: when the handle goes (or is reset), its
/// listener is removed from the dispatcher, unless the dispatcher has gone first. Whoever
/// subscribes for a while keeps the handles and lets them go together, rather than
/// unsubscribing each one by hand.
class Subscription {
public:
    Subscription() = default;
    Subscription(EventDispatcher& source, std::string type, ListenerKey key, Listener fn)
        : source_(&source), alive_(source.aliveToken()), type_(std::move(type)), key_(std::move(key)) {
        source.addEventListener(type_, key_, std::move(fn));
    }
    /// Member-function form: Subscription(button, EventType::CLICK, this, &Screen::onPlay).
    template <class T, class E>
    Subscription(EventDispatcher& source, const std::string& type, T* obj, void (T::*fn)(E&))
        : source_(&source), alive_(source.aliveToken()), type_(type), key_(ListenerKey::of(obj, fn)) {
        source.addEventListener(type, obj, fn);
    }
    ~Subscription() { reset(); }

    Subscription(Subscription&& o) noexcept { *this = std::move(o); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            source_ = std::exchange(o.source_, nullptr);
            alive_ = std::move(o.alive_);
            type_ = std::move(o.type_);
            key_ = std::move(o.key_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    /// Ends the subscription now.
    void reset() {
        if (source_ && !alive_.expired()) source_->removeEventListener(type_, key_);
        source_ = nullptr;
    }
    bool active() const { return source_ && !alive_.expired(); }

private:
    EventDispatcher* source_ = nullptr;
    std::weak_ptr<bool> alive_;
    std::string type_;
    ListenerKey key_;
};

}  // namespace pf
