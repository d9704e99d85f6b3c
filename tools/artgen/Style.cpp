/*
 * Holds the palette and drawing constants in one Style, filled once and shared read-only through
 * style(), and builds the standard paints. bodyPaint gives a shaded, textured and outlined fill
 * and reads its settings from that Style; flatPaint and glowPaint take the colour they are given
 * and rely on Paint's defaults for what they do not set. A change to the shared values therefore
 * reaches flat shapes and glows only through the colours callers pass in.
 */
#include "Style.h"

namespace artgen {

namespace {

Style makeStyle() {
    // Value-initialised, so a number left out below is 0 and a colour left out is Color's default,
    // opaque black.
    Style s{};
    s.outline = rgb(18, 14, 16);
    s.outlineWidth = 1.4f;
    s.shade = 0.32f;
    s.rim = 0.28f;
    s.skinNoise = 0.10f;

    s.heroArmour = rgb(40, 120, 230);
    s.heroTrim = rgb(255, 200, 40);
    s.heroSkin = rgb(240, 190, 150);
    s.heroHelmet = rgb(250, 245, 235);
    s.heroGun = rgb(60, 60, 70);
    s.heroGunMetal = rgb(170, 175, 185);

    s.zombieSkin = rgb(175, 215, 150);
    s.zombieShirt = rgb(215, 205, 190);
    s.zombiePants = rgb(120, 130, 170);
    s.zombieHair = rgb(70, 60, 50);
    s.zombieWound = rgb(170, 40, 40);
    s.zombieEye = rgb(255, 250, 170);

    s.ogreSkin = rgb(225, 190, 160);
    s.ogreBelly = rgb(240, 215, 190);
    s.ogreCloth = rgb(160, 120, 80);

    s.trollSkin = rgb(110, 150, 175);
    s.trollTusk = rgb(245, 240, 220);
    s.trollHair = rgb(60, 60, 80);

    s.vampireCloak = rgb(70, 30, 90);
    s.vampireLining = rgb(190, 20, 40);
    s.vampireSkin = rgb(230, 225, 235);
    s.vampireEye = rgb(255, 40, 40);

    s.wormBody = rgb(205, 140, 150);
    s.wormBelly = rgb(240, 200, 200);
    s.worm2Body = rgb(150, 190, 80);
    s.worm2Belly = rgb(215, 235, 150);
    s.eggShell = rgb(235, 220, 190);
    s.egg2Shell = rgb(190, 220, 150);

    s.spawnerFlesh = rgb(235, 225, 220);
    s.spawnerMouth = rgb(120, 30, 40);

    s.golemStone = rgb(140, 125, 110);
    s.golemCrack = rgb(255, 140, 30);
    s.golemMoss = rgb(95, 125, 70);

    s.werewolfFur = rgb(120, 85, 55);
    s.werewolfBelly = rgb(190, 160, 125);
    s.werewolfClaw = rgb(240, 235, 220);

    s.wyvernScale = rgb(170, 40, 35);
    s.wyvernWing = rgb(110, 30, 45);
    s.wyvernBelly = rgb(235, 175, 90);
    s.wyvernHorn = rgb(245, 230, 200);

    s.ice = rgb(170, 225, 255, 0.92f);
    s.iceDeep = rgb(60, 150, 230, 0.95f);

    s.blood = rgb(150, 15, 20);
    s.bloodDark = rgb(80, 5, 10);
    s.goo = rgb(150, 230, 40);
    s.gooDark = rgb(60, 130, 20);

    s.fireCore = rgb(255, 250, 200);
    s.fireMid = rgb(255, 160, 30);
    s.fireEdge = rgb(220, 50, 10);
    s.smoke = rgb(70, 65, 60);
    s.spark = rgb(255, 240, 150);
    s.frostCore = rgb(235, 250, 255);
    s.frostEdge = rgb(80, 180, 255);
    s.laserCyan = rgb(80, 255, 255);
    s.laserRed = rgb(255, 60, 80);
    s.shockRing = rgb(235, 220, 180);

    s.bulletYellow = rgb(255, 230, 90);
    s.bulletBlue = rgb(90, 190, 255);
    s.bulletGreen = rgb(120, 255, 110);
    s.bulletFire = rgb(255, 120, 40);
    s.streakRim = 0.4f;

    s.gold = rgb(255, 205, 40);
    s.goldDark = rgb(185, 120, 10);
    s.diamond = rgb(110, 220, 255);
    s.propRim = rgb(255, 255, 255);
    s.uiPanel = rgb(48, 56, 72, 0.94f);
    s.uiPanelDark = rgb(24, 28, 38, 0.96f);
    s.uiFrame = rgb(150, 160, 180);
    s.uiAccent = rgb(255, 170, 30);
    s.uiAccentDark = rgb(170, 90, 10);
    s.uiText = rgb(245, 245, 240);
    s.uiWarning = rgb(230, 50, 40);
    s.uiGood = rgb(70, 200, 80);

    // Seasons 1..6: city asphalt, grass field, desert sand, snow, swamp, lava rock; 0 is the TD field.
    s.floorBase[0] = rgb(92, 104, 70);
    s.floorDetail[0] = rgb(70, 80, 52);
    s.floorBase[1] = rgb(78, 80, 84);
    s.floorDetail[1] = rgb(112, 110, 100);
    s.floorBase[2] = rgb(74, 102, 54);
    s.floorDetail[2] = rgb(100, 84, 58);
    s.floorBase[3] = rgb(176, 146, 98);
    s.floorDetail[3] = rgb(140, 110, 72);
    s.floorBase[4] = rgb(196, 206, 214);
    s.floorDetail[4] = rgb(150, 165, 180);
    s.floorBase[5] = rgb(60, 72, 58);
    s.floorDetail[5] = rgb(86, 70, 52);
    s.floorBase[6] = rgb(64, 52, 50);
    s.floorDetail[6] = rgb(38, 32, 34);
    return s;
}

}  // namespace

const Style& style() {
    // Built on the first call, with initialisation that C++ makes thread-safe, and kept until the
    // program ends, so callers may hold the reference. Being local also lets code that runs during
    // static initialisation call it.
    static const Style s = makeStyle();
    return s;
}

Paint bodyPaint(Color fill, float noise) {
    const Style& s = style();
    Paint p;
    p.fill = fill;
    p.shade = s.shade;
    p.rim = s.rim;
    // Negative, the default, means the style's own 0.10; 0 has to stay distinct because it asks
    // for no texture at all.
    p.noise = noise < 0 ? s.skinNoise : noise;
    p.outline = s.outline;
    p.outlineWidth = s.outlineWidth;
    return p;
}

Paint flatPaint(Color fill) {
    Paint p;
    p.fill = fill;
    // Paint's defaults are 0.35 and 0.25, so both must be cleared for an even colour. The outline
    // needs nothing, since its default alpha of 0 already means none.
    p.shade = 0;
    p.rim = 0;
    return p;
}

Paint glowPaint(Color fill, float softness) {
    Paint p;
    p.fill = fill;
    p.shade = 0;
    p.rim = 0;
    // Added light brightens what is beneath instead of covering it, so overlapping glows build up.
    p.additive = true;
    p.softness = softness;
    return p;
}

}  // namespace artgen
