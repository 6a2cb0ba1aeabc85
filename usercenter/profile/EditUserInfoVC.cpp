/*
 * Shows the current user's profile as a table of editable rows and saves one field at a time. The
 * rows are plain JSON built from the user record on each request, and a tap on one leads to a text
 * editor, an option sheet, a wheel popup or the photo picker. Text, options and wheels end in
 * saveEdit, while the avatar has its own upload; both write to the record only after the server
 * has accepted, then reload the table. Replies hold the controller weakly and carry the login that
 * asked, so the record can be updated even when this screen has gone.
 */
#include "usercenter/profile/EditUserInfoVC.h"

#include <cstdio>
#include <map>

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/CivilDate.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/profile/EditUserInfoModel.h"
#include "usercenter/profile/EditUserInfoTableCell.h"

namespace vyx {

VYX_REGISTER_CLASS(EditUserInfoVC)

namespace edit_user_info_vc_cpp {

// Both placeholders are also compared with the cell's text when a row is tapped, so that the
// editor opens blank instead of offering them as the user's own words. Row and comparison must
// therefore share these constants.
constexpr const char* kEmptySignature = "TA好像什么都没说..";
constexpr const char* kEmptyJob = "请填写";

// Describes one row. A non-empty vc decides what a tap does and method is then not looked at; with
// an empty vc, method names the operation. dbField travels with the row and says which field a
// save goes to.
core::Json row(const std::string& title, const std::string& subTitle, bool hiddenMore, const char* method, int height,
               const char* vc, const char* maxLength, const char* dbField) {
    return {{"title", title}, {"subTitle", subTitle}, {"hiddenMore", hiddenMore}, {"method", method},
            {"rowHeight", height}, {"VC", vc}, {"maxLength", maxLength}, {"dbField", dbField}};
}

std::string orFallback(const std::string& value, const char* fallback) {
    return StringHelpers::checkValidityWithReplace(value, fallback);
}

using Operation = void (EditUserInfoVC::*)(const std::string&);
// The keys must match the method strings in editContents letter for letter, as a name not found
// here makes a tap do nothing. The table is built once, on first use.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        {"updateUserCover:", &EditUserInfoVC::updateUserCover},
        {"updateUserSex:", &EditUserInfoVC::updateUserSex},
        {"updateUserBrithday:", &EditUserInfoVC::updateUserBrithday},
        {"updateUserProvince:", &EditUserInfoVC::updateUserProvince},
        {"updateUserEmotion:", &EditUserInfoVC::updateUserEmotion},
    };
    return table;
}

// Pads with zeros, so 7 March 2001 becomes 2001-03-07. The ten characters and the closing null fit
// the 16 bytes, and snprintf cuts off anything longer.
std::string dateText(const core::CivilDate& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

}  // namespace edit_user_info_vc_cpp

// Built from the record anew at each call, which is why a save needs no more than a table reload
// to show. Empty values are replaced by a placeholder for display only; the record itself keeps
// them empty.
core::Json EditUserInfoVC::editContents() const {
    using namespace edit_user_info_vc_cpp;
    const auto user = UserInfo::sharedUserInfo();
    const std::string numberWord = StringHelpers::replaceUserNum();
    return core::Json::array({
        core::Json::array({
            row("头像", user->avatar, false, "updateUserCover:", 80, "", "", "avatar"),
            row("昵称", user->nickname, false, "", 50, "EditDetailUserInfoVC", "12", "nickname"),
            row("性别", user->sex, false, "updateUserSex:", 50, "", "", "gender"),
            row("个性签名", orFallback(user->gxqm, kEmptySignature), false, "", 50, "EditDetailUserInfoVC", "50", "gxqm"),
        }),
        core::Json::array({row(numberWord + "/" + numberWord, user->usernumber, true, "", 50, "", "", "")}),
        core::Json::array({
            row("生日", orFallback(user->birthday, "保密"), false, "updateUserBrithday:", 50, "", "", "birthday"),
            row("国家地区", orFallback(user->province, "火星"), false, "updateUserProvince:", 50, "", "", "province"),
            row("情感状况", orFallback(user->emotion, "保密"), false, "updateUserEmotion:", 50, "", "", "emotion"),
            row("职业", orFallback(user->job, kEmptyJob), false, "", 50, "EditDetailUserInfoVC", "10", "job"),
        }),
    });
}

