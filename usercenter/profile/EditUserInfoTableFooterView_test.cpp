/*
 * Tests the cover grid from the outside: each test scripts the server's replies, puts a fresh view
 * on screen, taps its cells and checks the ids it holds, the cells it shows and the requests that
 * went out. The view asks for its list as soon as it is made, so a reply for App.User.Usercover
 * has to be set before showGrid is called. Cells are read back from the collection view, so a
 * layout pass comes between a change in the list and a look at the cells.
 */
#include "usercenter/profile/EditUserInfoTableFooterView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Screen.h"
#include "usercenter/profile/EditUserInfoCoverItem.h"
#include "usercenter/profile/ProfileEditTest.h"

namespace vyx::edit_user_info_table_footer_view_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

class EditUserInfoTableFooterViewTest : public vyx::testing::ProfileEditTest {
protected:
    // Gives the same list shape for the first load and for an upload's coverlist; an empty vector
    // gives an empty array, not null.
    static core::Json covers(const std::vector<std::string>& ids) {
        core::Json list = core::Json::array();
        for (const auto& id : ids) list.push_back({{"id", id}, {"path", "https://img.vyxlive.example/cover/" + id + ".jpg"}});
        return list;
    }
    // The layout pass comes last because cells() reads only visible cells, which follow the list
    // as it stands after loading.
    std::shared_ptr<EditUserInfoTableFooterView> showGrid() {
        auto footer = EditUserInfoTableFooterView::create();
        navigation->topViewController()->view()->addSubview(footer);
        loaded();
        footer->layoutIfNeeded();
        return footer;
    }
    static std::vector<std::shared_ptr<EditUserInfoCoverItem>> cells(EditUserInfoTableFooterView& footer) {
        std::vector<std::shared_ptr<EditUserInfoCoverItem>> found;
        for (const auto& cell : footer.collectionView()->visibleCells()) {
            // A cell of another class would come back as a null entry and still count, so sizes
            // compared by the tests cover every visible cell.
            found.push_back(std::dynamic_pointer_cast<EditUserInfoCoverItem>(cell));
        }
        return found;
    }
    // Reads the view's list rather than its cells, so it needs no layout pass first.
    static std::vector<std::string> ids(const EditUserInfoTableFooterView& footer) {
        std::vector<std::string> found;
        for (const auto& cover : footer.allPhotoContents()) found.push_back(cover->ids);
        return found;
    }
};

TEST_F(EditUserInfoTableFooterViewTest, TheAddCellFollowsUpToTwoPhotosAndEachPhotoHasItsDeleteTag) {
    struct Case {
        std::vector<std::string> photos;
        std::size_t cells;
    };
    // With no photos only the add cell shows, two photos plus the add cell make 3, and three
    // photos also make 3 because the add cell has gone.
    const std::vector<Case> cases = {{{}, 1}, {{"a", "b"}, 3}, {{"a", "b", "c"}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photos.size());
        answerWith("App.User.Usercover", AppServerReply::envelope(200, "", {{"status", 1}, {"list", covers(c.photos)}}));
        auto footer = showGrid();
        EXPECT_EQ(sent("App.User.Usercover", "touserid").back(), "20001");
        const auto shown = cells(*footer);
        ASSERT_EQ(shown.size(), c.cells);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const bool photo = i < c.photos.size();
            EXPECT_EQ(shown[i]->closeBtn()->isHidden(), !photo);
            if (photo) {
                // Tags count from 101 by position, so the photos of a full row carry 101, 102 and
                // 103.
                EXPECT_EQ(shown[i]->closeBtn()->tag(), static_cast<int>(i) + 101);
            } else {
                EXPECT_EQ(shown[i]->imageV()->image()->name(), "create_new_update");
            }
        }
        // Each case makes its own view; the old one leaves the screen before the next is added.
        footer->removeFromSuperview();
    }
}

TEST_F(EditUserInfoTableFooterViewTest, PickedPhotosGoAsTheCoverPartUntilThreeLeaveNoAddCell) {
    auto footer = showGrid();
    for (std::size_t photos = 1; photos <= 3; ++photos) {
        SCOPED_TRACE(photos);
        // While fewer than three photos are held the add cell is the last one, so back() opens the
        // picker in every round.
        ui::input::tap(cells(*footer).back());
        core::RunLoop::main().advance(1);
        pickPhoto();
        ASSERT_TRUE(waitFor([&] { return footer->allPhotoContents().size() == photos; }));
        EXPECT_EQ(requestsFor("App.User.Uploadcover").back().files.at(0).name, "cover");
        footer->layoutIfNeeded();
        // The expected counts for one, two and three photos are 2, 3 and 3: the third photo takes
        // the add cell's place.
        EXPECT_EQ(cells(*footer).size(), std::min<std::size_t>(photos + 1, 3));
        core::RunLoop::main().advance(2);
    }
    // A visible delete button on the last cell shows that it is a photo, since the add cell hides
    // its own.
    EXPECT_FALSE(cells(*footer).back()->closeBtn()->isHidden());
}

