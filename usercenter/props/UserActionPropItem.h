#pragma once
// One card of the props page: a car (its picture and name) or a pretty number (its number
// over the number picture), its validity (" %@") and one state button: " 使用中 " for the
// number in use, " 禁用 " for the car in use (both over the brand fill), " 使用 " otherwise.
// A tap asks the delegate for the opposite of the state shown (`isState`).
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "usercenter/props/UserPropModel.h"

namespace vyx {

class UserActionPropItem;

class UserActionPropItemDelegate {
public:
    virtual ~UserActionPropItemDelegate() = default;
    // `inUse`: the state asked for (true: start using).
    virtual void item(UserActionPropItem& item, const std::shared_ptr<UserPropModel>& prop, bool inUse) = 0;
};

class UserActionPropItem : public BasisCollectionItem {
public:
    explicit UserActionPropItem(const ui::Rect& frame = {});

    // Also makes the state button answer taps (the card must be held by a shared_ptr by then).
    void setDelegate(std::weak_ptr<UserActionPropItemDelegate> delegate);

    // The state the next tap asks for: the opposite of the state shown.
    bool isState() const { return isState_; }

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& propImageV() const { return propImageV_; }
    const std::shared_ptr<ui::Label>& propNameLabel() const { return propNameLabel_; }
    const std::shared_ptr<ui::Button>& propUsaTimeBtn() const { return propUsaTimeBtn_; }
    const std::shared_ptr<ui::Button>& propStateBtn() const { return propStateBtn_; }
    const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }

    void parseEntity(const core::ObjectPtr& entity) override;
    void setCurrentPropState(bool inUse, bool isNumber);
    void currentPropActionClicked();

protected:
    void layoutSubviews() override;

private:
    bool isState_ = true;
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> propImageV_;
    std::shared_ptr<ui::Label> propNameLabel_;
    std::shared_ptr<ui::Button> propUsaTimeBtn_;
    std::shared_ptr<ui::Button> propStateBtn_;
    std::shared_ptr<ui::Label> numLabel_;
    std::weak_ptr<UserActionPropItemDelegate> delegate_;
    bool tapsWired_ = false;
    ui::Size roundedSize_;
};

}  // namespace vyx