// Gives a null value for a path outside the table, so callers read fields through SafeAccess. The
// row is returned as a copy because the contents it comes from last only for this call.
core::Json EditUserInfoVC::rowAt(const ui::IndexPath& indexPath) const {
    const auto contents = editContents();
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(contents.size())) return nullptr;
    const auto& rows = contents[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(indexPath.row)];
}

// Fills both wheels ahead of the first popup: the provinces first, then the cities of the first
// province, since cities can only be asked for by province id.
void EditUserInfoVC::initializeUserSource() {
    AreaDetailModel::queryAllProvinceWithSuccessComplate([weak = weakSelf<EditUserInfoVC>()](AreaDetailModel::Areas areas) {
        auto self = weak.lock();
        if (!self) return;
        self->provinceContents_ = std::move(areas);
        self->areaPickerView_->reloadComponent(0);
        if (!self->provinceContents_.empty()) self->getProvinceAllCity(self->provinceContents_.front()->location_id);
    });
}

// Only the newest province's answer counts: an older one arriving late would pair its cities
// with the wrong province.
void EditUserInfoVC::getProvinceAllCity(const std::string& provinceId) {
    // Two ids are kept: this one for the last question asked, cityProvinceId_ for the province
    // whose cities are held. They differ while a reply is on its way. If A is asked and then B,
    // A's late reply finds B here and is dropped.
    askedCityProvinceId_ = provinceId;
    AreaDetailModel::queryAllCityWithProvince(
        provinceId, [weak = weakSelf<EditUserInfoVC>(), provinceId](AreaDetailModel::Areas areas) {
            auto self = weak.lock();
            if (!self || provinceId != self->askedCityProvinceId_) return;
            // The list and its province id change together, before the reload makes the wheel ask
            // for the new row count.
            self->cityContents_ = std::move(areas);
            self->cityProvinceId_ = provinceId;
            self->areaPickerView_->reloadComponent(1);
            // The wheel shows the city a confirm would send.
            const bool pastEnd = self->citySelectRow_ > static_cast<int>(self->cityContents_.size()) - 1;
            // With row 12 chosen and a new province of 5 cities, 12 is past the last row 4 and the
            // wheel goes to 0. areaPopupViewClicked falls back by the same test, so what is seen
            // and what is sent agree.
            self->areaPickerView_->selectRow(pastEnd ? 0 : self->citySelectRow_, 1);
        });
}

void EditUserInfoVC::initializeUserInterface() {
    editTable_->setBackgroundColor(ui::Color::whiteColor());
    editTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    editTable_->setShowsVerticalScrollIndicator(false);
    editTable_->setShowsHorizontalScrollIndicator(false);
    editTable_->setEstimatedRowHeight(0);
    editTable_->setEstimatedSectionHeaderHeight(0);
    editTable_->setEstimatedSectionFooterHeight(0);
    // The table, the wheels and the popups get weak references back to this controller, so none of
    // them keeps it alive through a cycle.
    editTable_->setDataSource(weakSelf<EditUserInfoVC>());
    editTable_->setDelegate(weakSelf<EditUserInfoVC>());
    editTable_->setTableFooterView(footerView());
    view()->addSubview(editTable_);
    ui::LayoutConstraint::pinEdges(editTable_, view(), {0, 0, 0, 0});

    brithdayDatePicker_->setDatePickerMode(ui::DatePickerMode::Date);
    brithdayDatePicker_->setLocale("zh_CN");
    // The same offset is subtracted when a confirm works out midnight, so the wheels and the saved
    // value mean the same calendar day.
    brithdayDatePicker_->setTimeZone(kBirthdayZone);
    brithdayDatePicker_->addTarget(
        shared_from_this(),
        [weak = weakSelf<EditUserInfoVC>()](ui::Control&) {
            if (auto self = weak.lock()) self->oneDatePickerValueChanged();
        },
        ui::ControlEvent::ValueChanged);
    // The popup reports a tap by its tag. Any tap closes it, but only the confirm tag leads to a
    // save; the region popup below works the same way with its own tags.
    selectBrithdayPopupView_ = PickerPopupView::create(brithdayDatePicker_, 101, kBirthdayConfirmTag);
    selectBrithdayPopupView_->setClicked([weak = weakSelf<EditUserInfoVC>()](int tag) {
        if (auto self = weak.lock()) self->brithdayPopupViewClicked(tag);
    });
    areaPickerView_->setDataSource(weakSelf<EditUserInfoVC>());
    areaPickerView_->setDelegate(weakSelf<EditUserInfoVC>());
    areaPickerView_->reloadAllComponents();
    selectAreaPopupView_ = PickerPopupView::create(areaPickerView_, 1001, kRegionConfirmTag);
    selectAreaPopupView_->setClicked([weak = weakSelf<EditUserInfoVC>()](int tag) {
        if (auto self = weak.lock()) self->areaPopupViewClicked(tag);
    });
}

