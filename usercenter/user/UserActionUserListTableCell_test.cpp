/*
 * Checks the row through its public views, with a loader that answers only when a test tells it
 * to. The fixture installs that loader before a row is filled, and its helpers make small pictures
 * and users of either record type from the same fields. The tests cover the texts and badges for
 * full, missing and odd values, the order in which pictures arrive in a reused row, and a record
 * of a foreign type.
 */
#include "usercenter/user/UserActionUserListTableCell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/helpers/SexAgeBadge.h"
#include "liveroom/records/JoinUserModel.h"
#include "platform/kits/CornerOverlayView.h"
#include "platform/ui/RemoteImageLoader.h"
#include "testing/TestEnvironment.h"
#include "usercenter/user/UserListModel.h"

namespace vyx::user_action_user_list_table_cell_test {

// Keeps what was asked for, so a test can answer a picture, late, for one address.
class HeldImageLoader : public ui::RemoteImageLoader {
public:
    // The completion is only stored, so the row stays on its placeholder until a test calls the
    // second member of the pair.
    void load(const std::string& url, Completion completion) override { asked.emplace_back(url, std::move(completion)); }
    std::vector<std::pair<std::string, Completion>> asked;
};

class UserRowTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The row asks for the shared loader at each load, so replacing it here reaches every row
        // that the tests create.
        ui::RemoteImageLoader::setShared(loader);
    }
    static std::shared_ptr<ui::Image> picture(int width, int height) {
        // Four bytes a pixel, all 0xFF: a picture of 6 by 4 takes 96 bytes.
        return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 0xFF));
    }
    // Returns the common base pointer, so the row has to find out the record's type itself, as it
    // does in a list.
    static core::ObjectPtr user(bool roomUser, const core::Json& fields) {
        if (roomUser) return JoinUserModel::modelWithDictionary(fields);
        return UserListModel::modelWithDictionary(fields);
    }

    std::shared_ptr<HeldImageLoader> loader = std::make_shared<HeldImageLoader>();
};

TEST_F(UserRowTest, BothKindsOfUserFillTheRowTheSameWay) {
    // Only the first picture lies in Documents. The second exists one level up, where
    // "../secret.png" would lead from there, so the missing badge in that case cannot be put down
    // to a missing file.
    writeFile(home() / "Documents" / "guizhu_4.png", picture(6, 4)->pngData());
    writeFile(home() / "secret.png", picture(6, 4)->pngData());
    struct Case {
        const char* what;
        core::Json fields;
        std::string name, signature;
        core::Json sex, age;  // what the sex-and-age badge is drawn from
        bool noble;
    };
    // Fields left out of a case are expected to act like empty ones: no name gives an empty title,
    // no gender or age a badge drawn from two empty strings.
    const std::vector<Case> cases = {
        {"all there", {{"nickname", "小鹿"}, {"gxqm", "爱唱歌"}, {"gender", "1"}, {"age", "23"}, {"guizhu", "guizhu_4.png"}},
         "小鹿", "爱唱歌", "1", "23", true},
        {"no signature", {{"nickname", "a"}, {"gender", "0"}, {"age", "0"}}, "a", UserActionUserListTableCell::kNoSignature,
         "0", "0", false},
        {"empty signature", {{"nickname", "a"}, {"gxqm", ""}, {"age", ""}}, "a", UserActionUserListTableCell::kNoSignature,
         "", "", false},
        {"\"null\" signature", {{"gxqm", "null"}, {"guizhu", "0"}}, "", UserActionUserListTableCell::kNoSignature, "", "", false},
        {"\"(null)\" signature, a name \"null\"", {{"nickname", "null"}, {"gxqm", "(null)"}, {"guizhu", "../secret.png"}}, "",
         UserActionUserListTableCell::kNoSignature, "", "", false},
    };
    for (const bool roomUser : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (roomUser ? " (room user)" : ""));
            auto row = std::make_shared<UserActionUserListTableCell>();
            row->parseEntity(user(roomUser, c.fields));
            EXPECT_EQ(row->userNameBtn()->titleForState(ui::ControlState::Normal), c.name);
            EXPECT_EQ(row->userDescLabel()->text(), c.signature);
            auto badge = row->userLevelBackgroundImageV()->image();
            // The badge is drawn anew for the comparison, so size and pixels are compared rather
            // than the image pointers.
            auto expected = SexAgeBadge::getAddImageUserSex(c.sex, c.age);
            // A fatal check, because the next lines dereference the badge.
            ASSERT_TRUE(badge);
            EXPECT_EQ(badge->size(), expected->size());
            EXPECT_EQ(badge->pixels(), expected->pixels()) << "sex 1 is a boy, anything else a girl";
            EXPECT_EQ(row->userStateImageV()->image() != nullptr, c.noble);
        }
    }
    EXPECT_EQ(std::string(UserActionUserListTableCell::kNoSignature), "TA好像什么都没有说过..");
}

TEST_F(UserRowTest, TheAvatarIsARandomColourUntilItsOwnPictureArrives) {
    auto row = std::make_shared<UserActionUserListTableCell>();
    EXPECT_EQ(row->selectionStyle(), ui::TableViewCellSelectionStyle::None);
    // The overlay must exist before any record is parsed, since the constructor adds it.
    auto corners = kits::CornerOverlayView::of(*row->userCoverBtn());
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->corners().radius, 25);
    EXPECT_EQ(corners->corners().cornerColor, ui::Color::whiteColor());

    row->parseEntity(user(false, {{"avatar", "https://img/1.png"}}));
    // The last subview is drawn on top, so this fails if setting an image puts the picture's view
    // above the corners.
    EXPECT_EQ(row->userCoverBtn()->subviews().back(), corners) << "the corners lie over the picture";
    auto placeholder = row->userCoverBtn()->imageForState(ui::ControlState::Normal);
    ASSERT_TRUE(placeholder);
    // The same row now takes a user of the other type while the first request is still open, as
    // happens when a list reuses a row.
    row->parseEntity(user(true, {{"avatar", "https://img/2.png"}}));
    ASSERT_EQ(loader->asked.size(), 2u);
    // The first address answers late. It no longer equals avatarURL_, so the picture of width 2
    // must not appear; the widths 2 and 3 tell the two answers apart.
    loader->asked[0].second(picture(2, 2));
    EXPECT_NE(row->userCoverBtn()->imageForState(ui::ControlState::Normal)->pixelWidth(), 2)
        << "the reused row keeps only its newest picture";
    auto arrived = picture(3, 3);
    loader->asked[1].second(arrived);
    EXPECT_EQ(row->userCoverBtn()->imageForState(ui::ControlState::Normal), arrived);
}

TEST_F(UserRowTest, AnotherKindOfRecordChangesNothing) {
    auto row = std::make_shared<UserActionUserListTableCell>();
    row->parseEntity(user(false, {{"nickname", "小鹿"}, {"gxqm", "爱唱歌"}}));
    // A plain object is neither of the two user types, so both casts in parseEntity fail.
    auto other = std::make_shared<core::Object>();
    row->parseEntity(other);
    // The base class still records the new entity, so after this call entity() and the texts on
    // view belong to different records.
    EXPECT_EQ(row->entity(), other);
    EXPECT_EQ(row->userNameBtn()->titleForState(ui::ControlState::Normal), "小鹿");
    EXPECT_EQ(row->userDescLabel()->text(), "爱唱歌");
}

}  // namespace vyx::user_action_user_list_table_cell_test
