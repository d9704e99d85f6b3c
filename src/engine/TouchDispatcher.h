#pragma once

#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"
#include "engine/TouchHandler.h"

// Hands touches to targeted handlers. Handlers are asked in priority order (lower first, equal
// priorities in registration order) when a touch begins; one that claims a swallowing touch ends
// the round. Moves, ends and cancels go only to the claimants. Handlers may be added or removed
// from inside a callback: removed ones hear nothing more at once, added ones take part from the
// next touch event.
class TouchDispatcher {
public:
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;
    void setPriority(TouchHandler* handler, int priority);

    // Fed by the window host: one touch event in design coordinates.
    void handleTouch(int touchId, Vec2 location, TouchPhase phase);
    // Cancels every touch in progress (the application goes to the background, a scene changes).
    void cancelAllTouches();
    size_t getActiveTouchCount() const;

    // While disabled (during a scene transition) new touches are ignored.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        unsigned sequence;
        bool removed;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchHandler*> claimants;
        bool over = false;  // ended or cancelled; erased once no dispatch is under way
    };

    void beginTouch(int touchId, Vec2 location);
    void endTouch(ActiveTouch& active, TouchPhase phase);
    void deliver(ActiveTouch& active, TouchPhase phase);
    bool isLive(const TouchHandler* handler) const;
    void insertSorted(const Entry& entry);
    void finishDispatch();

    std::vector<Entry> handlers_;
    std::vector<Entry> pendingHandlers_;
    std::unordered_map<int, ActiveTouch> touches_;
    unsigned nextSequence_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};