void EditUserInfoVC::initializeNavigationBar() { setNavTitle("编辑"); }

// Made on first use and then kept, because the view sends its own list request when it is created.
const std::shared_ptr<EditUserInfoTableFooterView>& EditUserInfoVC::footerView() {
    if (!footerView_) footerView_ = EditUserInfoTableFooterView::create();
    return footerView_;
}

// --- Table ---

int EditUserInfoVC::numberOfSectionsInTableView(ui::TableView&) { return static_cast<int>(editContents().size()); }

// A section outside the contents has no rows, so the index below stays in range.
int EditUserInfoVC::numberOfRowsInSection(ui::TableView&, int section) {
    const auto contents = editContents();
    if (section < 0 || section >= static_cast<int>(contents.size())) return 0;
    return static_cast<int>(contents[static_cast<std::size_t>(section)].size());
}

ui::TableViewCellPtr EditUserInfoVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<EditUserInfoTableCell>(&tableView);
    cell->parseEntity(rowAt(indexPath));
    return cell;
}

// The height comes from the row's own entry: 80 for the avatar, 50 for the others.
std::optional<double> EditUserInfoVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    return static_cast<double>(core::text::integerFromJson(SafeAccess::objectForKey(rowAt(indexPath), "rowHeight")));
}

ui::ViewPtr EditUserInfoVC::viewForFooterInSection(ui::TableView&, int) {
    auto footer = ui::View::create({0, 0, view()->bounds().width(), 10});
    footer->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    return footer;
}

// Rows without a vc run their operation and stop there; the others open the named editor. The
// editor's answer comes back later through editSuccessWithFixText.
void EditUserInfoVC::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    using namespace edit_user_info_vc_cpp;
    const auto row = rowAt(indexPath);
    const std::string vc = StringHelpers::checkValidity(SafeAccess::objectForKey(row, "VC"));
    const std::string dbField = StringHelpers::checkValidity(SafeAccess::objectForKey(row, "dbField"));
    if (vc.empty()) {
        const auto found = operations().find(StringHelpers::checkValidity(SafeAccess::objectForKey(row, "method")));
        if (found != operations().end()) (this->*found->second)(dbField);
        return;
    }
    auto cell = std::dynamic_pointer_cast<EditUserInfoTableCell>(tableView.cellForRowAtIndexPath(indexPath));
    // The start text is what the cell shows. If the table has no cell for the path, the editor
    // starts empty.
    std::string startText = cell ? cell->subtitleLabel()->text() : "";
    if (startText == kEmptySignature || startText == kEmptyJob) startText.clear();
    // The class is looked up by the name in the row; if that yields no editor, or there is no
    // navigation controller, the tap has no effect.
    auto editor = core::Registry::shared().createAs<EditDetailUserInfoVC>(vc);
    auto navigation = navigationController();
    if (!editor || !navigation) return;
    // The whole row goes along, since the save needs its dbField again when the edited text comes
    // back. Everything is set before the push, so the editor has it when it appears.
    editor->setParams(row);
    editor->setDelegate(weakSelf<EditUserInfoVC>());
    editor->setUpdateText(startText);
    navigation->pushViewController(editor, true);
}

// --- Saving ---

void EditUserInfoVC::editSuccessWithFixText(const std::string& text, const core::Json& info) {
    // info is expected to carry the dbField of the row that was edited; it alone decides where the
    // text is stored.
    editInfoRequestWithDBField(StringHelpers::checkValidity(SafeAccess::objectForKey(info, "dbField")), text);
}

// For fields whose stored form equals the form sent. Birthday and region differ in the two and
// call saveEdit with a store step of their own.
void EditUserInfoVC::editInfoRequestWithDBField(const std::string& dbField, const std::string& info) {
    saveEdit(dbField, info,
             [dbField, info](const UserInfo::LoginStamp& asked) { return UserInfo::updateDBField(asked, dbField, info); });
}

