/*
 * Builds the me screen's menu as nested JSON arrays, sections holding rows, from the user record
 * and the hotline setting. Rows that depend on the record are added or left out inside their own
 * section, so the order of the sections stays fixed and indexes such as kAnchorSection keep their
 * meaning.
 */
#include "usercenter/me/UserMenu.h"

#include <cctype>

#include "platform/store/Settings.h"

namespace vyx::UserMenu {
namespace user_menu_cpp {

core::Json row(const char* image, const char* title, const char* target, std::string grayText = {},
               bool isBlance = false) {
    return {{"tipicImageName", image}, {"tipicTitle", title},  {"grayText", std::move(grayText)},
            {"isBlance", isBlance},    {"pushVCClass", target}, {"tyrant", core::Json::array()}};
}

}  // namespace user_menu_cpp

core::Json build(const UserInfo& user) {
    using user_menu_cpp::row;
    core::Json shop = core::Json::array();
    // This row goes in first, so a filled tgurl moves the prop row from index 0 to 1.
    if (!user.tgurl.empty()) shop.push_back(row("user_icon_recommend", "我的推广", "WEB_TG"));
    shop.push_back(row("user_icon_prop", "我的道具", "UserActionPropVC"));
    shop.push_back(row("user_icon_guard", "我的守护", "UserActionGuardVC"));
    core::Json anchor = core::Json::array({row("user_icon_anchor", "主播认证", "UserActionAnchorAuth")});
    if (!user.shouyi.empty()) anchor.push_back(row("user_icon_earnings", "我的收益", "WEB_Kyv"));
    return core::Json::array({
        core::Json::array({row("user_icon_rank", "富豪榜", "FansRankListVC")}),
        core::Json::array({row("user_icon_money", "账户余额", "UserActionAccountVC", "0", true)}),
        shop,
        anchor,
        core::Json::array({row("user_icon_help", "服务热线", "CallPhone", hotlineText()),
                           row("user_icon_set", "设置", "UserActionSettingVC")}),
    });
}

std::string hotlineText() { return "☏ " + store::Settings::current().hotline; }

std::string hotlineDigits(const std::string& hotline) {
    std::string digits;
    // The unsigned type keeps bytes above 127 valid for std::isdigit, which must not get negative
    // values; "12-34" gives "1234".
    for (unsigned char c : hotline) {
        if (std::isdigit(c)) digits.push_back(static_cast<char>(c));
    }
    return digits;
}

}  // namespace vyx::UserMenu
