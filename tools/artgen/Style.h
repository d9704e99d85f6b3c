// The one place that decides the look: palette, outlines, shading and texture noise.
// Restyle the whole game by editing Style.cpp.
#pragma once

#include "Raster.h"

namespace artgen {

struct Style {
    // Drawing
    Color outline;
    float outlineWidth;        // pixels, at the frame's own resolution
    float shade;               // light-side / dark-side contrast
    float rim;                 // edge darkening
    float skinNoise;           // texture noise on skin and cloth

    // Hero: must stand out on every floor
    Color heroArmour, heroTrim, heroSkin, heroHelmet, heroGun, heroGunMetal;
    // Zombies are drawn light: the game tints them (multiplies) per kind
    Color zombieSkin, zombieShirt, zombiePants, zombieWound, zombieEye, zombieHair;
    Color ogreSkin, ogreBelly, ogreCloth;
    Color trollSkin, trollTusk, trollHair;
    Color vampireCloak, vampireLining, vampireSkin, vampireEye;
    Color wormBody, wormBelly, worm2Body, worm2Belly, eggShell, egg2Shell;
    Color spawnerFlesh, spawnerMouth;
    Color golemStone, golemCrack, golemMoss;
    Color werewolfFur, werewolfBelly, werewolfClaw;
    Color wyvernScale, wyvernWing, wyvernBelly, wyvernHorn;
    Color ice, iceDeep;
    Color blood, bloodDark, goo, gooDark;
    // Effects
    Color fireCore, fireMid, fireEdge, smoke, spark, frostCore, frostEdge, laserCyan, laserRed, shockRing;
    Color bulletYellow, bulletBlue, bulletGreen, bulletFire;
    // Share of a bullet streak's half-width that is dark edge: the game draws pistol streaks under
    // 4 px wide, and only an edge that wide still shows on snow and sand.
    float streakRim;
    // Pickups and HUD
    Color gold, goldDark, diamond, propRim, uiPanel, uiPanelDark, uiFrame, uiAccent, uiAccentDark, uiText, uiWarning, uiGood;
    // Floors, one per season (base, detail) and the TD field
    Color floorBase[7], floorDetail[7];
};

const Style& style();

// Standard paints built from the style.
Paint bodyPaint(Color fill, float noise = -1.0f);
Paint flatPaint(Color fill);
Paint glowPaint(Color fill, float softness = 3.0f);

}  // namespace artgen
