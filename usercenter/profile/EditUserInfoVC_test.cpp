/*
 * Drives the profile editor through a real window: a test taps a row, works the editor, sheet,
 * wheel or photo picker that opens, and compares three things, the request the app server
 * recorded, the user record and the text of the table. Most tests run a table of cases against one
 * open editor, so a case can depend on what the case before it stored. Replies come from a server
 * beside the main loop, so a test waits for the request count and then for the replies before it
 * reads the record. The region tests put in their own city service, which can hold one province's
 * list back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/network/VyxHttpClient.h"
#include "platform/core/NotificationCenter.h"
#include "testing/HostZone.h"
#include "usercenter/profile/EditDetailUserInfoVC.h"
#include "usercenter/profile/EditUserInfoTableCell.h"
#include "usercenter/profile/ProfileEditTest.h"

namespace vyx::edit_user_info_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

// Gestures and waits shared by the tests below. They run the main loop after each tap or drag, so
// a caller can check the result on its next line.
class EditUserInfoVCTest : public vyx::testing::ProfileEditTest {
protected:
    // Null when the screen on top is something else, so callers assert the result before they use
    // it.
    std::shared_ptr<EditDetailUserInfoVC> shownEditor() const {
        return std::dynamic_pointer_cast<EditDetailUserInfoVC>(navigation->topViewController());
    }
    // Types the text into the one-field editor as one paste.
    static void paste(EditDetailUserInfoVC& editor, const std::string& text) {
        // The range starts at the end of the present text and has length 0, so the paste is added
        // and replaces nothing. Its position counts UTF-16 units, in which an emoji outside the
        // basic plane takes two.
        const auto& view = editor.textView();
        view->replaceAsTyped({core::text::utf16Length(view->text()), 0}, text);
    }
    static void tapSave(EditDetailUserInfoVC& editor) {
        // The bar button is built from a custom view, so the tap has to land on that view.
        ui::input::tap(editor.navigationItem()->rightBarButtonItem()->customView());
        core::RunLoop::main().advance(1);
    }
    // Waits until the service has been asked `count` times and its answers are in.
    void answered(const std::string& service, std::size_t count) {
        // `count` is the total since the test began, not since the last call, so callers keep a
        // running number. A failed ASSERT here leaves only this helper; the test itself goes on to
        // its next check.
        ASSERT_TRUE(waitFor([&] { return requestsFor(service).size() >= count; }));
        ASSERT_TRUE(waitForEveryReply());
    }
    // Spins a wheel of a picker shown in a panel by whole rows of the finger (up is negative).
    static void spin(const std::shared_ptr<ui::PickerView>& wheels, int component, int rows) {
        // The middle of the wheel's own column: with two wheels, component 1 gives 1.5 * width /
        // 2, three quarters of the way across.
        const double x = (component + 0.5) * wheels->bounds().width() / wheels->numberOfComponents();
        const double y = wheels->bounds().height() / 2;
        // One row of finger travel turns the wheel by one row, and a negative count moves on to
        // later rows: -1 takes the day after the one shown.
        ui::input::drag(wheels, {x, y}, {x, y + rows * ui::PickerView::kRowHeight});
        core::RunLoop::main().drain();
    }
    static void confirm(const std::shared_ptr<PickerPopupView>& popup) {
        ui::input::tap(popup->confirmBtn());
        core::RunLoop::main().advance(1);
    }
    static std::string subtitleOf(const EditUserInfoVC& editor, int section, int row) {
        // Read from the rows made anew from the record, not from a cell, so it shows what is
        // stored even where the cell leaves its label empty.
        return editor.editContents()[section][row]["subTitle"];
    }
};

// Missing values come in three spellings, "", "null" and "(null)", and each must give way to the
// row's own fallback text. The gender is a real value: "1" reads "男".
TEST_F(EditUserInfoVCTest, TheEditorShowsTheStoredRecordWithItsFallbacksAndTheNumberRowIgnoresTaps) {
    for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{
             {"gxqm", ""}, {"job", "null"}, {"birthday", "(null)"}, {"province", ""}, {"emotion", ""}, {"gender", "1"}}) {
        // Written before the editor opens, so its first table is already built from these values.
        UserInfo::updateDBField(UserInfo::currentLogin(), field, value);
    }
    auto editor = openEditor();
    struct Row {
        int section, row;
        std::string title, subtitle;
        bool arrow;
    };
    const std::vector<Row> rows = {
        {0, 1, "昵称", "主播小夏", true},          {0, 2, "性别", "男", true},
        {0, 3, "个性签名", "TA好像什么都没说..", true}, {1, 0, "靓号/靓号", "900200", false},
        {2, 0, "生日", "保密", true},              {2, 1, "国家地区", "火星", true},
        {2, 2, "情感状况", "保密", true},          {2, 3, "职业", "请填写", true},
    };
    EXPECT_EQ(editor->editTable()->numberOfSections(), 3);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        auto cell = cellAt(*editor, r.section, r.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), r.title);
        EXPECT_EQ(cell->subtitleLabel()->text(), r.subtitle);
        // A row without an arrow must also give up the arrow's width, 0 in place of 18.
        EXPECT_EQ(cell->moreBtn()->isHidden(), !r.arrow);
        EXPECT_EQ(cell->moreBtn_Width(), r.arrow ? 18 : 0);
        EXPECT_TRUE(cell->coverImageV()->isHidden());
        EXPECT_EQ(cell->frame().height(), 50);
    }
    auto avatar = cellAt(*editor, 0, 0);
    EXPECT_FALSE(avatar->coverImageV()->isHidden());
    // The avatar row carries the picture's address as its subtitle, but the cell must not print
    // it.
    EXPECT_EQ(avatar->subtitleLabel()->text(), "");
    EXPECT_EQ(avatar->frame().height(), 80);

    // Counts requests to every service, so the tap on the number row fails the test whatever it
    // might send.
    const auto before = server_->requests().size();
    tapRow(*editor, 1, 0);
    EXPECT_EQ(navigation->topViewController(), editor);
    EXPECT_FALSE(shownSheet());
    EXPECT_EQ(server_->requests().size(), before);
}

// Limits count UTF-16 units. The nickname has 4 and takes 8 of the 10 pasted to reach 12. The
// occupation has 3, takes 6 more to reach 9, and the emoji needs 2 where 1 is left, so it goes as
// a whole and the counter stays at 9/10.
TEST_F(EditUserInfoVCTest, TextRowsStartFromTheRecordAndPastesKeepTheLimitDroppingAStraddlingEmojiWhole) {
    // With no signature stored the list shows its fallback sentence, yet the editor must start
    // empty, or that sentence could be saved as the user's own.
    UserInfo::updateDBField(UserInfo::currentLogin(), "gxqm", "");
    struct Case {
        const char* what;
        int section, row;
        std::string title, start, pasted, kept, counter;
    };
    std::string signature;
    for (int k = 0; k < 60; ++k) signature += "签";
    std::string signatureKept;
    for (int k = 0; k < 50; ++k) signatureKept += "签";
    const std::vector<Case> cases = {
        {"nickname", 0, 1, "昵称", "主播小夏", "一二三四五六七八九十", "主播小夏一二三四五六七八", "12/12"},
        {"empty signature", 0, 3, "个性签名", "", signature, signatureKept, "50/50"},
        {"occupation, emoji across 10", 2, 3, "职业", "设计师", "一二三四五六😀", "设计师一二三四五六", "9/10"},
    };
    auto editor = openEditor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tapRow(*editor, c.section, c.row);
        auto detail = shownEditor();
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->navigationItem()->title(), "修改" + c.title);
        EXPECT_EQ(detail->textView()->text(), c.start);
        // The limit in the placeholder is taken from the expected counter: "12/12" gives "12".
        EXPECT_EQ(detail->textView()->placeholder(), "请填写" + c.title + "(最大长度" + c.counter.substr(c.counter.find('/') + 1) + ")");
        paste(*detail, c.pasted);
        EXPECT_EQ(detail->textView()->text(), c.kept);
        EXPECT_EQ(detail->maxLengthLabel()->text(), c.counter);
        // Leaves without saving, so the record keeps its values and the next case finds the list
        // on top again.
        navigation->popViewControllerAnimated(false);
        core::RunLoop::main().advance(1);
    }
}

// The refused name runs second, so the value that must survive is the one the first case has just
// stored.
TEST_F(EditUserInfoVCTest, OnlyAnAcceptedSaveReachesTheRecordAndTheList) {
    struct Case {
        std::string typed;
        bool accepted;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"夏夜", true, ""},
        {devserver::ProfileEdits::kRefusedNickname, false, "昵称含有敏感词,请重新填写"},
    };
    auto editor = openEditor();
    std::size_t saves = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = UserInfo::sharedUserInfo()->nickname;
        tapRow(*editor, 0, 1);
        auto detail = shownEditor();
        ASSERT_TRUE(detail);
        // Emptied first, since paste() adds to the end and the old nickname would use up part of
        // the limit.
        detail->textView()->setText("");
        paste(*detail, c.typed);
        tapSave(*detail);
        // Checked before answered() runs the loop for the reply: leaving the editor doesn't depend
        // on the server's answer, and a refusal reaches the user on the list.
        EXPECT_EQ(navigation->topViewController(), editor) << "the editor pops before the reply";
        answered("App.User.UpdateUser", ++saves);
        EXPECT_EQ(sent("App.User.UpdateUser", "choice").back(), "nickname");
        EXPECT_EQ(UserInfo::sharedUserInfo()->nickname, c.accepted ? c.typed : before);
        // The cell is looked up again after the reply, as a reload of the table may have put
        // another one in its place.
        EXPECT_EQ(cellAt(*editor, 0, 1)->subtitleLabel()->text(), c.accepted ? c.typed : before);
        if (!c.accepted) {
            EXPECT_EQ(tipText(), c.tip);
        }
        core::RunLoop::main().advance(2);
    }
    tapRow(*editor, 0, 1);
    auto detail = shownEditor();
    detail->textView()->setText("");
    tapSave(*detail);
    // An empty text is stopped before any request: the editor remains, a hint names the field, and
    // the number of saves is the same as after the loop.
    EXPECT_EQ(navigation->topViewController(), detail) << "an empty text stays";
    EXPECT_EQ(huds().back()->label()->text(), "请填写昵称");
    EXPECT_EQ(requestsFor("App.User.UpdateUser").size(), saves);
}

// The cases run in order on one record. The fourth stores the emotion that the fifth picks again,
// which must then send nothing, while picking the stored gender again still sends it.
TEST_F(EditUserInfoVCTest, TheSheetsSendTheChosenGenderAlwaysAndAnEmotionOnlyWhenItChanges) {
    UserInfo::updateDBField(UserInfo::currentLogin(), "gender", "1");
    struct Case {
        const char* what;
        int row;  // of section 0 or 2
        int section;
        std::string pressed;
        std::string sent;  // "" for nothing
    };
    const std::vector<Case> cases = {
        {"the same gender again", 2, 0, "男", "1"},
        {"the other gender", 2, 0, "女", "0"},
        {"cancel", 2, 0, "取消", ""},
        {"a new emotion", 2, 2, "单身贵族", "单身贵族"},
        {"the stored emotion", 2, 2, "单身贵族", ""},
        {"cancel the emotion", 2, 2, "取消", ""},
    };
    auto editor = openEditor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = requestsFor("App.User.UpdateUser").size();
        tapRow(*editor, c.section, c.row);
        ASSERT_TRUE(shownSheet());
        EXPECT_EQ(shownSheet()->message(), "请选择");
        press(c.pressed);
        settle();
        if (c.sent.empty()) {
            // settle() has run by now, so a request sent by mistake would be in the count.
            EXPECT_EQ(requestsFor("App.User.UpdateUser").size(), before);
            continue;
        }
        answered("App.User.UpdateUser", before + 1);
        EXPECT_EQ(sent("App.User.UpdateUser", "data").back(), c.sent);
    }
    // The server is sent "1" or "0", while the record gives the gender as a word; the last one
    // accepted was "0".
    EXPECT_EQ(UserInfo::sharedUserInfo()->sex, "女");
    EXPECT_EQ(subtitleOf(*editor, 2, 2), "单身贵族");
}

// Both starting dates must lead to 31 December 2026: 1798675200 is its 00:00 UTC. The spun cases
// start a day earlier and turn the day wheel on by one; the last case confirms the day as shown.
TEST_F(EditUserInfoVCTest, ABirthdaySendsMidnightUTCOfTheDayPickedInUTC8OnAnyHost) {
    struct Case {
        const char* zone;
        bool spin;  // a day wheel turned, or the day shown confirmed as it is
    };
    const std::vector<Case> cases = {{"UTC", true}, {"America/New_York", true}, {"America/New_York", false}};
    // Noon in UTC+8 is 04:00 UTC, which in New York is 23:00 of the day before. A picker or
    // formatter that used the host's zone would therefore come out one day early there.
    constexpr double kDec30NoonUTC8 = 1798603200, kDec31NoonUTC8 = 1798689600;
    std::size_t saves = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.spin ? " spun" : " as shown"));
        // Holds for one pass of the loop; the editor is created after it, so its picker and
        // formatting work under this zone from the start.
        vyx::testing::HostZone host(c.zone);
        // Put back in each pass, or the date stored by the pass before would satisfy the checks
        // even if nothing was saved.
        UserInfo::updateDBField(UserInfo::currentLogin(), "birthday", "2000-08-16");
        auto editor = openEditor();
        tapRow(*editor, 2, 0);
        EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), editor->selectBrithdayPopupView());
        editor->brithdayDatePicker()->setDate(c.spin ? kDec30NoonUTC8 : kDec31NoonUTC8);
        if (c.spin) spin(editor->brithdayDatePicker()->wheels(), 2, -1);
        confirm(editor->selectBrithdayPopupView());
        answered("App.User.UpdateUser", ++saves);
        EXPECT_EQ(sent("App.User.UpdateUser", "data").back(), "1798675200");
        EXPECT_EQ(sent("App.User.UpdateUser", "choice").back(), "birthday");
        EXPECT_EQ(UserInfo::sharedUserInfo()->birthday, "2026-12-31");
        EXPECT_EQ(cellAt(*editor, 2, 0)->subtitleLabel()->text(), "2026-12-31");
        // Drops this editor, so the next pass opens a new one under its own zone.
        navigation->popToRootViewControllerAnimated(false);
        core::RunLoop::main().advance(1);
    }
}

// Gives the provinces city lists of different lengths and can delay one of them, for the cases
// where the city wheel and the chosen province are out of step.
class EditUserInfoRegionTest : public EditUserInfoVCTest {
protected:
    void SetUp() override {
        // Has to run first: it creates the server and installs the user centre, whose city service
        // the handler below replaces and still calls for other provinces.
        EditUserInfoVCTest::SetUp();
        // The first province has 31 cities; the second's list is held while the gate is shut.
        server_->setHandler("App.User.Getcity", [this](const RecordedRequest& r) {
            const std::string province = r.parameter("parentid").value_or("");
            // Blocks only this reply; other provinces are answered meanwhile. The fixture's
            // TearDown() opens the gate, so a test that stops early doesn't leave the handler
            // waiting.
            if (province == "2" && holdSecond) gate.wait();
            if (province != "1") return userCentre->profileEdits()->cities(r);
            core::Json list = core::Json::array();
            for (int k = 1; k <= 31; ++k) {
                // Ids run from 101 to 131.
                list.push_back({{"location_id", std::to_string(100 + k)}, {"name_chs", "北京" + std::to_string(k) + "区"}});
            }
            return AppServerReply::envelope(200, "", {{"list", list}});
        });
    }
    // The first city's name is enough to tell whose list is in place; "" for no list lets
    // waitFor() poll it at any time.
    std::string citiesOf(const EditUserInfoVC& editor) const {
        return editor.cityContents().empty() ? "" : editor.cityContents().front()->name_chs;
    }

    // Set before the editor opens, and so before a request for the second province can be made.
    bool holdSecond = false;
};

// Row 30 exists in the first list but not in the second, so a row kept across the change of
// province would point past the end. The new list must start at row 0, both on the wheel and in
// what is sent.
TEST_F(EditUserInfoRegionTest, TheThirtyFirstCityThenAFiveCityProvinceSendsThatProvincesFirstCity) {
    auto editor = openEditor();
    ASSERT_EQ(editor->provinceContents().size(), 31u);
    ASSERT_EQ(editor->cityContents().size(), 31u);
    tapRow(*editor, 2, 1);
    const auto& wheels = editor->areaPickerView();
    // Forty rows are more than the list has, so the wheel stops at its last row, index 30.
    spin(wheels, 1, -40);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 30);
    spin(wheels, 0, -1);
    ASSERT_TRUE(waitFor([&] { return citiesOf(*editor) == "天津东城"; }));
    EXPECT_EQ(wheels->selectedRowInComponent(1), 0) << "the wheel shows the city that goes";
    confirm(editor->selectAreaPopupView());
    answered("App.User.UpdateUser", 1);
    // Ids go to the server and names to the record, from the same pair of rows.
    EXPECT_EQ(sent("App.User.UpdateUser", "data").back(), "2,201");
    EXPECT_EQ(sent("App.User.UpdateUser", "choice").back(), "province");
    EXPECT_EQ(UserInfo::sharedUserInfo()->province, "天津,天津东城");
    EXPECT_EQ(cellAt(*editor, 2, 1)->subtitleLabel()->text(), "天津,天津东城");
}

// While the second province's list is held, the cities in place still belong to the first, so a
// confirm would pair a province with a foreign city. Moving on to the third province then makes
// the held list out of date before it arrives.
TEST_F(EditUserInfoRegionTest, AConfirmBeforeTheChosenProvincesCitiesSendsNothingAndTheirLateListIsDropped) {
    holdSecond = true;
    auto editor = openEditor();
    tapRow(*editor, 2, 1);
    const auto& wheels = editor->areaPickerView();
    spin(wheels, 0, -1);
    // Makes sure the request is out and held before the confirm, so the test meets the gap it is
    // about.
    ASSERT_TRUE(waitFor([&] { return sent("App.User.Getcity", "parentid").back() == "2"; }));
    confirm(editor->selectAreaPopupView());
    settle();
    EXPECT_TRUE(requestsFor("App.User.UpdateUser").empty());

    tapRow(*editor, 2, 1);
    // The wheel still stands on the second province from the first visit, so one more row reaches
    // the third.
    spin(wheels, 0, -1);
    ASSERT_TRUE(waitFor([&] { return citiesOf(*editor) == "河北东城"; }));
    gate.open();
    // The late list has been delivered by now, so the check below shows that it was dropped and
    // not merely slow.
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(citiesOf(*editor), "河北东城") << "Tianjin's late list";
    confirm(editor->selectAreaPopupView());
    answered("App.User.UpdateUser", 1);
    EXPECT_EQ(sent("App.User.UpdateUser", "data").back(), "3,301");
}

// Ids count up from 1, so a last id equal to the limit shows that the places kept are the first
// ones, in their order. Both lists go through the same limit.
TEST_F(EditUserInfoVCTest, RegionListsFarLongerThanAnyWheelKeepTheirFirstPlaces) {
    core::Json places = core::Json::array();
    for (int at = 1; at <= 5000; ++at) {
        places.push_back({{"location_id", std::to_string(at)}, {"name_chs", "地区" + std::to_string(at)}});
    }
    for (const char* service : {"App.User.Getprovince", "App.User.Getcity"}) {
        answerWith(service, AppServerReply::envelope(200, "", {{"list", places}}));
    }
    auto editor = openEditor();
    for (const auto* areas : {&editor->provinceContents(), &editor->cityContents()}) {
        ASSERT_EQ(areas->size(), AreaDetailModel::kMostAreas);
        EXPECT_EQ(areas->back()->location_id, std::to_string(AreaDetailModel::kMostAreas));
    }
}

// A refusal can come inside a successful reply, with status false and an address that must not be
// stored, or as an error code, whose message is shown. Neither may change the avatar.
TEST_F(EditUserInfoVCTest, AnAvatarGoesAsItsOwnPartAndOnlyAYesStoresTheAddress) {
    struct Case {
        const char* what;
        std::optional<AppServerReply> reply;  // none: the stand-in's
        bool stored;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"refused", AppServerReply::envelope(200, "", {{"status", false}, {"imgurl", "x"}}), false, ""},
        {"failing", AppServerReply::envelope(500, "上传失败"), false, "上传失败"},
        {"accepted", std::nullopt, true, ""},
    };
    auto editor = openEditor();
    const std::string before = UserInfo::sharedUserInfo()->avatar;
    std::size_t uploads = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) {
            answerWith("App.User.Uploadtou", *c.reply);
        } else {
            // The cases before replaced the service's handler, so the accepted case installs the
            // user centre's own upload again, which also changes the account on the server.
            server_->setHandler("App.User.Uploadtou", [this](const RecordedRequest& r) {
                return userCentre->profileEdits()->uploadAvatar(r, [this](const RecordedRequest& q, const auto& change) {
                    return userCentre->editAccount(q, change);
                });
            });
        }
        tapRow(*editor, 0, 0);
        pickPhoto();
        answered("App.User.Uploadtou", ++uploads);
        const auto upload = requestsFor("App.User.Uploadtou").back();
        ASSERT_EQ(upload.files.size(), 1u);
        EXPECT_EQ(upload.files[0].name, "avatar");
        const std::string avatar = UserInfo::sharedUserInfo()->avatar;
        if (c.stored) {
            // The rest of the file name is up to the server, so only the start is compared;
            // rfind() from position 0 matches there or not at all.
            EXPECT_EQ(avatar.rfind(server_->baseURL() + "files/avatar-20001-", 0), 0u) << avatar;
        } else {
            EXPECT_EQ(avatar, before);
        }
        EXPECT_EQ(subtitleOf(*editor, 0, 0), avatar);
        EXPECT_EQ(tipText(), c.tip);
        core::RunLoop::main().advance(2);
    }
}

}  // namespace vyx::edit_user_info_vc_test
