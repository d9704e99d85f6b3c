/*
 * Follows the opening screens, first advancing on their own and then by touch. Scenes are opened
 * by name, time is stepped by hand, and the running scene's type tells how far things have got.
 */
#include "scenes/CoverScene.h"
#include "scenes/LogoScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuFixture.h"

namespace {

using TitleScenesTest = MenuFixture;

TEST_F(TitleScenesTest, BulletinThenLogoThenTitleOnTheirOwn) {
    open("BulletinScene");
    stepSeconds(2.1f);  // the bulletin's two seconds, then the fade starts
    // This half second covers the fade, as does the one after the logo's 1.3 s.
    stepSeconds(0.5f);
    EXPECT_NE(running<LogoScene>(), nullptr);
    stepSeconds(1.3f);
    stepSeconds(0.5f);
    EXPECT_NE(running<CoverScene>(), nullptr);
}

TEST_F(TitleScenesTest, ATapOnThePictureOrTheButtonOpensTheMenuAndOtherTouchesDoNot) {
    struct Case {
        const char* widget;
        TouchPhase last;
        bool opens;
    };
    for (const Case& c : {Case{"Image_1", TouchPhase::Ended, true}, Case{"Button_Start", TouchPhase::Ended, true},
                          Case{"Image_1", TouchPhase::Cancelled, false}, Case{"Button_Start", TouchPhase::Moved, false}}) {
        SCOPED_TRACE(c.widget);
        open("CoverScene");
        CoverScene* cover = running<CoverScene>();
        ASSERT_NE(cover, nullptr);
        touch(centreOf(seekNodeByName(cover->getRoot(), c.widget)), c.last);
        // The cancel follows every case. It must not open the menu itself, nor stop it opening
        // after a touch that ended properly.
        Director::getInstance()->getTouchDispatcher()->handleTouch(3, Vec2(), TouchPhase::Cancelled);
        stepSeconds(0.6f);
        EXPECT_EQ(running<MainScene>() != nullptr, c.opens);
        Director::getInstance()->reset();
    }
}

}  // namespace
