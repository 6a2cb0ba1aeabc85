#pragma once
// The app server's user-centre services for the demo, per server: the logged-in user is told
// by the request's "token", one of the demo accounts' of fixtures/accounts.json. The state lives as long as the server; later user-centre services
// (balance, follows, ...) add to it.
//
//   auto userCentre = devserver::installUserCentre(server, filesFolder);   // after server.start()
//   ... a run of the demo ...
//   userCentre->reset();                                                    // before the next
//
//   App.User.Myinfo        the account's user record; a token no account holds gets the
//                          App.User.Myinfo.json fixture reply
//   App.Resources.Picall   the me screen's banners: none, one (a 690 x 300 picture, opening a
//                          web page) or two (a second opening outside the app); the pictures
//                          are written into the server's files folder and served under /files/
//   App.User.LoginOut      200 for a known token, else 409
//   and the user lists and live records of UserLists.h, the user pages of UserPages.h, and
//   the profile and cover edits of ProfileEdits.h, the WeChat binding and anchor
//   verification of AccountBinding.h
//
// Threading: handlers run on the server's threads; the state is locked.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/AccountBinding.h"
#include "devserver/AppServer.h"
#include "devserver/ProfileEdits.h"
#include "devserver/UserLists.h"
#include "devserver/UserPages.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class UserCentre {
public:
    enum class Banners { None, One, Two };

    // `baseURL` is the server's, `files` the folder it serves under /files/ (no pictures
    // when empty).
    UserCentre(std::filesystem::path fixtures, std::filesystem::path files, std::string baseURL);

    AppServerReply myinfo(const RecordedRequest& request) const;
    AppServerReply picall(const RecordedRequest& request) const;
    AppServerReply loginOut(const RecordedRequest& request) const;

    void setBanners(Banners banners);
    // Back to the state of a fresh server: the accounts as the fixtures have them, one banner,
    // the admins and the blacklist whole.
    void reset();
    const std::shared_ptr<UserLists>& userLists() const { return userLists_; }
    const std::shared_ptr<UserPages>& userPages() const { return userPages_; }
    const std::shared_ptr<ProfileEdits>& profileEdits() const { return profileEdits_; }
    // The user record of the account holding the request's token; null when none does.
    core::Json accountFor(const RecordedRequest& request) const;
    // Changes the record of the account holding the request's token; false when none does.
    bool editAccount(const RecordedRequest& request, const std::function<void(core::Json& record)>& change);
    const std::shared_ptr<AccountBinding>& accountBinding() const { return accountBinding_; }

    static constexpr const char* kBannerPicture = "me-banner-1.png";
    static constexpr const char* kSecondBannerPicture = "me-banner-2.png";

private:
    const std::filesystem::path fixtures_;
    const std::filesystem::path files_;
    const std::string baseURL_;
    mutable std::mutex mutex_;
    core::Json accounts_;  // token -> user record
    Banners banners_ = Banners::One;
    std::shared_ptr<UserLists> userLists_;
    std::shared_ptr<UserPages> userPages_;
    std::shared_ptr<ProfileEdits> profileEdits_;
    std::shared_ptr<AccountBinding> accountBinding_;
};

// Installs the user-centre services on a started server and answers the state they share.
std::shared_ptr<UserCentre> installUserCentre(AppServer& server, const std::filesystem::path& files,
                                              const std::filesystem::path& fixtures = VYX_DEVSERVER_FIXTURES);

}  // namespace vyx::devserver
