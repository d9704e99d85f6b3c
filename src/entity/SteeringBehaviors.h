#pragma once

#include <concepts>

#include "engine/Geometry.h"
#include "entity/CellSpacePartition.h"
#include "entity/RandomNumbers.h"

// What a combatant must offer to be steered: its map position, a unit heading, its
// current speed limit and the point it aims at when it pursues another position.
// Checked where the calculator is built, not on the class: a combatant names SteeringBehaviors<Self>
// inside its own definition, while it is still incomplete.
template <class Bot>
concept SteeringOwner = requires(Bot& bot) {
    { bot.getPosition() } -> std::convertible_to<Vec2>;
    { bot.getHeading() } -> std::convertible_to<Vec2>;
    { bot.getSpeed() } -> std::convertible_to<float>;
    { bot.getTargetPosition(bot.getPosition()) } -> std::convertible_to<Vec2>;
};

// Sums a combatant's active steering forces into one vector each frame. The owner adds the result to its
// velocity and limits the speed itself; nothing here is capped. One per combatant, owned by it: the
// combatant base builds SteeringBehaviors<Self>(this, the world's CellSpacePartition<Self*>).
template <class Bot>
class SteeringBehaviors {
public:
    // Bit values of the behaviours that can be switched on.
    enum class Behavior : unsigned {
        Pursuit = 2,         // towards the target's aim point
        Push = 4,            // a constant (-10, 0) towards smaller x
        NeighborQuery = 32,  // fills the grid's neighbours, no force of its own
        Separation = 64,     // away from neighbours, closer ones harder
        Alignment = 128,     // towards the neighbours' average heading
    };

    static constexpr float neighborRadius = 150.0f;
    static constexpr Vec2 pushForce{-10.0f, 0.0f};

    // cellSpace may be null (no neighbours, so separation and alignment add nothing).
    SteeringBehaviors(Bot* owner, CellSpacePartition<Bot*>* cellSpace) : owner(owner), cellSpace(cellSpace) {
        static_assert(SteeringOwner<Bot>, "a steered combatant needs getPosition, getHeading, getSpeed and "
                                          "getTargetPosition");
    }
    virtual ~SteeringBehaviors() = default;

    SteeringBehaviors(const SteeringBehaviors&) = delete;
    SteeringBehaviors& operator=(const SteeringBehaviors&) = delete;

    // The frame's steering force, also kept for getSteeringForce(); dt is not needed by any behaviour.
    Vec2 calculate(float /*dt*/) {
        steeringForce = Vec2();
        if (isOn(Behavior::Pursuit) && target != nullptr && owner->getSpeed() > 0.0f) {
            steeringForce += pursuitTest(target);
        }
        if (isOn(Behavior::Push)) {
            steeringForce += pushForce;
        }
        if (cellSpaceOn && cellSpace != nullptr) {
            if (isOn(Behavior::NeighborQuery) || isOn(Behavior::Separation) || isOn(Behavior::Alignment)) {
                cellSpace->CalculateNeighbors(Vec2(owner->getPosition()), neighborRadius);
            }
            if (isOn(Behavior::Separation)) {
                steeringForce += SeparationPlus();
            }
            if (isOn(Behavior::Alignment)) {
                steeringForce += AlignmentPlus();
            }
        }
        return steeringForce;
    }

    // From the owner to where it aims at the target (the owner spreads pursuers around it).
    Vec2 pursuitTest(Bot* pursued) {
        return Vec2(owner->getTargetPosition(pursued->getPosition())) - Vec2(owner->getPosition());
    }

    // Inverse-distance push away from every current neighbour but the owner. Two bodies on the same spot
    // part in a random direction instead of dividing by zero.
    Vec2 SeparationPlus() {
        Vec2 force;
        if (cellSpace == nullptr) {
            return force;
        }
        const Vec2 ownerPosition = owner->getPosition();
        for (Bot* neighbor : cellSpace->getNeighbors()) {
            if (neighbor == owner) {
                continue;
            }
            Vec2 away = ownerPosition - Vec2(neighbor->getPosition());
            if (away.length() < 1e-5f) {
                away = Vec2(static_cast<float>(RandFloat() - RandFloat()),
                            static_cast<float>(RandFloat() - RandFloat()));
            }
            const float distance = away.length();
            // A random draw of exactly zero cannot be divided by; it pushes with unit strength along +x.
            force += distance > 0.0f ? away / distance / distance : Vec2(1.0f, 0.0f);
        }
        return force;
    }

    // Average heading of the current neighbours (the owner counts when it is among them) minus the
    // owner's heading; zero without neighbours.
    Vec2 AlignmentPlus() {
        if (cellSpace == nullptr) {
            return Vec2();
        }
        Vec2 headingSum;
        int count = 0;
        for (Bot* neighbor : cellSpace->getNeighbors()) {
            headingSum += Vec2(neighbor->getHeading());
            ++count;
        }
        if (count == 0) {
            return Vec2();
        }
        return headingSum / static_cast<float>(count) - Vec2(owner->getHeading());
    }

    void switchOn(Behavior behavior) { flags |= static_cast<unsigned>(behavior); }
    void switchOff(Behavior behavior) { flags &= ~static_cast<unsigned>(behavior); }
    bool isOn(Behavior behavior) const { return (flags & static_cast<unsigned>(behavior)) != 0; }

    // Pursuit with no target adds nothing.
    void setTarget(Bot* pursued) { target = pursued; }
    Bot* getTarget() const { return target; }

    // While on, the owner keeps its grid cell up to date after moving and neighbours are queried.
    void setCellSpaceOn(bool on) { cellSpaceOn = on; }
    bool isCellSpaceOn() const { return cellSpaceOn; }

    const Vec2& getSteeringForce() const { return steeringForce; }

private:
    Bot* owner;
    CellSpacePartition<Bot*>* cellSpace;
    Bot* target = nullptr;
    unsigned flags = 0;
    Vec2 steeringForce;
    bool cellSpaceOn = true;
};
