// Glyphs shared by pickups, HUD buttons and item icons, and gun silhouettes for gun icons.
#pragma once

#include <string>

#include "Raster.h"
#include "Tables.h"

namespace artgen {

enum class Glyph {
    Burst, Cross, Snowflake, Radiation, Shield, Bolt, Spiral, Clock, Coin, Diamond, Grenade, Medkit, Magnet, Bullet,
    Pause, Reload, Play, Close, Help, Lock, Star, Music, Speaker, Vibrate, Plus, Minus, Gift, Check,
};

// Draws the glyph centred on the origin, fitting a square of `size`.
void drawGlyph(Canvas& canvas, Glyph glyph, float size);
// A side view of a gun of the family, muzzle to the right, `length` long, centred on the origin.
void drawGunSide(Canvas& canvas, GunFamily family, float length, unsigned variant);
// A round pickup: glowing disc with the glyph, readable on every floor.
Image pickupImage(Glyph glyph, int size, Color disc);
// Item icons are chosen by words in their names ("grenade", "medkit", "gold", ...).
Glyph glyphForName(const std::string& name);

}  // namespace artgen
