/*
 * Fills the about page once, when it is created, with localised texts and the user id, and closes
 * on its one bound button.
 */
#include "dialogs/PopAbout.h"

#include "data/ReadString.h"
#include "engine/Text.h"
#include "startup/AndroidInterface.h"

// Returns nullptr when the layout cannot be loaded. Otherwise the dialog is autoreleased, so the
// caller must add it to a parent or retain it.
PopAbout* PopAbout::create() {
    auto* dialog = new PopAbout();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopAbout::init() {
    if (!initWithLayout("ui/AboutPop.csb")) return false;
    setButtonTitle("Button_Close", "strID_queding");
    bindButton("Button_Close", [this] { close(); });
    const std::string gameName = ReadString::text("strID_youximing");
    struct Line {
        const char* label;
        std::string text;
    };
    // The texts are all fetched before any label is looked up; a name that is absent or not a Text
    // is passed over.
    const Line lines[] = {
        {"Label_16_0_1", gameName},
        {"Label_16_0", gameName + ReadString::text("strID_gudanchongwei")},
        {"Label_16_1", ReadString::text("strID_yijianfankui")},
        {"Label_16", ReadString::text("strID_kefuyouxiang")},
        {"Label_16_0_1_0_1", ReadString::text("strID_kefudianhua")},
        {"Label_16_0_1_0", ReadString::text("strID_kefuQQ")},
        {"Label_16_0_1_0_0_1", AndroidInterface::getInstance()->getUserID()},
    };
    // Each only where the layout has it.
    for (const Line& line : lines)
        if (auto* label = dynamic_cast<Text*>(findWidget(line.label))) label->setString(line.text);
    return true;
}
