#pragma once
// "粉丝贡献榜": the fans who have contributed most to one user, as the server ranks them, in
// one list of up to 30 rows numbered from 1 (medals on the first three). A tap on a row opens
// that fan's page; a pull-down asks again; an empty ranking shows "empty1" and "暂无数据".
//
// Made by class name: the me screen opens it by the name its ranking row carries.
// core::Registry knows "FansRankListVC" and its action "setUserId" (argument: a JSON string).
//
//   auto fans = FansRankListVC::create();
//   fans->setUserId(user.userid);
//   navigation->pushViewController(fans, true);
//
// A page without a user sends nothing, and its pull-down ends at once.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "home/rank/RankListModel.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/TableView.h"

namespace vyx {

class FansRankListVC : public BasisVC,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public kits::EmptyDataSetSource {
public:
    static constexpr int kFansPageSize = 30;

    static std::shared_ptr<FansRankListVC> create() { return std::make_shared<FansRankListVC>(); }

    const std::string& userId() const { return userId_; }
    void setUserId(const std::string& userId) { userId_ = userId; }
    const RankListModel::RankList& rankContents() const { return rankContents_; }

    // The list, made on first use: the load runs before the interface is built.
    const std::shared_ptr<ui::TableView>& fansRankTable();
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet() const { return emptyDataSet_; }

    // The load.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;

private:
    std::string userId_;
    RankListModel::RankList rankContents_;
    std::shared_ptr<ui::TableView> fansRankTable_;
    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
    NewestLoad newestLoad_;
};

}  // namespace vyx
