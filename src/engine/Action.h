#pragma once

#include "engine/Ref.h"

class Node;

// Something that changes a node over time, run by the ActionManager once per frame.
// An action runs on one target at a time; clone() gives a fresh copy to run elsewhere.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, unstarted copy.
    virtual Action* clone() const = 0;
    // The action that undoes this one; nullptr for absolute actions (move to, fade to, ...),
    // which have no reverse.
    virtual Action* reverse() const { return nullptr; }

    // Called once when the action starts on a target. Overrides call the base first.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action ends or is stopped. Overrides call the base last.
    virtual void stop() { target_ = nullptr; }
    // One frame of dt seconds.
    virtual void step(float dt) = 0;
    // Progress in [0, 1]: what the action looks like at that point.
    virtual void update(float progress) { (void)progress; }
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration. Composite actions drive their parts through advance(), which
// reports the time left over when a part ends inside a frame, so a sequence loses no time.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

    // Moves the action on by dt seconds. Returns the seconds left over past the end (>= 0) once
    // the action is done, or a negative number while it still runs.
    virtual float advance(float dt) = 0;
    void step(float dt) final { advance(dt); }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
    void setDuration(float duration) { duration_ = duration > 0 ? duration : 0; }

private:
    float duration_;
};