// The model has shown a refusal's message; the record and the table stay as they were.
void EditUserInfoVC::saveEdit(const std::string& dbField, const std::string& sent,
                              std::function<bool(const UserInfo::LoginStamp&)> store) {
    // The login is noted when the request is sent, not when the reply comes, and handed to store,
    // so the record update is tied to the user who made the edit even if the login has changed
    // meanwhile.
    EditUserInfoModel::editUserInfoWithDBField(
        dbField, sent,
        [weak = weakSelf<EditUserInfoVC>(), store = std::move(store), asked = UserInfo::currentLogin()](
            bool ok, const std::string&) {
            // The record is written before the controller is looked up, so leaving the screen
            // early does not lose an accepted edit. A store that returns false leaves the table
            // alone.
            if (!ok || !store(asked)) return;
            if (auto self = weak.lock()) self->reloadEditTable();
        });
}

void EditUserInfoVC::updateUserSex(const std::string& dbField) {
    AlertUtil::presentAlertWithTitle("", "请选择", {"女", "男"}, ui::AlertControllerStyle::ActionSheet,
                                     [weak = weakSelf<EditUserInfoVC>(), dbField](int index, const std::string&) {
                                         auto self = weak.lock();
                                         // Index 0 sends nothing. Index 1 sends "0" and a higher
                                         // one "1", and the same digit is then written to the
                                         // record.
                                         if (self && index > 0) self->editInfoRequestWithDBField(dbField, index == 1 ? "0" : "1");
                                     });
}

void EditUserInfoVC::updateUserEmotion(const std::string& dbField) {
    AlertUtil::presentAlertWithTitle("", "请选择", {"单身贵族", "密恋", "保密"}, ui::AlertControllerStyle::ActionSheet,
                                     [weak = weakSelf<EditUserInfoVC>(), dbField](int index, const std::string& title) {
                                         auto self = weak.lock();
                                         // Index 0 and the value already in the record send
                                         // nothing. Otherwise the title itself is both sent and
                                         // stored, so changing an option's wording changes the
                                         // saved data.
                                         if (!self || index == 0 || title == UserInfo::sharedUserInfo()->emotion) return;
                                         self->editInfoRequestWithDBField(dbField, title);
                                     });
}

// --- Birthday ---

void EditUserInfoVC::updateUserBrithday(const std::string& dbField) {
    // The popup hands back only a tag, so the field is remembered here for the confirm that
    // follows.
    userBrithdayDBField_ = dbField;
    PopupHelper::sharedInstance()->showContentView(selectBrithdayPopupView_, PopupHelper::kPopupDirectionBottom);
}

void EditUserInfoVC::oneDatePickerValueChanged() {
    // Kept as text because this exact form is what goes into the record; the confirm parses it
    // back for the number it sends.
    userSelectBrithdayTime_ = edit_user_info_vc_cpp::dateText(brithdayDatePicker_->components());
}

// A confirm before any spin takes the day the wheels show.
void EditUserInfoVC::brithdayPopupViewClicked(int tag) {
    PopupHelper::sharedInstance()->dismissContentView();
    if (tag != kBirthdayConfirmTag) return;
    if (userSelectBrithdayTime_.empty()) oneDatePickerValueChanged();
    core::CivilDate day;
    // Unless all three numbers can be read, nothing is sent.
    if (std::sscanf(userSelectBrithdayTime_.c_str(), "%d-%d-%d", &day.year, &day.month, &day.day) != 3) return;
    // Counts whole days since 1970 in seconds, less the zone's offset: 1970-01-02 gives 1 * 86400
    // - kBirthdayZone. The request then carries this plus 28800, as decimal text.
    const int64_t midnightUTC8 = core::daysFromCivil(day) * 86400 - kBirthdayZone;
    // The server gets a number of seconds while the record gets the date text, captured now so
    // that a later spin cannot alter what this save stores.
    saveEdit(userBrithdayDBField_, std::to_string(midnightUTC8 + 28800),
             [birthday = userSelectBrithdayTime_](const UserInfo::LoginStamp& asked) {
                 return UserInfo::updateUserBrithday(asked, birthday);
             });
}

// --- Region ---

void EditUserInfoVC::updateUserProvince(const std::string& dbField) {
    userProvinceDBField_ = dbField;
    PopupHelper::sharedInstance()->showContentView(selectAreaPopupView_, PopupHelper::kPopupDirectionBottom);
}

