/*
 * Lists the text keys used in code, so that a check can compare them with the string file. One
 * list holds the keys to be shown: a fixed array plus numbered keys built in loops. The other
 * holds the texts used as formats, with the kinds of value that go into them. Both are built on
 * first use and then handed out by reference, so callers share one copy and must not expect it to
 * change.
 */
#include "data/GameTextKeys.h"

#include <string>

#include "data/LevelData.h"

namespace {
using Kind = TextFormatter::Kind;

// Texts the screens and dialogs show by key.
const char* const kShownKeys[] = {
    "strID_Luckytimes",
    "strID_banben",
    "strID_baocunyonghushujuchucuo",
    "strID_beijinyinyue",
    "strID_bencitiaozhanmianfei",
    "strID_bencixuhuafeiDiamond",
    "strID_benguanhaoshi",
    "strID_buqiang",
    "strID_chengjiu",
    "strID_cundangsunhuai",
    "strID_chongwan",
    "strID_danjia",
    "strID_daojishi",
    "strID_daoju",
    "strID_daojutuijian",
    "strID_dengjikaiqiwanjiazhenba",
    "strID_dengjikaiqizhenfenduomiao",
    "strID_di_tian",
    "strID_dianjipingmujinru",
    "strID_diermin",
    "strID_dierzhang",
    "strID_diliudaoshimin",
    "strID_diliuzhang",
    "strID_disanmin",
    "strID_disanzhang",
    "strID_disimin",
    "strID_disizhang",
    "strID_diwumin",
    "strID_diwuzhang",
    "strID_diyimin",
    "strID_diyizhang",
    "strID_duihuanjinbi",
    "strID_fanhui",
    "strID_gaiminchenggong",
    "strID_gaiminshibai",
    "strID_gongxihuode",
    "strID_goumai",
    "strID_guan",
    "strID_guanyu",
    "strID_gudanchongwei",
    "strID_guize",
    "strID_hanyoumingganci",
    "strID_hechengchenggong",
    "strID_hechengchenggongneirong",
    "strID_huifu",
    "strID_huoqudaliangjinbi",
    "strID_jianyisu",
    "strID_jiazaishibai",
    "strID_jifen",
    "strID_jifen1",
    "strID_jindianmoshi",
    "strID_jinri",
    "strID_jinruyouxi",
    "strID_jutijiangli",
    "strID_kai",
    "strID_kaishiyouxi",
    "strID_kaishizhandou",
    "strID_kefuQQ",
    "strID_kefudianhua",
    "strID_kefuyouxiang",
    "strID_levelword",
    "strID_linqu",
    "strID_mashangzhuangbei",
    "strID_meiriqiandao",
    "strID_meirirenwu",
    "strID_minute",
    "strID_paimin",
    "strID_qiandaochengong",
    "strID_queding",
    "strID_renwushibai",
    "strID_renwuwanchen",
    "strID_sandanqiang",
    "strID_seasonStarRewardTip",
    "strID_shangcheng",
    "strID_shangchuanchenggong",
    "strID_shanghai",
    "strID_shesu",
    "strID_shezhi",
    "strID_shizuanshi",
    "strID_shoulei",
    "strID_shuliang",
    "strID_starDesc_2",
    "strID_starDesc_3",
    "strID_suipianbuzutishi",
    "strID_tezheng",
    "strID_tezhongqiang",
    "strID_tiaozhanfengfuguanka",
    "strID_todayonlinetime",
    "strID_tongguantips",
    "strID_tongguojindianmoshionetoeigntkaiqi",
    "strID_wanfashuomin",
    "strID_wanjiazhengba",
    "strID_wanjiazhengbazhunbei",
    "strID_weiwancheng",
    "strID_wufabaocun",
    "strID_wuqiku",
    "strID_wuxian",
    "strID_xiaomiesuoyouguaiwuwenzi",
    "strID_xiaoqieshi",
    "strID_xiayiguan",
    "strID_yijianfankui",
    "strID_yiliaobao",
    "strID_yilinqu",
    "strID_yinxiao",
    "strID_yiqianjinbi",
    "strID_yiyongyou",
    "strID_yingxiongcundangsunhuai",
    "strID_yonghumin",
    "strID_youxikaishizhunbei",
    "strID_youximing",
    "strID_zaicitiaozhan",
    "strID_zaixianjianglinormal",
    "strID_zhandoujieshu",
    "strID_zhandoumiaoshu",
    "strID_zhendong",
    "strID_zhengdangzuiqiangwangzhe",
    "strID_zhengfengduomiao",
    "strID_zhishaozhuangbeiyibawuqi",
    "strID_zhuangtian",
    "strID_zhuanjiamoshi",
    "strID_zhunbei",
    "strID_zidanshu",
    "strID_zuanshi",
    "strID_zuanshibuzu",
    "strID_zuori",
};
}  // namespace

// A key spelled out in code belongs in kShownKeys by hand, while numbered families are added by
// the loops below. A text with placeholders needs an entry here and another in filled(), because
// nothing derives one list from the other.
const std::vector<std::string>& GameTextKeys::shown() {
    // The lambda runs once, on the first call, which lets the vector be const although it is
    // filled in steps. The source array holds only literals, so this also works when called during
    // the start-up of other static objects.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> result(std::begin(kShownKeys), std::end(kShownKeys));
        // Keys the code builds from numbers: the loading tips and the level titles.
        for (int tip = 1; tip <= kLoadingTips; ++tip) result.push_back("strID_tips_" + std::to_string(tip));
        // Level titles are numbered within their season, from 1 to 8, unlike the running keys of
        // LevelData::keyOf. With 6 seasons this adds 48 keys, from strID_Level1_1 to
        // strID_Level6_8; the first level of season 2 is strID_Level2_1 here but has table key 9.
        // Raising either constant makes the matching texts required.
        for (int season = 1; season <= kSeasons; ++season) {
            for (int level = 1; level <= LevelData::kLevelsPerSeason; ++level)
                result.push_back("strID_Level" + std::to_string(season) + "_" + std::to_string(level));
        }
        return result;
    }();
    return keys;
}

// The kinds stand in the order in which the values are passed, so strID_youxikaishizhunbei takes
// the wave first and the total second. A change to the arguments at the place of use must be
// repeated here, or the string file is checked against the wrong placeholders.
const std::vector<GameTextKeys::Filled>& GameTextKeys::filled() {
    static const std::vector<Filled> keys{
        {"strID_hanyoumingganci", {Kind::Text}},          // the forbidden word
        {"strID_daojishi", {Kind::Integer}},              // TD seconds left
        {"strID_jifen", {Kind::Integer}},                 // survive score
        {"strID_youxikaishizhunbei", {Kind::Integer, Kind::Integer}},  // wave and total
        {"strID_starDesc_2", {Kind::Integer}},            // health percent
        {"strID_starDesc_3", {Kind::Integer}},            // seconds
        {"strID_dengjikaiqiwanjiazhenba", {Kind::Integer}},    // rank needed
        {"strID_dengjikaiqizhenfenduomiao", {Kind::Integer}},  // rank needed
        {"strID_Luckytimes", {Kind::Integer}},            // draws left
        {"strID_di_tian", {Kind::Integer}},               // sign-in day
        {"strID_minute", {Kind::Integer}},                // online minutes
        {"strID_seasonStarRewardTip", {Kind::Integer}},   // star count
        {"strID_bencixuhuafeiDiamond", {Kind::Integer}},  // TD price
    };
    // The key pointers in these entries refer to string literals and stay valid for the whole run.
    return keys;
}
