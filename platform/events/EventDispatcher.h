#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace pf {

using Listener = std::function<void(Event&)>;

/// Identifies a subscription so it can be removed again: either an (object, member
/// function) pair or an explicit key chosen by the subscriber.
struct ListenerKey {
    const void* owner = nullptr;
    std::string tag;
    bool operator==(const ListenerKey& o) const { return owner == o.owner && tag == o.tag; }

    template <class T, class E>
    static ListenerKey of(T* obj, void (T::*fn)(E&)) {
        std::string bytes(sizeof(fn), '\0');
        std::memcpy(bytes.data(), &fn, sizeof(fn));
        return {obj, bytes};
    }
};

/// Listeners may subscribe, unsubscribe and remove display objects while an event is being
/// dispatched: a listener removed during a dispatch is not called any more by it, one
/// added during a dispatch is called from the next dispatch on.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Adding the same key for the same type twice keeps one subscription (the newer function).
    void addEventListener(const std::string& type, ListenerKey key, Listener fn);
    void removeEventListener(const std::string& type, const ListenerKey& key);
    bool hasEventListener(const std::string& type) const;

    /// Member-function form: addEventListener(EventType::CLICK, this, &Main::buttonClick).
    template <class T, class E>
    void addEventListener(const std::string& type, T* obj, void (T::*fn)(E&)) {
        addEventListener(type, ListenerKey::of(obj, fn), [obj, fn](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) (obj->*fn)(*typed);
        });
    }
    template <class T, class E>
    void removeEventListener(const std::string& type, T* obj, void (T::*fn)(E&)) {
        removeEventListener(type, ListenerKey::of(obj, fn));
    }

    /// Calls this object's listeners of the event's type (no bubbling; see DisplayObject).
    /// Returns false when a listener prevented the default action.
    virtual bool dispatchEvent(Event& e);

    /// Weak handle: tells whether this dispatcher still exists.
    std::weak_ptr<bool> aliveToken() const { return alive_; }

protected:
    void callListeners(Event& e);

private:
    struct Entry {
        std::string type;
        ListenerKey key;
        /// Shared so a subscription renewed while it runs can swap in its new function.
        std::shared_ptr<Listener> fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    std::shared_ptr<bool> alive_;
};

}  // namespace pf