// Component 0 is the province wheel and 1 the city wheel; any other has no rows.
int EditUserInfoVC::numberOfRowsInComponent(ui::PickerView&, int component) {
    if (component == 0) return static_cast<int>(provinceContents_.size());
    return component == 1 ? static_cast<int>(cityContents_.size()) : 0;
}

std::string EditUserInfoVC::titleForRow(ui::PickerView&, int row, int component) {
    const auto& areas = component == 0 ? provinceContents_ : cityContents_;
    // A component above 1 would have picked the city list in the line before, so it is turned away
    // here before any index is used.
    if (component > 1 || row < 0 || row >= static_cast<int>(areas.size())) return {};
    return areas[static_cast<std::size_t>(row)]->name_chs;
}

void EditUserInfoVC::didSelectRow(ui::PickerView&, int row, int component) {
    if (component == 1) {
        // Stored unchecked, because the city list may be replaced before the confirm; the row is
        // brought into range there.
        citySelectRow_ = row;
        return;
    }
    if (component != 0 || row < 0 || row >= static_cast<int>(provinceContents_.size())) return;
    provinceSelectRow_ = row;
    // The old cities stay on the wheel until the reply comes, and the city row is kept for the new
    // list if it still fits.
    getProvinceAllCity(provinceContents_[static_cast<std::size_t>(row)]->location_id);
}

// Sends nothing until the chosen province's own cities are there.
void EditUserInfoVC::areaPopupViewClicked(int tag) {
    PopupHelper::sharedInstance()->dismissContentView();
    if (tag != kRegionConfirmTag) return;
    // The size is cast to int before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned number. Row 0 is then set, and the emptiness check below returns before it is used.
    if (provinceSelectRow_ > static_cast<int>(provinceContents_.size()) - 1) provinceSelectRow_ = 0;
    if (citySelectRow_ > static_cast<int>(cityContents_.size()) - 1) citySelectRow_ = 0;
    if (provinceContents_.empty() || cityContents_.empty()) return;
    const auto province = provinceContents_[static_cast<std::size_t>(provinceSelectRow_)];
    const auto city = cityContents_[static_cast<std::size_t>(citySelectRow_)];
    // After a move from province A to B, the cities held are still A's until B's reply arrives. A
    // confirm in that gap would join B with a city of A, so it sends nothing.
    if (cityProvinceId_ != province->location_id) return;
    // The ids go to the server and the names to the record: ids 11 and 3 are sent as "11,3", while
    // the row later shows the two names joined by a comma.
    saveEdit(userProvinceDBField_, province->location_id + "," + city->location_id,
             [field = userProvinceDBField_, names = province->name_chs + "," + city->name_chs](
                 const UserInfo::LoginStamp& asked) { return UserInfo::updateDBField(asked, field, names); });
}

// --- Avatar ---

void EditUserInfoVC::updateUserCover(const std::string&) {
    // Held in a member so that the picker outlives this call; a new tap replaces the one before.
    imagePicker_ = ImagePickerUtil::create();
    imagePicker_->pickImageEditing(true, [weak = weakSelf<EditUserInfoVC>()](ui::ImagePtr picture) {
        auto self = weak.lock();
        // A null picture or one of zero width ends the matter without a request.
        if (self && picture && picture->size().width > 0) self->uploadAvatar(picture);
    });
}

void EditUserInfoVC::uploadAvatar(const ui::ImagePtr& picture) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kMultipartPost, {{"service", "App.User.Uploadtou"}}, MultipartFiles{{picture}, {"avatar"}}, true,
        [weak = weakSelf<EditUserInfoVC>(), asked = UserInfo::currentLogin()](const HttpResponse& response) {
            // Success is checked in two steps: the response status must be 200, otherwise its
            // message is shown, and then the status inside the data must be true, otherwise the
            // reply is dropped silently.
            if (response.status != 200) return HUDShow::showHudTipStr(response.message);
            const core::Json& data = response.response;
            if (!core::text::boolFromJson(SafeAccess::objectForKey(data, "status"))) return;
            // The record takes the image address from the reply, not the local picture, so the
            // table shows what the server stored. As in saveEdit, this happens even if the
            // controller has gone.
            if (!UserInfo::updateDBField(asked, "avatar", SafeAccess::objectForKey(data, "imgurl"))) return;
            if (auto self = weak.lock()) self->reloadEditTable();
        });
}

}  // namespace vyx
