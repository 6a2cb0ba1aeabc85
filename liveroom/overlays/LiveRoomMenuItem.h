#pragma once
// One cell of the room menu's grid: the entry's icon ("selectImage" while the entry is
// selected, else "image") above its title.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

// A menu entry: the keys of the menu's item dictionaries.
class LiveRoomMenuEntry : public core::Object {
public:
    LiveRoomMenuEntry(std::string title, std::string image, std::string selectImage, bool select, std::string method)
        : title(std::move(title)),
          image(std::move(image)),
          selectImage(std::move(selectImage)),
          select(select),
          method(std::move(method)) {}

    std::string title;
    std::string image;
    std::string selectImage;
    bool select = false;  // flipped by every tap
    std::string method;   // an operation of the room screen, or empty
};

class LiveRoomMenuItem : public BasisCollectionItem {
public:
    explicit LiveRoomMenuItem(const ui::Rect& frame = {});

    // A LiveRoomMenuEntry fills the cell; anything else leaves it as it was.
    void parseEntity(const core::ObjectPtr& entity) override;

    const std::shared_ptr<ui::ImageView>& tipicImageV() const { return tipicImageV_; }
    const std::shared_ptr<ui::Label>& tipicNameLabel() const { return tipicNameLabel_; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> tipicImageV_;
    std::shared_ptr<ui::Label> tipicNameLabel_;
};

}  // namespace vyx
