#pragma once
// A row of the followed tab: the anchor's round picture, name, sex-and-age badge and noble
// badge, the signature ("TA好像什么都没有说过..." when there is none) and, while the anchor is
// on air, the in-live mark.
//
//   auto row = BasisTableCell::nibCellWithTableView<FocusTableCell>(&table);
//   row->parseEntity(focusContents[indexPath.row]);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class FocusTableCell : public BasisTableCell {
public:
    explicit FocusTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                            std::string reuseIdentifier = {});

    const std::shared_ptr<ui::Button>& coverImageV() const { return coverImageV_; }
    const std::shared_ptr<ui::Button>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::ImageView>& userSexImageV() const { return userSexImageV_; }
    const std::shared_ptr<ui::ImageView>& userStateImageV() const { return userStateImageV_; }
    const std::shared_ptr<ui::ImageView>& inLiveImageV() const { return inLiveImageV_; }
    const std::shared_ptr<ui::Label>& userSayingLabel() const { return userSayingLabel_; }

    // Takes a HomePage_FocusDetailModel; any other record is only kept.
    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    // The cover picture arrives later; a row reused meanwhile keeps only its newest one.
    void loadCover(const std::string& url);

    std::shared_ptr<ui::Button> coverImageV_;
    std::shared_ptr<ui::Button> nameLabel_;
    std::shared_ptr<ui::ImageView> userSexImageV_;
    std::shared_ptr<ui::ImageView> userStateImageV_;
    std::shared_ptr<ui::ImageView> inLiveImageV_;
    std::shared_ptr<ui::Label> userSayingLabel_;
    std::string coverURL_;
};

}  // namespace vyx
