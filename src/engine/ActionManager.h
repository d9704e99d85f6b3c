#pragma once

#include <cstddef>
#include <set>
#include <unordered_map>
#include <vector>

class Action;
class Node;

// Runs every action, target by target in the order the targets first got one, once per frame.
// Targets are retained while they have actions. Steady frames allocate nothing.
// Actions added during a frame's update start stepping in the next frame's update.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Returns the action now running: an action already running on a node is not shared (it can
    // drive one target only); a copy runs instead, with a note on stderr.
    Action* addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Lets go now, rather than at the end of the next update, of the actions removed so far and of
    // the targets they leave without actions. Inside an update it leaves that to the update's end.
    void dropRemovedActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Pauses every target that has a running (unpaused) action and returns exactly those targets.
    // The caller retains them if it keeps the set across frames.
    std::set<Node*> pauseAllRunningActions();
    // Resumes exactly the given targets.
    void resumeTargets(const std::set<Node*>& targets);

    // True while some unpaused target has an action: something on the screen moves.
    bool hasRunningActions() const;

    // One frame: steps every action of every unpaused target.
    void update(float dt);

private:
    struct Slot {
        Action* action;        // nullptr once removed; the slot goes at the next compaction
        unsigned long serial;  // the update it was added in; it first steps in a later one
    };
    static constexpr size_t kSlotsPerTarget = 4;
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool holed = false;  // has a removed slot and waits in holed_ for the next compaction
        size_t index = 0;    // its place in elements_
    };

    Element* find(const Node* target) const;
    bool isRunning(const Action* action) const;
    void removeSlot(Element& element, Slot& slot);
    // Drops removed slots and elements left without actions (releasing their targets). Runs at
    // the end of update, never inside a caller's own clean-up, so no target dies mid-call. Only the
    // elements that lost a slot are looked at: a crowd's walk loops are not walked twice a frame.
    void compact();
    // Closes the gaps dropped elements left in elements_.
    void closeGaps();

    // Order of arrival; an element that ran out of actions leaves a gap (nullptr), closed once the
    // gaps are a quarter of it, so a drop in a crowd of thousands does not move them all.
    std::vector<Element*> elements_;
    size_t gaps_ = 0;
    using TargetMap = std::unordered_map<const Node*, Element*>;
    TargetMap byTarget_;
    std::vector<Element*> spareElements_;
    // Map entries of targets that ran out of actions, kept to file the next target without allocating.
    std::vector<TargetMap::node_type> spareEntries_;
    std::vector<Element*> holed_;
    std::vector<Element*> dropped_;
    unsigned long serial_ = 0;
    bool updating_ = false;
};
