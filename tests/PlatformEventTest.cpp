/*
 * Checks how listeners are kept and called, first on a bare EventDispatcher and then on trees of
 * Clips. The bare dispatcher tests change the listener list from inside a running dispatch, or end
 * subscriptions through their handles, then count or log what still runs. The tree tests follow an
 * event from its target up through the ancestors, including when listeners detach objects on that
 * path. The last one builds an Application for its stage and logs which objects hear that they
 * joined or left it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/events/Subscription.h"
#include "tests/PlatformFakes.h"

namespace pf {
namespace {

// The tests add under one call and remove under another, so two keys made from the same text must
// compare as the same listener.
ListenerKey key(const char* tag) { return {nullptr, tag}; }

TEST(PlatformEvents, RemovalDuringDispatchSilencesAtOnceAdditionWaits) {
    EventDispatcher d;
    std::vector<std::string> calls;
    d.addEventListener("x", key("a"), [&](Event&) {
        calls.push_back("a");
        d.removeEventListener("x", key("b"));
        d.addEventListener("x", key("c"), [&](Event&) { calls.push_back("c"); });
    });
    d.addEventListener("x", key("b"), [&](Event&) { calls.push_back("b"); });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    // In this pass a removes b again, which is already gone, and adds c again under a key already
    // present; c must still be heard exactly once.
    d.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST(PlatformEvents, SameKeyTwiceKeepsOneAndAListenerMayRemoveItself) {
    EventDispatcher d;
    int first = 0, second = 0;
    d.addEventListener("x", key("k"), [&](Event&) { ++first; });
    // Adding under a key already in use replaces the earlier callback, so first stays 0. The
    // replacement removes itself while running, so the second dispatch finds no listener and
    // second stays 1.
    d.addEventListener("x", key("k"), [&](Event&) {
        ++second;
        d.removeEventListener("x", key("k"));
    });
    Event e("x");
    d.dispatchEvent(e);
    d.dispatchEvent(e);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

struct Recorder {
    std::vector<std::string> log;
    // Logs target@currentTarget, so "leaf@mid" means leaf dispatched and mid is hearing it. Both
    // must be DisplayObjects, since the cast results are used unchecked.
    void onEvent(Event& e) {
        auto* t = dynamic_cast<DisplayObject*>(e.target);
        auto* c = dynamic_cast<DisplayObject*>(e.currentTarget);
        log.push_back(t->name + "@" + c->name);
    }
};

// A handle ends its subscription when it goes, when reset, or when moved over; one whose
// dispatcher went first does nothing.
TEST(PlatformEvents, SubscriptionsEndWithTheirHandles) {
    auto d = std::make_unique<EventDispatcher>();
    int calls = 0;
    Event e("x");
    std::vector<Subscription> held;
    // The callbacks add 1, 10 and later 100, so each total shows which ones ran: 11 is a and b, a
    // further 1 is a alone, a further 100 is c alone.
    held.emplace_back(*d, "x", key("a"), [&](Event&) { ++calls; });
    held.emplace_back(*d, "x", key("b"), [&](Event&) { calls += 10; });
    d->dispatchEvent(e);
    EXPECT_EQ(calls, 11);
    Subscription moved = std::move(held[0]);
    EXPECT_FALSE(held[0].active());
    d->dispatchEvent(e);
    EXPECT_EQ(calls, 22) << "a handle moved from keeps nothing, the one moved to keeps it";
    held.clear();
    d->dispatchEvent(e);
    EXPECT_EQ(calls, 23) << "clearing the list ends b";
    moved = Subscription(*d, "x", key("c"), [&](Event&) { calls += 100; });
    d->dispatchEvent(e);
    EXPECT_EQ(calls, 123) << "assigning over a handle ends what it held";
    // The handle outlives its dispatcher here: it must report inactive, and resetting it must not
    // reach for the destroyed object.
    d.reset();
    EXPECT_FALSE(moved.active());
    moved.reset();
}

TEST(PlatformEvents, BubblingVisitsAncestorsUntilStopped) {
    auto top = std::make_shared<Clip>();
    auto mid = std::make_shared<Clip>();
    auto leaf = std::make_shared<Clip>();
    top->name = "top";
    mid->name = "mid";
    leaf->name = "leaf";
    top->addChild(mid);
    mid->addChild(leaf);
    Recorder r;
    for (auto* o : {top.get(), mid.get(), leaf.get()}) o->addEventListener("x", &r, &Recorder::onEvent);
    Event plain("x");
    leaf->dispatchEvent(plain);
    EXPECT_EQ(r.log, (std::vector<std::string>{"leaf@leaf"}));
    r.log.clear();
    Event bubbling("x", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(r.log, (std::vector<std::string>{"leaf@leaf", "leaf@mid", "leaf@top"}));
    r.log.clear();
    // Added to mid after its recorder, so mid still logs the event and only top is cut off.
    mid->addEventListener("x", ListenerKey{nullptr, "stop"}, [](Event& e) { e.stopPropagation(); });
    Event stopped("x", true);
    leaf->dispatchEvent(stopped);
    EXPECT_EQ(r.log, (std::vector<std::string>{"leaf@leaf", "leaf@mid"}));
}

TEST(PlatformEvents, ListenersMayRemoveTheirObjectAndItsSiblings) {
    auto parent = std::make_shared<Clip>();
    std::weak_ptr<DisplayObject> watch;
    {
        auto a = std::make_shared<Clip>();
        auto b = std::make_shared<Clip>();
        watch = a;
        parent->addChild(a);
        parent->addChild(b);
        int heard = 0;
        // Raw pointers are captured because a listener owning its own object would keep it alive,
        // and the expiry check at the end would fail.
        a->addEventListener("x", key("drop"), [&, pa = parent.get(), ra = a.get(), rb = b.get()](Event&) {
            pa->removeChild(rb);
            pa->removeChild(ra);
            ++heard;
        });
        parent->addEventListener("x", key("p"), [&](Event&) { ++heard; });
        a.reset();
        Event e("x", true);
        // After a.reset() the parent is the only owner, so the listener's removal would destroy a
        // in mid-dispatch; the temporary from lock() holds it until the statement ends.
        watch.lock()->dispatchEvent(e);
        EXPECT_EQ(heard, 2);  // the old parent was on the path before the removal
    }
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(watch.expired());
}

TEST(PlatformEvents, StageEventsReachTheWholeSubtreeOnce) {
    testing::FakeBackend backend;
    Application app(backend, "/nonexistent", 1);
    auto group = std::make_shared<Clip>();
    auto inner = std::make_shared<Clip>();
    auto leaf = std::make_shared<Clip>();
    group->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> log;
    for (auto [o, n] :
         {std::pair{group.get(), "group"}, std::pair{inner.get(), "inner"}, std::pair{leaf.get(), "leaf"}}) {
        // The listeners outlive this iteration, so each captures its own copy of the name.
        std::string name = n;
        o->addEventListener(EventType::ADDED_TO_STAGE, key("a"),
                            [&log, name](Event&) { log.push_back("+" + name); });
        o->addEventListener(EventType::REMOVED_FROM_STAGE, key("r"),
                            [&log, name](Event&) { log.push_back("-" + name); });
    }
    auto holder = std::make_shared<Clip>();
    holder->addChild(group);
    EXPECT_TRUE(log.empty());
    app.stage().addChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"+group", "+inner", "+leaf"}));
    log.clear();
    // Moving within the stage is a removal and an addition.
    app.stage().addChild(inner->parent()->sharedChild(inner.get()));
    EXPECT_EQ(log, (std::vector<std::string>{"-inner", "-leaf", "+inner", "+leaf"}));
    log.clear();
    app.stage().removeChild(holder.get());
    // The holder has no listener, and inner now sits directly on the stage with leaf below it, so
    // only group is heard leaving.
    EXPECT_EQ(log, (std::vector<std::string>{"-group"}));
    EXPECT_EQ(inner->stage(), &app.stage());
    EXPECT_EQ(group->stage(), nullptr);
}

}  // namespace
}  // namespace pf
