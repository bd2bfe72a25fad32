#pragma once

#include <string>

namespace pf {

class EventDispatcher;

/// Event kinds the game listens for; listeners subscribe by these strings.
namespace EventType {
inline const std::string ENTER_FRAME = "enterFrame";
inline const std::string ADDED_TO_STAGE = "addedToStage";
inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
inline const std::string CLICK = "click";
inline const std::string KEY_DOWN = "keyDown";
inline const std::string KEY_UP = "keyUp";
inline const std::string TOUCH_BEGIN = "touchBegin";
inline const std::string TOUCH_END = "touchEnd";
inline const std::string ACTIVATE = "activate";
inline const std::string DEACTIVATE = "deactivate";
inline const std::string TIMER = "timer";
inline const std::string PROGRESS = "progress";
inline const std::string COMPLETE = "complete";
inline const std::string SCROLL = "scroll";
/// The screen changed size (a window resized, full screen toggled); sent on the application.
inline const std::string RESIZE = "resize";
}  // namespace EventType

class Event {
public:
    explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    void stopPropagation() { propagationStopped = true; }
    void preventDefault() { defaultPrevented = true; }
    bool isPropagationStopped() const { return propagationStopped; }
    bool isDefaultPrevented() const { return defaultPrevented; }

    template <class T>
    T* as() {
        return dynamic_cast<T*>(this);
    }

private:
    bool propagationStopped = false;
    bool defaultPrevented = false;
};

/// Standard key codes (the classic virtual key numbers: arrows 37-40, Space 32, ...).
namespace Keyboard {
constexpr int BACKSPACE = 8;
constexpr int ENTER = 13;
constexpr int SHIFT = 16;
constexpr int CONTROL = 17;
constexpr int ESCAPE = 27;
constexpr int SPACE = 32;
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int P = 80;
constexpr int M = 77;
/// The device's Back key (Android); desktop builds report Escape as this key. Chosen above
/// every code a keyboard key reports (0-255), so it never stands for one of them.
constexpr int BACK = 0x1000;
}  // namespace Keyboard

class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, int keyCode) : Event(std::move(type), true), keyCode(keyCode) {}
    int keyCode;
};

class MouseEvent : public Event {
public:
    MouseEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true), stageX(stageX), stageY(stageY) {}
    double stageX;
    double stageY;
};

class TouchEvent : public Event {
public:
    TouchEvent(std::string type, int touchPointID, double stageX, double stageY)
        : Event(std::move(type), true), touchPointID(touchPointID), stageX(stageX), stageY(stageY) {}
    /// Never 0: backends number touch points from 1.
    int touchPointID;
    double stageX;
    double stageY;
};

class ProgressEvent : public Event {
public:
    ProgressEvent(double bytesLoaded, double bytesTotal)
        : Event(EventType::PROGRESS), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}
    double bytesLoaded;
    double bytesTotal;
};

}  // namespace pf
