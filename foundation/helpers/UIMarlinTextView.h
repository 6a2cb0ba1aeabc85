#pragma once
// A multi-line text entry with a placeholder: a grey hint (tag 999) that shows while the
// text is empty and fades out over 0.25 s as soon as there is text, and back in when it is
// deleted. The profile text editor and the post page use it.
//
//   auto input = UIMarlinTextView::create({15, 10, 345, 120});
//   input->setPlaceholder("说点什么吧...");
//   input->setPlaceholderColor(HexString::colorWithHexString("#999999"));
//   input->setPlaceholderFont(ui::Font::systemFont(14));
//
// The hint is made at the first layout pass after a placeholder is set, with the colour and
// font set by then (set all three right after making the view); every pass gives it the
// placeholder's text again, sizes it and keeps it behind the other subviews.
// setText through this class updates the hint as typing does; through a plain ui::TextView
// reference it does not (the toolkit's setText is not virtual).
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace vyx {

class UIMarlinTextView : public ui::TextView {
public:
    static constexpr int kPlaceholderTag = 999;
    static constexpr double kFadeDuration = 0.25;

    static std::shared_ptr<UIMarlinTextView> create(const ui::Rect& frame = {});
    explicit UIMarlinTextView(const ui::Rect& frame = {});
    ~UIMarlinTextView() override;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const ui::Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const ui::Color& color);
    const std::optional<ui::Font>& placeholderFont() const { return placeholderFont_; }
    void setPlaceholderFont(const ui::Font& font);

    void setText(const std::string& text);

    // The hint; nullptr until the first layout pass with a placeholder.
    const std::shared_ptr<ui::Label>& placeholderLabel() const { return placeholderLabel_; }

protected:
    void layoutSubviews() override;

private:
    // Follows the view's own text-change notification (typing). It needs the view in its
    // shared_ptr, so it starts at create(), or, for a view made otherwise, at the first
    // placeholder or layout pass, before the hint can exist.
    void observeOwnText();
    void textChanged();

    bool observingText_ = false;

    std::string placeholder_;
    ui::Color placeholderColor_ = ui::Color::white(2.0 / 3.0);
    std::optional<ui::Font> placeholderFont_;
    std::shared_ptr<ui::Label> placeholderLabel_;
};

}  // namespace vyx
