/*
 * Turns reward types into pictures and amounts into text. show and showFitted load the icon sheet
 * themselves when it is needed; show keeps the size of the box in the layout, while showFitted
 * scales a named frame to a given size.
 */
#include "dialogs/RewardIcons.h"

#include <algorithm>
#include <cstdio>

#include "engine/ImageView.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr const char* kIconSheet = "plists/icons.plist";

// Reward type t is entry t - 1.
constexpr const char* kRewardFrames[] = {
    "Item_Diamond_Img02.png", "Item_Gold_Img02.png", "Item_Grenade.png", "Item_Medkit.png",
    "Item_Piece_Ak47.png",    "Item_Piece_M16a3.png", "Item_m1216.png",  "Item_cold_ice.png",
    "gun47.png",              "gatling_gold.png",     "Prop_Magnet.png", "Prop_Bullet.png",
};
constexpr int kRewardTypes = sizeof(kRewardFrames) / sizeof(kRewardFrames[0]);

}  // namespace

std::string RewardIcons::frameName(int type) {
    // The twelve types run from 1 to 12; 0 or 13 gives an empty name, which show takes as a sign
    // to hide the image.
    if (type < 1 || type > kRewardTypes) return {};
    return kRewardFrames[type - 1];
}

std::string RewardIcons::amountText(int num) {
    char text[24];
    std::snprintf(text, sizeof text, "x%d", num);
    return text;
}

void RewardIcons::load() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The first frame stands for the whole sheet: if it is cached, nothing is loaded again.
    if (!frames->hasSpriteFrame(kRewardFrames[0])) frames->addSpriteFramesWithFile(kIconSheet);
}

void RewardIcons::show(ImageView* image, int type) {
    if (image == nullptr) return;
    std::string frame = frameName(type);
    image->setVisible(!frame.empty());
    if (frame.empty()) return;
    load();
    // The layout gives the box the picture fills.
    Size box = image->getContentSize();
    image->loadTexture(frame, ImageSource::Frame);
    // Put back because loading a texture can change the content size. A box without area is left
    // alone.
    if (box.width > 0 && box.height > 0) image->setContentSize(box);
}

void RewardIcons::showFitted(ImageView* image, const std::string& frame, float width, float height) {
    if (image == nullptr) return;
    load();
    image->loadTexture(frame, ImageSource::Frame);
    Size size = image->getContentSize();
    // The smaller ratio keeps the whole picture inside without distortion: 200 by 100 into 80 by
    // 80 gives 0.4, so 80 by 40. Small pictures are enlarged, and one without a size keeps scale
    // 1, which avoids dividing by zero.
    float scale = size.width > 0 && size.height > 0 ? std::min(width / size.width, height / size.height) : 1.0f;
    image->setScale(scale);
}
