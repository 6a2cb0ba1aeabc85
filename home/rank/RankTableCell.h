#pragma once
// A row of a ranking: the position number (a medal instead for the first three of lists that
// number their rows from 1), then the entry as every ranking view shows it.
//
//   auto row = BasisTableCell::nibCellWithTableView<RankTableCell>(&table);
//   row->setRw(indexPath.row + 1);     // optional: the position that picks medal and colour
//   row->setIsAnchor(false);           // a spender's contribution
//   row->parseEntity(entries[indexPath.row]);
//
// setRw writes the number at once; the medal and the number's colour follow the position at
// the next parseEntity. A row whose position was never set (0) has no medal and a pink
// number, which is how the ranking screens show their rows (they write the number themselves).
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "home/rank/RankEntryViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class RankTableCell : public BasisTableCell {
public:
    explicit RankTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    const std::shared_ptr<ui::Label>& rankNoLabel() const { return rankNoLabel_; }
    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& coverImageV() const { return entryViews_.coverImageV; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return entryViews_.nameLabel; }
    const std::shared_ptr<ui::ImageView>& sexImageV() const { return entryViews_.sexImageV; }
    const std::shared_ptr<ui::ImageView>& statusImageV() const { return entryViews_.statusImageV; }
    const std::shared_ptr<ui::Label>& tipicLabel() const { return entryViews_.tipicLabel; }
    const std::shared_ptr<ui::ImageView>& rankTipicImageV() const { return rankTipicImageV_; }

    long rw() const { return rw_; }
    void setRw(long rw);
    bool isAnchor() const { return isAnchor_; }
    void setIsAnchor(bool isAnchor) { isAnchor_ = isAnchor; }

    // Takes a RankListModel; any other record is only kept.
    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> rankNoLabel_;
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> rankTipicImageV_;
    RankEntryViews entryViews_;
    long rw_ = 0;
    bool isAnchor_ = false;
};

}  // namespace vyx
