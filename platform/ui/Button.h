#pragma once
// A button: per-state title, attributed title, title colour, image and background image,
// shown through its title label and image view, which it lays out side by side (image
// first) within the content edge insets, aligned by the content alignment, each moved by
// its own edge insets. A state without a value of its own shows the normal state's.
//
//   auto follow = Button::create(ButtonType::Custom);
//   follow->setTitle("关注", ControlState::Normal);
//   follow->setTitle("已关注", ControlState::Selected);
//   follow->setTitleFont(Font::systemFont(13));
//   follow->addTarget(self, [weak](Control&) { ... }, ControlEvent::TouchUpInside);
//
// Threading: main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx::ui {

class ImageView;
class Label;

// A system button's title takes the tint colour; a custom one's is white.
enum class ButtonType { Custom, System };

class Button : public Control {
public:
    static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom, const Rect& frame = {});
    explicit Button(ButtonType type = ButtonType::Custom, const Rect& frame = {});

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, ControlState state);
    std::optional<std::string> titleForState(ControlState state) const;
    void setAttributedTitle(std::optional<AttributedString> title, ControlState state);
    std::optional<AttributedString> attributedTitleForState(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state);
    Color titleColorForState(ControlState state) const;
    void setImage(ImagePtr image, ControlState state);
    ImagePtr imageForState(ControlState state) const;
    void setBackgroundImage(ImagePtr image, ControlState state);
    ImagePtr backgroundImageForState(ControlState state) const;

    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    std::optional<AttributedString> currentAttributedTitle() const { return attributedTitleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    // Made on first use and kept as subviews.
    std::shared_ptr<Label> titleLabel();
    std::shared_ptr<ImageView> imageView();
    // Whether the view is the button's own title label or image view (made or not, nothing is
    // made here); a subclass's other subviews are not.
    bool isOwnContentView(const View& view) const;
    // The title label's font (also when set on the label itself).
    const Font& titleFont() const;
    void setTitleFont(const Font& font);

    const EdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    const EdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    const EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);

    // The image beside the title plus the content edge insets.
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;

protected:
    void layoutSubviews() override;
    void stateDidChange() override;

private:
    template <class T>
    using PerState = std::map<ControlState, T>;
    template <class T>
    static std::optional<T> lookUp(const PerState<T>& values, ControlState state);

    // Puts the current title, colour and image into the subviews.
    void refreshContent();
    Size titleSize() const;
    Size imageSize() const;

    ButtonType type_;
    PerState<std::string> titles_;
    PerState<AttributedString> attributedTitles_;
    PerState<Color> titleColors_;
    PerState<ImagePtr> images_;
    PerState<ImagePtr> backgroundImages_;
    Font titleFont_ = Font::systemFont(15);
    EdgeInsets contentEdgeInsets_, titleEdgeInsets_, imageEdgeInsets_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

}  // namespace vyx::ui
