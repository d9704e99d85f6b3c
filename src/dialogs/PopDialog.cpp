/*
 * Gives pop-ups their shared behaviour: loading a layout, blocking input to what lies beneath,
 * fading the backdrop, wiring buttons and closing. A subclass calls initWithLayout from its init
 * before binding anything, because widget lookups return nullptr until the root is loaded. The
 * default and back names are kept per dialog and handed to the UI group's focus whenever they
 * change. The mask starts transparent and fades in after the dialog has entered.
 */
#include "dialogs/PopDialog.h"

#include "dialogs/UpdateGoldHandler.h"

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "engine/Button.h"
#include "engine/FadeTo.h"
#include "engine/LayoutLoader.h"
#include "engine/UIGroup.h"
#include "engine/VisibleRect.h"
#include "engine/Widget.h"

namespace {

// What a player most likely wants, then the way out, in the order they are tried.
const char* const kDefaultButtonNames[] = {"Button_Resume", "Button_Yes",  "Button_Free", "Button_Ok",
                                           "Get_Btn",       "Button_Go",   "Button_Start", "Button_Next",
                                           "Iknow_Btn",     "Button_Close", "Close_Btn"};
const char* const kBackButtonNames[] = {"Button_Close", "Close_Btn", "Button_Resume", "Button_Cancel", "Button_No",
                                        "Button_Back",  "Button_Skip", "Iknow_Btn",   "Get_Btn"};

}  // namespace

// The usual names are copied into vectors, so a dialog that puts its own names first does not
// affect others.
PopDialog::PopDialog(int framePriority, bool masked, int maskOpacity)
    : framePriority(framePriority),
      masked(masked),
      maskOpacity(maskOpacity),
      defaultNames(std::begin(kDefaultButtonNames), std::end(kDefaultButtonNames)),
      backNames(std::begin(kBackButtonNames), std::end(kBackButtonNames)) {}

void PopDialog::show(Node* parent, PopDialog* dialog, const Vec2& position, int tag, int zOrder) {
    // Checked before the removal: when a create failed and dialog is nullptr, the child already
    // under that tag stays.
    if (parent == nullptr || dialog == nullptr) return;
    parent->removeChildByTag(tag);
    dialog->setPosition(position);
    parent->addChild(dialog, zOrder, tag);
}

bool PopDialog::initWithLayout(const std::string& layoutFile) {
    if (!Layer::init()) return false;
    root = LayoutLoader::load(layoutFile);
    if (root == nullptr) return false;
    group = UIGroup::create();
    // Lower numbers hear touches first: with framePriority 0 the group sits at -1, ahead of the
    // layer that swallows everything.
    group->setTouchPriority(framePriority - 1);
    group->addWidget(root);
    addChild(group);
    // Stays nullptr for an unmasked dialog or a layout without the widget; the later mask steps
    // test for that.
    mask = masked ? seekNodeByName(root, "Image_Mask") : nullptr;
    if (mask != nullptr) {
        stretchMask();
        mask->setOpacity(0);
    }
    setTouchPriority(framePriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Comes last because it needs both the group and the loaded root.
    offerFocusButtons();
    return true;
}

void PopDialog::stretchMask() {
    Size visible = VisibleRect::size();
    // Scales from an 800 by 480 base: a visible area of 1200 by 720 gives 1.5 on both axes. The
    // axes are independent, so the mask may be distorted but leaves no gap.
    mask->setScale(visible.width / 800.0f, visible.height / 480.0f);
}

void PopDialog::onVisibleAreaChanged(const Rect& before, const Rect& after) {
    auto centre = [](const Rect& r) { return Vec2(r.minX() + r.size.width / 2, r.minY() + r.size.height / 2); };
    // Moves by the shift of the centre, which keeps any offset the dialog had. If the area grows
    // from 800 to 1000 wide with the same left edge, the centre goes from 400 to 500 and the
    // dialog moves 100 to the right.
    setPosition(getPosition() + (centre(after) - centre(before)));
    if (mask != nullptr) stretchMask();
    Layer::onVisibleAreaChanged(before, after);
}

bool PopDialog::onTouchBegan(Touch*) { return true; }

// The dialog is modal for keys as for touches; its UI group, newer, has heard the key already.
bool PopDialog::onKeyPressed(KeyCode key) {
    if (key == KeyCode::Back) keyBackClicked();
    return true;
}

// Turns the names into widgets in order of preference, dropping those the layout lacks. Before the
// layout is loaded it does nothing; initWithLayout calls it again later, so names set early are
// not lost.
void PopDialog::offerFocusButtons() {
    if (group == nullptr) return;
    auto widgetsNamed = [this](const std::vector<std::string>& names) {
        std::vector<Widget*> widgets;
        for (const std::string& name : names)
            if (Widget* widget = findWidget(name)) widgets.push_back(widget);
        return widgets;
    };
    group->getFocus().setDefaultButtons(widgetsNamed(defaultNames));
    group->getFocus().setBackButtons(widgetsNamed(backNames));
}

void PopDialog::setDefaultButton(const std::string& name) {
    // Put at the front, so the latest call takes precedence over earlier ones.
    defaultNames.insert(defaultNames.begin(), name);
    offerFocusButtons();
}

void PopDialog::setBackButton(const std::string& name) {
    backNames.insert(backNames.begin(), name);
    offerFocusButtons();
}

void PopDialog::addBackKey(KeyCode key) {
    // Unlike the button names, the key is not remembered: a call before initWithLayout has no
    // effect.
    if (group != nullptr) group->getFocus().addBackKey(key);
}

void PopDialog::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The opacity is narrowed to a byte, so maskOpacity must lie within 0 to 255.
    if (mask != nullptr) mask->runAction(FadeTo::create(kMaskFadeSeconds, static_cast<uint8_t>(maskOpacity)));
}

Widget* PopDialog::findWidget(const std::string& name) const { return root ? seekNodeByName(root, name) : nullptr; }

Button* PopDialog::findButton(const std::string& name) const { return dynamic_cast<Button*>(findWidget(name)); }

Button* PopDialog::bindButton(const std::string& name, std::function<void()> action) {
    Button* button = findButton(name);
    bindWidget(button, std::move(action));
    return button;
}

// Also turns touch on, so a caller that wants the widget disabled must switch it off afterwards.
Widget* PopDialog::bindWidget(Widget* widget, std::function<void()> action) {
    if (widget == nullptr) return nullptr;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::Ended) return;
        playClick();
        action();
    });
    return widget;
}

void PopDialog::setButtonTitle(const std::string& name, const std::string& key) {
    std::string text = ReadString::text(key);
    Button* button = findButton(name);
    // An empty text keeps the title from the layout.
    if (button != nullptr && !text.empty()) button->setTitleText(text);
}

void PopDialog::playClick() { AudioPlayer::getInstance()->playEffect(kClickSound); }

void PopDialog::close() {
    // Closing comes from inside the dialog's own touch handling: keep it alive to the end of the frame.
    retain();
    autorelease();
    removeFromParent();
}

void PopDialog::closeTellingGold(UpdateGoldHandler* handler) {
    // The handler comes in as a copy of the pointer, and is called when the dialog is already off
    // its parent.
    close();
    if (handler != nullptr) handler->OnUpdateGold();
}
