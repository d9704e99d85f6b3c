// A top-down body seen from above, facing up: feet, torso, arms and head, posed per frame.
// Zombies, ogres, trolls, vampires, golems and werewolves are all creatures with their own look.
#pragma once

#include "Raster.h"

namespace artgen {

struct CreatureLook {
    Color skin, torso, legs, accent, eye, hairColor, bellyColor;
    float shoulder = 14;       // half width of the shoulders
    float depth = 8;           // half depth of the torso
    float head = 8;
    float headForward = 3;     // head centre ahead of the torso centre
    float armLength = 16, armRadius = 3.5f, handRadius = 4;
    float hip = 6, footRadius = 4, strideLength = 7;
    int claws = 0;             // claws per hand
    float clawLength = 4;
    bool tusks = false, snout = false, horns = false, cape = false, ears = false, rocky = false, tail = false;
    bool hair = false, wounds = false, belly = false;
    bool club = false;         // a spiked club in the right hand
    bool mane = false;         // shaggy tufts down the back
    float noise = -1;          // texture noise; -1 = the style's default
};

struct CreaturePose {
    float stride = 0;                  // -1..1: left foot forward at 1
    float armLeft = 0, armRight = 0;   // degrees out from straight ahead (0 reaches forward)
    float reachLeft = 1, reachRight = 1;
    float twist = 0;                   // torso turn, degrees clockwise
    float lean = 0;                    // upper body shifted forward, pixels
    float bob = 1;                     // overall scale pulse
    float mouth = 0;                   // 0..1 open jaws (roars, bites)
    float fall = 0;                    // 0..1 falling on its back (deaths)
    float splay = 0;                   // extra spread of the limbs while falling
    float crouch = 0;                  // 0..1 gathered before a leap
};

void drawCreature(Canvas& canvas, const CreatureLook& look, const CreaturePose& pose);

// A pool of blood growing with t (0..1) under a body.
void drawBloodPool(Canvas& canvas, Vec centre, float radius, float t, unsigned seed);

// The frozen-statue version of a frame: the same silhouette in ice.
Image frozenCopy(const Image& source);

// Easing for animations.
float easeOut(float t);
float easeInOut(float t);
float pulse(float t);          // 0 -> 1 -> 0 over t in 0..1
float cycle(int index, int count);   // 0..1 phase of a looping frame

}  // namespace artgen

#include <functional>

#include "Atlas.h"

namespace artgen {

struct FrameRun;

// Frame geometry of a family: size and the anchor the game places the sprite by.
struct FrameBox {
    int width, height;
    Vec anchor;
    // Where the drawing origin sits, from the anchor point, in pixels (deaths use it to centre the fallen body).
    Vec originShift{0, 0};
    float drawScale = 1.0f;
};

using PoseFunction = std::function<CreaturePose(float t)>;
// Extra drawing after the body (weapons, glow); gets the phase.
using Overlay = std::function<void(Canvas&, float t)>;

// Draws every frame of `run` with the pose of its phase (looping phases run 0..1 exclusive).
void addCreatureAnimation(Atlas& atlas, const CreatureLook& look, const FrameRun& run, const FrameBox& box,
                          const PoseFunction& pose, const Overlay& under = {}, const Overlay& over = {});
// A death: falls on its back over the first half, blood spreads underneath.
void addCreatureDeath(Atlas& atlas, const CreatureLook& look, const FrameRun& run, const FrameBox& box, float bloodRadius,
                      unsigned seed);
Image renderCreature(const CreatureLook& look, const FrameBox& box, const CreaturePose& pose);

}  // namespace artgen
