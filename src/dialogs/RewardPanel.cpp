/*
 * Fills the widgets of one reward panel, which it finds by node name. The claim button is looked
 * up once at construction, the other widgets on each call. A missing panel or widget turns the
 * call concerned into a no-op.
 */
#include "dialogs/RewardPanel.h"

#include "dialogs/RewardIcons.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"

RewardPanel::RewardPanel(Widget* panel)
    : panel(panel), button(panel ? dynamic_cast<Button*>(seekNodeByName(panel, "Get_Btn01")) : nullptr) {}

void RewardPanel::showReward(int type, int num, bool withPicture) {
    if (panel == nullptr) return;
    // With withPicture false the picture stays as the layout or an earlier call left it; only the
    // amount changes.
    if (withPicture) RewardIcons::show(dynamic_cast<ImageView*>(seekNodeByName(panel, "RewardUI_Prop_Img")), type);
    if (auto* amount = dynamic_cast<Text*>(seekNodeByName(panel, "Img_Num"))) amount->setString(RewardIcons::amountText(num));
}

void RewardPanel::setCaption(const std::string& text) {
    if (auto* caption = panel ? dynamic_cast<Text*>(seekNodeByName(panel, "Title_Txt")) : nullptr) caption->setString(text);
}

void RewardPanel::setStamped(bool stamped) {
    if (Widget* stamp = panel ? seekNodeByName(panel, "RewardUI_Get_Bg") : nullptr) stamp->setVisible(stamped);
}

void RewardPanel::setClaimable(bool claimable) {
    if (button == nullptr) return;
    button->setBright(claimable);
    button->setTouchEnabled(claimable);
}
