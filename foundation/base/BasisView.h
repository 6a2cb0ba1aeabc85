#pragma once
// The base of the app's custom views and panels (room overlays, popups, headers, the tab
// title bar). A subclass builds its subviews in initializeUserInterface and loads its data in
// initializeUserSource; the base calls neither: the subclass's create() does, once the view
// lives in its shared_ptr (subviews cannot be added before). A view the platform would load
// from a layout file is built the same way, in code.
//
//   class RoomNoticeView : public BasisView {
//   public:
//       static std::shared_ptr<RoomNoticeView> create(const ui::Rect& frame) {
//           auto view = std::make_shared<RoomNoticeView>(frame);
//           view->initializeUserInterface();
//           return view;
//       }
//       using BasisView::BasisView;
//       void initializeUserInterface() override { addSubview(label_); }
//   };
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/View.h"

namespace vyx {

class BasisView : public ui::View {
public:
    static std::shared_ptr<BasisView> create(const ui::Rect& frame = {}) { return std::make_shared<BasisView>(frame); }
    explicit BasisView(const ui::Rect& frame = {}) : ui::View(frame) {}

    virtual void initializeUserInterface() {}
    virtual void initializeUserSource() {}
};

}  // namespace vyx
