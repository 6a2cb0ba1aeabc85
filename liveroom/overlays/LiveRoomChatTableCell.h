#pragma once
// One row of the room's chat list: the line's rich text in a rounded bubble, the bubble's
// colours and corner icon taken from the line, and a transparent button over the bubble that
// reports a tap with the row's record and index. A tap beside the bubble does nothing.
//
// Threading: main thread only.

#include <functional>
#include <memory>

#include "foundation/base/BasisTableCell.h"
#include "platform/kits/RichTextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class LiveRoomChatMessageDetailModel;

class LiveRoomChatTableCell : public BasisTableCell {
public:
    using Line = std::shared_ptr<LiveRoomChatMessageDetailModel>;
    // The tapped row's record and index (the cell's tag).
    using ClickHandler = std::function<void(const Line& line, int rowIndex)>;

    explicit LiveRoomChatTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                   std::string reuseIdentifier = {});

    // A chat line fills the cell; anything else leaves it as it was.
    void parseEntity(const core::ObjectPtr& entity) override;

    void setHandleClickedCellEvents(ClickHandler handler) { handleClickedCellEvents_ = std::move(handler); }

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<kits::RichTextLabel>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<ui::ImageView>& rightImageV() const { return rightImageV_; }
    const std::shared_ptr<ui::Button>& clickedBtn() const { return clickedBtn_; }

protected:
    void layoutSubviews() override;

private:
    void clicked();

    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<kits::RichTextLabel> messageLabel_;
    std::shared_ptr<ui::ImageView> rightImageV_;
    std::shared_ptr<ui::Button> clickedBtn_;
    ClickHandler handleClickedCellEvents_;
};

}  // namespace vyx