TEST_F(EditUserInfoTableFooterViewTest, RepliesListingFarMoreCoversFillTheRowOfThreeAndNoMore) {
    std::vector<std::string> many;
    for (int at = 0; at < 1000; ++at) many.push_back("n" + std::to_string(at));
    struct Case {
        std::vector<std::string> shown, listed, uploaded;  // uploaded: empty for no upload
        std::vector<std::string> after;
    };
    // The first case overfills through the list: three free places take n0 to n2 out of 1000. The
    // second overfills through the upload: a and b leave one place, which n0 takes.
    const std::vector<Case> cases = {
        {{}, many, {}, {"n0", "n1", "n2"}},
        {{"a", "b"}, {"a", "b"}, many, {"a", "b", "n0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.size());
        answerWith("App.User.Usercover", AppServerReply::envelope(200, "", {{"status", 1}, {"list", covers(c.listed)}}));
        answerWith("App.User.Uploadcover", AppServerReply::envelope(200, "", {{"coverlist", covers(c.uploaded)}}));
        auto footer = showGrid();
        if (!c.uploaded.empty()) {
            ASSERT_EQ(ids(*footer), c.shown);
            ui::input::tap(cells(*footer).back());
            core::RunLoop::main().advance(1);
            pickPhoto();
            ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.Uploadcover").size() == 1; }));
            // A recorded request shows only that the upload arrived; its reply must be handled too
            // before the ids are compared.
            ASSERT_TRUE(waitForEveryReply());
        }
        EXPECT_EQ(ids(*footer), c.after);
        EXPECT_EQ(footer->collectionView()->numberOfItemsInSection(0), 3);
        footer->removeFromSuperview();
        core::RunLoop::main().advance(2);
    }
}

TEST_F(EditUserInfoTableFooterViewTest, DeletesAnsweredInReverseRemoveThePhotosTheyWereSentFor) {
    answerWith("App.User.Usercover", AppServerReply::envelope(200, "", {{"status", 1}, {"list", covers({"a", "b", "c"})}}));
    bool failing = false;
    server_->setHandler("App.User.Delusercover", [&](const RecordedRequest& r) {
        // Only the delete of b is held back, so a, sent later, is answered first and b moves from
        // index 1 to 0 before its own reply comes.
        if (r.parameter("coverid") == "b") gate.wait();
        return failing ? AppServerReply::envelope(500, "删除失败") : AppServerReply::envelope(200, "删除成功");
    });
    auto footer = showGrid();
    ui::input::tap(cells(*footer)[1]->closeBtn());
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.Delusercover").size() == 1; }));
    ui::input::tap(cells(*footer)[1]);  // the same photo again, while its delete is out
    ui::input::tap(cells(*footer)[0]->closeBtn());
    ASSERT_TRUE(waitFor([&] { return ids(*footer) == std::vector<std::string>{"b", "c"}; }));
    gate.open();
    ASSERT_TRUE(waitFor([&] { return ids(*footer) == std::vector<std::string>{"c"}; }));
    // Exactly two requests: the second tap on b sent none while the first was still out.
    EXPECT_EQ(sent("App.User.Delusercover", "coverid"), (std::vector<std::string>{"b", "a"}));

    failing = true;
    // Lays the row out again so that cell 0 is the one for c, the only photo left.
    footer->layoutIfNeeded();
    ui::input::tap(cells(*footer)[0]);
    ASSERT_TRUE(waitFor([&] { return tipText() == "删除失败"; }));
    EXPECT_EQ(ids(*footer), std::vector<std::string>{"c"});
}

TEST_F(EditUserInfoTableFooterViewTest, AnyFrameKeepsTheScreenWidthAndTheHeight) {
    auto footer = showGrid();
    const double width = ui::Screen::mainScreen().bounds().width();
    // The frame is already forced by creation, before anybody sets one.
    EXPECT_EQ(footer->frame(), (ui::Rect{0, 0, width, 195}));
    footer->setFrame({20, 640, 100, 40});
    EXPECT_EQ(footer->frame(), (ui::Rect{0, 640, width, 195}));
    // On a screen 375 wide an item is (375 - 30 - 24) / 3 = 107 wide; the 100 asked for above
    // plays no part.
    EXPECT_EQ(footer->collectionFlowLayout()->itemSize(), (ui::Size{(width - 30 - 24) / 3, 122}));
}

}  // namespace vyx::edit_user_info_table_footer_view_test
