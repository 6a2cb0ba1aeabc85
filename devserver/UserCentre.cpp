/*
 * Keeps the demo accounts in memory, keyed by token, and answers profile, banner and logout
 * requests. A request's account is found by accountFor, or by editAccount when its record is to
 * change, so an edit shows in the next profile reply. reset() loads the accounts from the fixture
 * file again and resets the list, page, edit and binding services along with them.
 * installUserCentre connects all of these to the server and hands the account functions to the
 * services that need them.
 */
#include "devserver/UserCentre.h"

#include <utility>

#include "devserver/FixtureFiles.h"
#include "devserver/Pictures.h"
#include "platform/store/AtomicFile.h"

namespace vyx::devserver {
namespace user_centre_cpp {

// Records without a token are left out; a later record with the same token replaces the earlier
// one.
void addAccount(core::Json& accounts, const core::Json& user) {
    if (!user.is_object()) return;
    const std::string token = core::json::textOrEmpty(user, "token");
    if (!token.empty()) accounts[token] = user;
}

core::Json banner(const std::string& id, const std::string& picture, const char* appOpen, const std::string& url) {
    return {{"id", id},   {"app_open", appOpen}, {"picSrc", picture}, {"url", url},
            {"title", "沐岚周年庆"}, {"position", "mobile_user"}, {"order", id}};
}

}  // namespace user_centre_cpp

// Members are built in the order the class declares them, and the pages take their rows from the
// lists, so userLists_ must stay declared before userPages_. baseURL must end in "/", since picall
// appends "files/" to it directly.
UserCentre::UserCentre(std::filesystem::path fixtures, std::filesystem::path files, std::string baseURL)
    : fixtures_(std::move(fixtures)),
      files_(std::move(files)),
      baseURL_(std::move(baseURL)),
      userLists_(std::make_shared<UserLists>(baseURL_)),
      userPages_(std::make_shared<UserPages>(fixtures_, baseURL_, userLists_->listedUsers())),
      profileEdits_(std::make_shared<ProfileEdits>(fixtures_, files_, baseURL_)),
      accountBinding_(std::make_shared<AccountBinding>(fixtures_)) {
    if (!files_.empty()) {
        store::AtomicFile::write(files_ / kBannerPicture, Pictures::flatPng(690, 300, {0xC4, 0x71, 0xF5}));
        store::AtomicFile::write(files_ / kSecondBannerPicture, Pictures::flatPng(690, 300, {0x74, 0xB9, 0xFF}));
    }
    reset();
}

void UserCentre::reset() {
    core::Json accounts = core::Json::object();
    const auto demo = FixtureFiles::json(fixtures_ / "accounts.json");
    if (demo.is_object()) {
        // The file's keys are dropped here: requests name an account by token, so the records are
        // keyed anew by that.
        for (const auto& [phone, account] : demo.items()) {
            if (account.is_object() && account.contains("user")) user_centre_cpp::addAccount(accounts, account["user"]);
        }
    }
    // The account file has been read by now, so requests do not wait for it. The four services are
    // reset with this mutex held; their reset() must not call accountFor or editAccount, which
    // take the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    accounts_ = std::move(accounts);
    banners_ = Banners::One;
    userLists_->reset();
    userPages_->reset();
    profileEdits_->reset();
    accountBinding_->reset();
}

void UserCentre::setBanners(Banners banners) {
    std::lock_guard lock(mutex_);
    banners_ = banners;
}

core::Json UserCentre::accountFor(const RecordedRequest& request) const {
    const std::string token = request.parameter("token").value_or("");
    std::lock_guard lock(mutex_);
    auto found = accounts_.find(token);
    // The record is copied before the lock is released, so the caller can use it while another
    // request edits the original.
    return token.empty() || found == accounts_.end() ? core::Json() : *found;
}

bool UserCentre::editAccount(const RecordedRequest& request, const std::function<void(core::Json&)>& change) {
    const std::string token = request.parameter("token").value_or("");
    std::lock_guard lock(mutex_);
    auto found = accounts_.find(token);
    if (token.empty() || found == accounts_.end()) return false;
    // Runs under the lock, which makes the edit one step for other requests. The function must not
    // call back into accountFor, editAccount or reset().
    change(*found);
    return true;
}

AppServerReply UserCentre::myinfo(const RecordedRequest& request) const {
    const core::Json user = accountFor(request);
    if (user.is_null()) {
        AppServerReply reply;
        reply.body = FixtureFiles::textOrEmpty(fixtures_ / "App.User.Myinfo.json");
        return reply;
    }
    return AppServerReply::envelope(200, "", user);
}

AppServerReply UserCentre::picall(const RecordedRequest&) const {
    using user_centre_cpp::banner;
    Banners shown;
    {
        // Only the choice needs the lock; the reply is built from the copy.
        std::lock_guard lock(mutex_);
        shown = banners_;
    }
    core::Json list = core::Json::array();
    if (shown != Banners::None) {
        list.push_back(banner("1", baseURL_ + "files/" + kBannerPicture, "webview", "https://m.vyxlive.example/act/me"));
    }
    if (shown == Banners::Two) {
        list.push_back(
            banner("2", baseURL_ + "files/" + kSecondBannerPicture, "browser", "https://m.vyxlive.example/act/outside"));
    }
    return AppServerReply::envelope(200, "", {{"list", list}});
}

AppServerReply UserCentre::loginOut(const RecordedRequest& request) const {
    // The account is looked up but not removed, so its token goes on working after a 200.
    if (accountFor(request).is_null()) return AppServerReply::envelope(409, "登录已过期");
    return AppServerReply::envelope(200, "退出成功");
}

std::shared_ptr<UserCentre> installUserCentre(AppServer& server, const std::filesystem::path& files,
                                              const std::filesystem::path& fixtures) {
    // The base URL is copied once, here, and ends up in the picture links, so the server must
    // already have its final address.
    auto userCentre = std::make_shared<UserCentre>(fixtures, files, server.baseURL());
    // Each handler holds a share of the user centre, which therefore lives on even if the caller
    // drops the returned pointer.
    server.setHandler("App.User.Myinfo", [userCentre](const RecordedRequest& r) { return userCentre->myinfo(r); });
    server.setHandler("App.Resources.Picall", [userCentre](const RecordedRequest& r) { return userCentre->picall(r); });
    server.setHandler("App.User.LoginOut", [userCentre](const RecordedRequest& r) { return userCentre->loginOut(r); });
    UserLists::install(userCentre->userLists(), server);
    UserPages::install(userCentre->userPages(), server,
                       [userCentre](const RecordedRequest& r) { return userCentre->accountFor(r); });
    // Both edit services change records through this one function, so their edits go through the
    // same token check and lock.
    const auto editAccount = [userCentre](const RecordedRequest& r, const auto& change) {
        return userCentre->editAccount(r, change);
    };
    ProfileEdits::install(userCentre->profileEdits(), server, editAccount);
    AccountBinding::install(userCentre->accountBinding(), server, editAccount);
    return userCentre;
}

}  // namespace vyx::devserver
