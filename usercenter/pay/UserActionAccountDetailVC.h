#pragma once
// The bills page ("我的账单"): four tabs ("送出礼物", "收到礼物", "充值记录", "购买记录") over a
// list of 13 sample rows. It loads nothing yet: a tab changes nothing and a tapped row only
// flashes. The line under the navigation bar is hidden while it shows.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"
#include "foundation/slide/SlideView.h"
#include "platform/ui/TableView.h"

namespace vyx {

class UserActionAccountDetailVC : public BasisVC,
                                  public SlideViewDelegate,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr int kRowCount = 13;
    static constexpr double kRowHeight = 72;

    static std::shared_ptr<UserActionAccountDetailVC> create() { return std::make_shared<UserActionAccountDetailVC>(); }

    // Made on first use.
    const std::shared_ptr<SlideView>& slideView();
    const std::shared_ptr<ui::TableView>& accountDetailTable();

    void initializeUserInterface() override;
    void initializeNavigationBar() override { setNavTitle("我的账单"); }

    void slideView(SlideView&, ui::Button&) override {}

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    bool hidesNavigationBarLine() const override { return true; }

private:
    std::shared_ptr<SlideView> slideView_;
    std::shared_ptr<ui::TableView> accountDetailTable_;
};

}  // namespace vyx
