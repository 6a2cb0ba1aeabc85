#pragma once
// The title over the recharge packages ("选择充值金额"), screen width x 33.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionReusableView.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionAccountHeaderView : public BasisCollectionReusableView {
public:
    static constexpr double kHeight = 33;

    explicit UserActionAccountHeaderView(const ui::Rect& frame = {});

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> titleLabel_;
};

}  // namespace vyx
