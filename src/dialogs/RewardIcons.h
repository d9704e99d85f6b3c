#pragma once

#include <string>

class ImageView;

// The pictures of the shared reward vocabulary (types 1 to 12) and of guns and items, all frames of
// the "icons" sheet, which is registered on first use.
class RewardIcons {
public:
    // The frame name of a reward type; empty for a type outside 1 to 12.
    static std::string frameName(int type);
    // Shows the reward type's picture in the image, at the image's own size (hidden for an unknown type).
    static void show(ImageView* image, int type);
    // Shows a named icon frame in the image, scaled to fit a box of width x height.
    static void showFitted(ImageView* image, const std::string& frame, float width, float height);
    // "x%d": how an amount is written under its picture.
    static std::string amountText(int num);
    // Makes sure the sheet is in the sprite-frame cache.
    static void load();
};
