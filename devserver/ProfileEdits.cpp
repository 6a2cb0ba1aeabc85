/*
 * Serves the profile page's requests: region lists, changes of single fields, and avatar and cover
 * uploads. Account records stay behind the AccountEdit callback, which runs a function on the
 * caller's record; this class itself keeps the covers by user, an upload counter and the region
 * tables. The constructor builds the tables and the handlers only read them, so they are used
 * without the lock, while the covers and the counter are touched under the mutex.
 */
#include "devserver/ProfileEdits.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "devserver/FixtureFiles.h"
#include "platform/core/CivilDate.h"
#include "platform/core/Text.h"
#include "platform/store/AtomicFile.h"

namespace vyx::devserver {
namespace profile_edits_cpp {

// updateUser() uses the requested name directly as the record's key, so this list is what keeps a
// request from overwriting fields such as "userid" or "show_list".
const std::set<std::string> kEditableFields = {"nickname", "gender", "gxqm", "birthday", "province", "emotion", "job"};

// The envelope code stays 200 even for a refusal; the outcome is in the data's "status". Fields of
// the same names in the passed data are overwritten.
AppServerReply statusReply(int status, const std::string& message, core::Json data = core::Json::object()) {
    data["status"] = status;
    data["msg"] = message;
    return AppServerReply::envelope(200, "", data);
}

// Ids go out as text. A parent of 0 marks a province, which gets location type "1"; a city gets
// "2".
core::Json area(int id, const std::string& name, const std::string& pinyin, int parent) {
    const std::string code = std::to_string(id);
    return {{"location_id", code}, {"name_chs", name},        {"name_cht", name},   {"name_en", pinyin},
            {"pinyin", pinyin},    {"code", code},            {"abbr", name},       {"is_visible", "1"},
            {"parent_id", std::to_string(parent)}, {"location_type", parent == 0 ? "1" : "2"}};
}

// Provinces are 1..31, the cities of province p p * 100 + 1 ...
int cityId(int province, int city) { return province * 100 + city + 1; }

// Floor division matters for birthdays before 1970: -1 second is day -1, 1969-12-31, where plain
// division would give day 0.
std::string dayOfSeconds(const std::string& seconds) {
    const auto value = core::text::integerValue(seconds);
    const auto day = core::civilFromDays(core::floorDiv(value, 86400));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

// Uses the edit only to read. The result stays empty when the edit does not run the function,
// which callers take as not logged in. The edit must run it before returning, as it writes to a
// local.
std::string callerId(const RecordedRequest& request, const ProfileEdits::AccountEdit& edit) {
    std::string userid;
    edit(request, [&](core::Json& record) { userid = core::json::textOrEmpty(record, "userid"); });
    return userid;
}

}  // namespace profile_edits_cpp

// "files/" is added as it is, so the base URL has to end in a slash.
ProfileEdits::ProfileEdits(const std::filesystem::path& fixtures, std::filesystem::path files, std::string baseURL)
    : files_(std::move(files)), filesURL_(std::move(baseURL) + "files/") {
    const auto areas = FixtureFiles::json(fixtures / "profile" / "areas.json");
    if (!areas.is_object()) return;
    int id = 0;
    for (const auto& province : areas.value("provinces", core::Json::array())) {
        // Ids count only the entries that are kept, so a province's id is its index plus one.
        // cities() and regionNames() depend on that.
        if (!province.is_object() || id == kProvinces) continue;
        ++id;
        provinces_.push_back(profile_edits_cpp::area(id, core::json::textOrEmpty(province, "name_chs"),
                                                     core::json::textOrEmpty(province, "pinyin"), 0));
    }
    for (const auto& word : areas.value("cityWords", core::Json::array())) {
        // The limit must not go above 100 words: word 101 of province 1 would get id 201, which is
        // the first city of province 2.
        if (word.is_string() && cityWords_.size() < kCitiesPerProvince) cityWords_.push_back(word.get<std::string>());
    }
}

// The counter is left running, so an upload after a reset does not reuse the name of an earlier
// file.
void ProfileEdits::reset() {
    std::lock_guard lock(mutex_);
    covers_.clear();
}

AppServerReply ProfileEdits::provinces(const RecordedRequest&) const {
    return AppServerReply::envelope(200, "", {{"list", provinces_}});
}

AppServerReply ProfileEdits::cities(const RecordedRequest& request) const {
    const auto province = core::text::integerValue(request.parameter("parentid").value_or(""));
    // Must come before the index below, where an id of 0 would wrap to a huge value.
    if (province < 1 || province > static_cast<int64_t>(provinces_.size())) return AppServerReply::envelope(400, "地区不存在");
    const auto& parent = provinces_[static_cast<std::size_t>(province - 1)];
    const std::string name = core::json::textOrEmpty(parent, "name_chs");
    core::Json list = core::Json::array();
    for (std::size_t k = 0; k < cityWords_.size(); ++k) {
        const int id = profile_edits_cpp::cityId(static_cast<int>(province), static_cast<int>(k));
        // City names are made from the province's name and a word, and the province's pinyin
        // serves all its cities. Province 3 with the second word gives id 302.
        list.push_back(profile_edits_cpp::area(id, name + cityWords_[k], core::json::textOrEmpty(parent, "pinyin"),
                                               static_cast<int>(province)));
    }
    return AppServerReply::envelope(200, "", {{"list", list}});
}

// Takes "province,city" ids and gives their names in the same form. For "3,302" the city index is
// 302 - 300 - 1 = 1, the second word. For "3,201" it is -100, so a city of another province is
// refused. Empty means the pair names no region.
std::string ProfileEdits::regionNames(const std::string& ids) const {
    const auto comma = ids.find(',');
    if (comma == std::string::npos) return {};
    const auto province = core::text::integerValue(ids.substr(0, comma));
    const auto city = core::text::integerValue(ids.substr(comma + 1)) - province * 100 - 1;
    if (province < 1 || province > static_cast<int64_t>(provinces_.size())) return {};
    if (city < 0 || city >= static_cast<int64_t>(cityWords_.size())) return {};
    const std::string name = core::json::textOrEmpty(provinces_[static_cast<std::size_t>(province - 1)], "name_chs");
    return name + "," + name + cityWords_[static_cast<std::size_t>(city)];
}

AppServerReply ProfileEdits::updateUser(const RecordedRequest& request, const AccountEdit& edit) const {
    using profile_edits_cpp::statusReply;
    const std::string field = request.parameter("choice").value_or("");
    std::string value = request.parameter("data").value_or("");
    if (!profile_edits_cpp::kEditableFields.count(field)) return statusReply(0, "该资料不能修改");
    if (value.empty()) return statusReply(0, "内容不能为空");
    if (field == "nickname" && value == kRefusedNickname) return statusReply(0, "昵称含有敏感词,请重新填写");
    if (field == "birthday") value = profile_edits_cpp::dayOfSeconds(value);
    if (field == "province") value = regionNames(value);
    // Only a province can be empty by now: the raw value was checked above, and a birthday always
    // formats to some text.
    if (value.empty()) return statusReply(0, "地区不存在");
    const bool stored = edit(request, [&](core::Json& record) { record[field] = value; });
    // The edit returning false means there was no account to change, which is answered as an
    // expired login.
    return stored ? statusReply(1, "修改成功") : AppServerReply::envelope(409, "登录已过期");
}

// The caller holds the mutex, since the counter is advanced here. Stem "avatar-10086" with the
// counter at 6 gives "avatar-10086-7.jpg", so a new upload gets a new address instead of replacing
// an old file. Empty means nothing was kept.
std::string ProfileEdits::keepUpload(const RecordedRequest& request, const std::string& part, const std::string& stem) {
    // A part with the right name but no bytes is passed over as if it had not been sent.
    const auto file = std::find_if(request.files.begin(), request.files.end(),
                                   [&](const RecordedFile& f) { return f.name == part && !f.bytes.empty(); });
    if (file == request.files.end() || files_.empty()) return {};
    const std::string name = stem + "-" + std::to_string(++uploads_) + ".jpg";
    // A true result from write means failure, so an address is handed out only for a file that was
    // written.
    if (store::AtomicFile::write(files_ / name, file->bytes)) return {};
    return filesURL_ + name;
}

AppServerReply ProfileEdits::uploadAvatar(const RecordedRequest& request, const AccountEdit& edit) {
    const std::string userid = profile_edits_cpp::callerId(request, edit);
    if (userid.empty()) return AppServerReply::envelope(409, "登录已过期");
    std::string address;
    {
        // The lock covers the counter and the file only, and is released before the account is
        // edited.
        std::lock_guard lock(mutex_);
        address = keepUpload(request, "avatar", "avatar-" + userid);
    }
    if (address.empty()) return profile_edits_cpp::statusReply(0, "请选择头像");
    edit(request, [&](core::Json& record) { record["avatar"] = address; });
    return profile_edits_cpp::statusReply(1, "上传成功", {{"imgurl", address}});
}

// Reads the user named in the request, not the caller. A user without covers gets an empty list
// and still status 1.
AppServerReply ProfileEdits::covers(const RecordedRequest& request) const {
    const std::string userid = request.parameter("touserid").value_or("");
    std::lock_guard lock(mutex_);
    const auto found = covers_.find(userid);
    return profile_edits_cpp::statusReply(1, "", {{"list", found == covers_.end() ? core::Json::array() : found->second}});
}

// Copies the user's cover paths into "show_list" of the account, replacing the old list whole. The
// caller holds the mutex and makes sure the user has an entry, because at() throws without one.
bool ProfileEdits::showCovers(const RecordedRequest& request, const std::string& userid, const AccountEdit& edit) const {
    core::Json shown = core::Json::array();
    for (const auto& cover : covers_.at(userid)) shown.push_back({{"path", cover["path"]}});
    return edit(request, [&](core::Json& record) { record["show_list"] = shown; });
}

AppServerReply ProfileEdits::uploadCover(const RecordedRequest& request, const AccountEdit& edit) {
    const std::string userid = profile_edits_cpp::callerId(request, edit);
    if (userid.empty()) return AppServerReply::envelope(409, "登录已过期");
    std::lock_guard lock(mutex_);
    auto& list = covers_.try_emplace(userid, core::Json::array()).first->second;
    // Checked before the file is kept, so a refused cover writes nothing and uses up no number.
    if (list.size() >= kMostCovers) return AppServerReply::envelope(400, "最多上传3张封面");
    const std::string address = keepUpload(request, "cover", "cover-" + userid);
    if (address.empty()) return AppServerReply::envelope(400, "请选择封面");
    // keepUpload() has just advanced the counter, so the third upload becomes id "7003". Avatars
    // share the counter, so cover ids are unique but may skip numbers.
    const core::Json cover = {
        {"id", std::to_string(7000 + uploads_)}, {"path", address}, {"userid", userid}, {"addtime", "刚刚"}};
    list.push_back(cover);
    // The account is edited while the mutex is held, so the edit must not call back into a method
    // here that locks it.
    showCovers(request, userid, edit);
    // The reply lists just the new cover, not all of them.
    return AppServerReply::envelope(200, "上传成功", {{"coverlist", core::Json::array({cover})}});
}

AppServerReply ProfileEdits::deleteCover(const RecordedRequest& request, const AccountEdit& edit) {
    const std::string userid = profile_edits_cpp::callerId(request, edit);
    const std::string id = request.parameter("coverid").value_or("");
    std::lock_guard lock(mutex_);
    auto found = covers_.find(userid);
    // A caller without an account has an empty id, under which uploadCover() files nothing, so he
    // gets this answer too.
    if (found == covers_.end()) return AppServerReply::envelope(400, "封面不存在");
    auto& list = found->second;
    // Only the caller's own list is searched, so the id of somebody else's cover is not found.
    const auto cover = std::find_if(list.begin(), list.end(), [&](const core::Json& c) { return c["id"] == id; });
    if (cover == list.end()) return AppServerReply::envelope(400, "封面不存在");
    // The entry stays even when its list becomes empty, which showCovers() needs. The picture file
    // is left on disk.
    list.erase(cover);
    showCovers(request, userid, edit);
    return AppServerReply::envelope(200, "删除成功");
}

// Each handler holds its own copy of the shared pointer and the edit, so the object lives as long
// as the server keeps any of them. The read-only services take no edit.
void ProfileEdits::install(const std::shared_ptr<ProfileEdits>& edits, AppServer& server, AccountEdit edit) {
    server.setHandler("App.User.UpdateUser", [edits, edit](const RecordedRequest& r) { return edits->updateUser(r, edit); });
    server.setHandler("App.User.Uploadtou", [edits, edit](const RecordedRequest& r) { return edits->uploadAvatar(r, edit); });
    server.setHandler("App.User.Usercover", [edits](const RecordedRequest& r) { return edits->covers(r); });
    server.setHandler("App.User.Uploadcover", [edits, edit](const RecordedRequest& r) { return edits->uploadCover(r, edit); });
    server.setHandler("App.User.Delusercover", [edits, edit](const RecordedRequest& r) { return edits->deleteCover(r, edit); });
    server.setHandler("App.User.Getprovince", [edits](const RecordedRequest& r) { return edits->provinces(r); });
    server.setHandler("App.User.Getcity", [edits](const RecordedRequest& r) { return edits->cities(r); });
}

}  // namespace vyx::devserver
