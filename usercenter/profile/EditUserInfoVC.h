#pragma once
// "编辑": the current user's profile as a table of three sections (avatar, nickname, gender,
// signature; the user number; birthday, region, relationship status, occupation) with the
// cover photos below. A tap opens the one-field editor (text rows), a sheet "请选择"
// (gender, relationship status), the birthday or region panel, or the avatar picker; the
// user-number row does nothing. Each change is one request; only its success stores the value
// in the user record (UserInfo), and the table, rebuilt from that record, shows it.
//
//   navigation->pushViewController(EditUserInfoVC::create(), true);   // registered by name too
//
// The birthday is picked as a day of UTC+8 on any host: the server gets the seconds of that
// day's 00:00 UTC and the record "yyyy-MM-dd". The region sends "province id,city id" and
// stores "province name,city name". A city list counts only for the province that asked for
// it last; a region confirmed before the chosen province's cities have come sends nothing.
//
// Threading: main thread only; replies arrive on the main queue.

#include <functional>
#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/picker/ImagePickerUtil.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Json.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "usercenter/profile/AreaDetailModel.h"
#include "usercenter/profile/EditDetailUserInfoVC.h"
#include "usercenter/profile/EditUserInfoTableFooterView.h"
#include "usercenter/profile/PickerPopupView.h"

namespace vyx {

class EditUserInfoVC : public BasisVC,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public ui::PickerViewDataSource,
                       public ui::PickerViewDelegate,
                       public EditDetailUserInfoVCDelegate {
public:
    static constexpr int kBirthdayConfirmTag = 102;
    static constexpr int kRegionConfirmTag = 1002;
    // The birthday's days are those of this zone, whatever the host's.
    static constexpr int kBirthdayZone = 8 * 3600;

    static std::shared_ptr<EditUserInfoVC> create() { return std::make_shared<EditUserInfoVC>(); }

    // Made anew from the stored user record at every call.
    core::Json editContents() const;

    const std::shared_ptr<ui::TableView>& editTable() const { return editTable_; }
    const std::shared_ptr<EditUserInfoTableFooterView>& footerView();
    const std::shared_ptr<ImagePickerUtil>& imagePicker() const { return imagePicker_; }
    const std::shared_ptr<PickerPopupView>& selectBrithdayPopupView() const { return selectBrithdayPopupView_; }
    const std::shared_ptr<ui::DatePicker>& brithdayDatePicker() const { return brithdayDatePicker_; }
    const std::shared_ptr<PickerPopupView>& selectAreaPopupView() const { return selectAreaPopupView_; }
    const std::shared_ptr<ui::PickerView>& areaPickerView() const { return areaPickerView_; }
    const AreaDetailModel::Areas& provinceContents() const { return provinceContents_; }
    const AreaDetailModel::Areas& cityContents() const { return cityContents_; }
    const std::string& userSelectBrithdayTime() const { return userSelectBrithdayTime_; }

    // The provinces, then the first province's cities.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;

    // The rows' operations, by the names the rows carry.
    void updateUserCover(const std::string& dbField);
    void updateUserSex(const std::string& dbField);
    void updateUserEmotion(const std::string& dbField);
    void updateUserBrithday(const std::string& dbField);
    void updateUserProvince(const std::string& dbField);
    void editInfoRequestWithDBField(const std::string& dbField, const std::string& info);
    void brithdayPopupViewClicked(int tag);
    void areaPopupViewClicked(int tag);

    void editSuccessWithFixText(const std::string& text, const core::Json& info) override;

    int numberOfSectionsInTableView(ui::TableView&) override;
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView&, int) override { return 0; }
    std::optional<double> heightForFooterInSection(ui::TableView&, int) override { return 10; }
    ui::ViewPtr viewForFooterInSection(ui::TableView&, int section) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

    int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView&, int component) override;
    std::string titleForRow(ui::PickerView&, int row, int component) override;
    void didSelectRow(ui::PickerView&, int row, int component) override;

private:
    core::Json rowAt(const ui::IndexPath& indexPath) const;
    void getProvinceAllCity(const std::string& provinceId);
    void oneDatePickerValueChanged();
    void uploadAvatar(const ui::ImagePtr& picture);
    // Sends `sent` for `dbField`; on a yes, `store` keeps the new value in the record of the
    // login it was sent for and the table shows it.
    void saveEdit(const std::string& dbField, const std::string& sent,
                  std::function<bool(const UserInfo::LoginStamp&)> store);
    void reloadEditTable() { editTable_->reloadData(); }

    std::shared_ptr<ui::TableView> editTable_ = ui::TableView::create();
    std::shared_ptr<EditUserInfoTableFooterView> footerView_;
    std::shared_ptr<ImagePickerUtil> imagePicker_;
    std::shared_ptr<ui::DatePicker> brithdayDatePicker_ = ui::DatePicker::create();
    std::shared_ptr<PickerPopupView> selectBrithdayPopupView_;
    std::shared_ptr<ui::PickerView> areaPickerView_ = ui::PickerView::create();
    std::shared_ptr<PickerPopupView> selectAreaPopupView_;

    std::string userBrithdayDBField_, userProvinceDBField_, userSelectBrithdayTime_;
    AreaDetailModel::Areas provinceContents_, cityContents_;
    std::string cityProvinceId_;       // whose cities cityContents_ holds
    std::string askedCityProvinceId_;  // whose cities were asked for last
    int provinceSelectRow_ = 0;
    int citySelectRow_ = 0;
};

}  // namespace vyx
