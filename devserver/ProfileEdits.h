#pragma once
// The app server's profile-editing services for the demo, per server: the caller (told by
// the request's token) changes the fields of the own account record, which App.User.Myinfo
// and App.User.Userinfo then answer, uploads an avatar and up to three cover photos, and
// reads the region lists.
//
//   App.User.UpdateUser     "choice" (nickname, gender, gxqm, birthday, province, emotion, job)
//                           set to "data": data {"status" 1, "msg"}; the nickname
//                           kRefusedNickname, an empty value or another field give "status" 0
//                           and why. A birthday comes as the seconds of its day's 00:00 UTC
//                           and is kept as "yyyy-MM-dd"; a region as "province id,city id"
//                           and is kept as "province name,city name"
//   App.User.Uploadtou      the part "avatar" kept under /files/: data {"status" 1, "imgurl"}
//   App.User.Usercover      the covers of "touserid": data {"status" 1, "list"}
//   App.User.Uploadcover    the part "cover" kept under /files/ as a new cover: data
//                           {"coverlist": [the new record]}; a fourth gets code 400
//   App.User.Delusercover   the cover "coverid" of the caller removed; an unknown one code 400
//   App.User.Getprovince    kProvinces provinces (fixtures/profile/areas.json): data {"list"}
//   App.User.Getcity        the kCitiesPerProvince cities of "parentid": data {"list"}
//
// The own record's "show_list" follows the covers, so the own page shows them. An unknown
// token gets code 409.
//
// Threading: handlers run on the server's threads; the state is locked.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class ProfileEdits {
public:
    // Runs the change on the record of the account holding the request's token; false when
    // no account does.
    using AccountEdit = std::function<bool(const RecordedRequest&, const std::function<void(core::Json& record)>&)>;

    static constexpr const char* kRefusedNickname = "违规昵称";
    static constexpr int kProvinces = 31;
    static constexpr int kCitiesPerProvince = 5;
    static constexpr std::size_t kMostCovers = 3;

    // `files`: the folder served under /files/ at `baseURL` + "files/".
    ProfileEdits(const std::filesystem::path& fixtures, std::filesystem::path files, std::string baseURL);

    AppServerReply updateUser(const RecordedRequest& request, const AccountEdit& edit) const;
    AppServerReply uploadAvatar(const RecordedRequest& request, const AccountEdit& edit);
    AppServerReply covers(const RecordedRequest& request) const;
    AppServerReply uploadCover(const RecordedRequest& request, const AccountEdit& edit);
    AppServerReply deleteCover(const RecordedRequest& request, const AccountEdit& edit);
    AppServerReply provinces(const RecordedRequest& request) const;
    AppServerReply cities(const RecordedRequest& request) const;

    // No covers for anyone.
    void reset();

    static void install(const std::shared_ptr<ProfileEdits>& edits, AppServer& server, AccountEdit edit);

private:
    // The "province name,city name" of "province id,city id"; empty when either is unknown.
    std::string regionNames(const std::string& ids) const;
    // Keeps the part's bytes under a new name and answers its address; empty without the part.
    std::string keepUpload(const RecordedRequest& request, const std::string& part, const std::string& stem);
    // The caller's covers as the record's "show_list"; called with mutex_ held.
    bool showCovers(const RecordedRequest& request, const std::string& userid, const AccountEdit& edit) const;

    const std::filesystem::path files_;
    const std::string filesURL_;
    core::Json provinces_ = core::Json::array();
    std::vector<std::string> cityWords_;
    mutable std::mutex mutex_;
    std::map<std::string, core::Json> covers_;  // userid -> list of cover records
    int uploads_ = 0;
};

}  // namespace vyx::devserver
