/*
 * Shows a text with either a single closing button or a pair for going back and going to the shop.
 * The kind given to create decides which, and init does all the work: it fills the label, shows
 * the buttons that fit and binds all three.
 */
#include "dialogs/PopNotice.h"

#include "dialogs/SceneRoutes.h"
#include "engine/Button.h"
#include "engine/Text.h"

PopNotice* PopNotice::create(const std::string& text, int kind) {
    auto* dialog = new PopNotice(text, kind);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopNotice::init() {
    if (!initWithLayout("ui/NoticePop.csb")) return false;
    if (auto* label = dynamic_cast<Text*>(findWidget("Label_Notice"))) label->setString(text);
    // Any kind but 1 and 2 counts as a plain notice: kind 5 would show "Button_Close" alone.
    bool offersShop = kind == 1 || kind == 2;
    struct Choice {
        const char* button;
        bool shown;
    };
    for (const Choice& choice : {Choice{"Button_Close", !offersShop}, Choice{"Button_Back", offersShop},
                                 Choice{"Button_GoShop", offersShop}}) {
        if (Widget* widget = findWidget(choice.button)) {
            widget->setVisible(choice.shown);
            // Hidden buttons lose touch as well, since all three are bound below whatever the
            // kind.
            widget->setTouchEnabled(choice.shown);
        }
    }
    setButtonTitle("Button_Close", "strID_queding");
    setButtonTitle("Button_Back", "strID_fanhui");
    setButtonTitle("Button_GoShop", "strID_shangcheng");
    bindButton("Button_Close", [this] { close(); });
    bindButton("Button_Back", [this] { close(); });
    bindButton("Button_GoShop", [this] {
        SceneRoutes::push(kExchangeScene);
        close();
    });
    return true;
}
