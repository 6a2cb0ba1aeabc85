/*
 * Holds one table pairing picture names with sizes and copies it row by row into the toolkit's
 * image registry. Data flows one way: the table is built on first use, registration walks it from
 * top to bottom, and nothing here reads the registry back. The table is the only state and stays
 * unchanged once built. Names are passed on exactly as spelled, so a row must match the string a
 * screen asks for, down to letter case ("homePage_" and "homepage_" both occur) and the space
 * inside "OnlineAnchor_ lucency".
 */
#include "foundation/assets/AppAssets.h"

#include "platform/ui/Image.h"

namespace vyx::AppAssets {

// The function-local static is built by the first call, and the language guarantees that
// concurrent first calls build it just once. Building it inside the function also lets code that
// runs during static initialisation call this without depending on the order of source files. Each
// row turns into a string and a size with the width first: {"user_icon_arrow", {8, 14}} is 8
// points wide and 14 high. A vector keeps the written order and does not reject a repeated name,
// so uniqueness rests on whoever edits the list.
const std::vector<std::pair<std::string, ui::Size>>& namedImages() {
    // Sizes given where the screens place the picture; else a size that fits its place.
    static const std::vector<std::pair<std::string, ui::Size>> images = {
        // Lists and placeholders.
        {"chanpin_kong_icon", {130, 130}},
        {"empty1", {130, 130}},
        {"empty3", {130, 130}},
        {"empty5", {130, 130}},
        {"refresh_arrow", {15, 30}},
        {"img_default-1", {60, 60}},
        {"network_img", {130, 130}},
        // Navigation.
        {"navigation_icon_whiteback", {22, 22}},
        {"navigation_icon_blackback", {22, 22}},
        {"navigation_icon_share", {22, 22}},
        {"navigation_icon_share_selected", {22, 22}},
        // Home.
        {"homePage_icon_live", {30, 30}},
        {"homePage_icon_search", {20, 20}},
        {"homePage_icon_rank", {20, 20}},
        {"homepage_icon_broadcast", {16, 16}},
        {"homepage_icon_broadcastdetail", {16, 16}},
        {"homepage_icon_like2", {16, 16}},
        {"home_icon_living", {40, 16}},
        {"anchor_icon_follow", {16, 16}},
        {"OnlineAnchor_ lucency", {375, 130}},
        {"icon_in_live", {63, 20}},
        {"icon_push_liveroom", {94, 94}},
        {"icon_next_anchor", {82, 82}},
        {"icon_focus_unAnchor", {82, 82}},
        {"icon_focus_anchor", {82, 82}},
        {"user_icon_location", {20, 20}},
        {"user_icon_gotoStore", {20, 20}},
        // A user's page.
        {"user_icon_back", {24, 24}},
        {"user_icon_guard", {24, 24}},
        {"user_icon_more", {24, 24}},
        {"user_icon_edit", {24, 24}},
        {"user_icon_editSaying", {16, 16}},
        {"user_icon_open", {16, 16}},
        {"user_icon_close", {16, 16}},
        {"user_icon_arrow", {8, 14}},
        {"user_icon_selectPageDot", {12, 4}},
        {"user_icon_unSelectPageDot", {6, 4}},
        {"user_icon_linkmessage", {183, 62}},
        {"user_icon_addFocus", {183, 62}},
        {"user_icon_jianFocus", {183, 62}},
        {"search_icon_search2", {16, 16}},
        {"search_icon_sliderHandleImage", {24, 24}},
        // Rankings.
        {"rank_icon_lamplight", {375, 200}},
        {"rank_icon_red", {20, 20}},
        {"rank_icon_red1", {113, 300}},
        {"rank_icon_red2", {113, 300}},
        {"rank_icon_red3", {113, 300}},
        {"rank_icon_blue", {20, 20}},
        {"rank_icon_blue1", {113, 300}},
        {"rank_icon_blue2", {113, 300}},
        {"rank_icon_blue3", {113, 300}},
        {"fans_rank1", {30, 30}},
        {"fans_rank2", {30, 30}},
        {"fans_rank3", {30, 30}},
        // Badges.
        {"sex_icon_boy-1", {12, 12}},
        {"sex_icon_girl-1", {12, 12}},
        // The live room.
        {"liveRoom_bg", {375, 667}},
        {"liveRoom_finish_tipic", {120, 120}},
        {"liveRoom_icon_close", {35, 35}},
        {"liveRoom_icon_anchor_close", {35, 35}},
        {"liveRoom_icon_host", {30, 14}},
        {"liveRoom_icon_hot", {16, 16}},
        {"liveRoom_icon_love", {36, 36}},
        {"liveRoom_icon_gift", {36, 36}},
        {"liveRoom_icon_share", {36, 36}},
        {"liveRoom_icon_more", {36, 36}},
        {"liveRoom_icon_store", {36, 36}},
        {"liveRoom_icon_cover", {36, 36}},
        {"liveRoom_icon_bullet_on", {46, 26}},
        {"liveRoom_icon_bullet_off", {46, 26}},
        {"liveRoom_icon_selectFont_thumbImage", {20, 20}},
        {"liveRoom_icon_audience_guizhu", {36, 36}},
        {"liveRoom_icon_audience_openguizhu", {36, 36}},
        {"liveRoom_icon_audience_shouhu", {36, 36}},
        {"liveRoom_icon_audience_openshouhu", {36, 36}},
        {"liveRoom_icon_menu_Sticker", {40, 40}},
        {"liveRoom_icon_menu_admin", {40, 40}},
        {"liveRoom_icon_menu_beauty", {40, 40}},
        {"liveRoom_icon_menu_changePhoto", {40, 40}},
        {"liveRoom_icon_menu_flashoff", {40, 40}},
        {"liveRoom_icon_menu_flashopen", {40, 40}},
        {"liveRoom_icon_menu_giftmusicoff", {40, 40}},
        {"liveRoom_icon_menu_giftmusicopen", {40, 40}},
        {"liveRoom_icon_menu_giftresultoff", {40, 40}},
        {"liveRoom_icon_menu_giftresultopen", {40, 40}},
        {"liveRoom_icon_menu_pk", {40, 40}},
        {"liveRoom_icon_menu_turntable", {40, 40}},
        // Gifts.
        {"gift_coin", {14, 14}},
        {"gift_num_up", {10, 6}},
        {"gift_num_down", {10, 6}},
        // Recharge, store and props.
        {"user_icon_coin", {16, 16}},
        {"user_icon_recharge_selected", {16, 16}},
        {"user_icon_agree_normal", {14, 14}},
        {"user_icon_agree_selected", {14, 14}},
        {"user_icon_lianghao", {80, 80}},
        {"car", {120, 90}},
        // Feed.
        {"dynamic_icon_more", {20, 20}},
        {"dynamic_icon_like1", {16, 16}},
        {"dynamic_icon_like2", {16, 16}},
        {"dynamic_icon_comment", {16, 16}},
        {"dynamic_video_icon_play", {36, 36}},
        {"dynamic_video_icon_like1", {30, 30}},
        {"dynamic_video_icon_like2", {30, 30}},
        {"dynamic_video_icon_comment", {30, 30}},
        {"dynamic_video_icon_close", {24, 24}},
        {"friendDynamic_icon_more", {20, 20}},
        {"dynamic_icon_release", {20, 20}},
        {"create_new_update", {80, 80}},
    };
    // Handing out a reference copies no strings. It stays valid after the call because the static
    // outlives it, and being const it keeps callers from altering the shared rows.
    return images;
}

// Adding a picture takes one new row in the table and no change here. There is no guard against
// repeated calls: a second one hands the same pairs to the registry again.
void registerNamedImages() {
    // The binding refers to the strings and sizes inside the table, so the loop copies nothing
    // itself. The last pass, for example, calls registerNamed("create_new_update", {80, 80}).
    for (const auto& [name, size] : namedImages()) ui::Image::registerNamed(name, size);
}

}  // namespace vyx::AppAssets
