#pragma once
// The text entry that rides on top of the keyboard in a live room: a rounded field with a send
// return key, a send button and a barrage switch that makes the typed line a paid barrage
// line. It sends nothing itself: it hands the line, as typed, to the room screen, which sends
// the chat frame; an empty field shows a tip instead ("消息不能为空", or "弹幕不能为空" with
// the switch on). After a line is handed over the field is emptied and loses the focus.
//
// The bar, 50 points high: the switch on the left, the field's container (corners of radius
// 20 painted "FAFAFA") in the middle, the send button on the right.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx {

class LiveRoomInputView : public BasisView, public LiveRoomDelegating, public ui::TextFieldDelegate {
public:
    static constexpr const char* kPlainPlaceholder = "对TA说点什么吧..";

    static std::shared_ptr<LiveRoomInputView> initWithFrame(const ui::Rect& frame);
    using BasisView::BasisView;

    // Whether the field has the keyboard focus now.
    bool isInputEdit() const;
    // Puts the text into the field.
    void inputMessageWithText(const std::string& text);
    // Brings the bar to the front of its parent and gives the field the focus.
    void becomeEditMessage();
    // Hands the typed line to the room screen (the send button and the return key).
    void submitMessage();
    // Flips the barrage switch (its tap).
    void bulletSwitchClicked();

    // The barrage switch: on sends the line as a barrage line.
    bool bulletState() const { return bulletSwitchBtn_->isSelected(); }
    void setBulletState(bool on);

    const std::shared_ptr<ui::View>& inputView() const { return inputView_; }
    const std::shared_ptr<ui::TextField>& inputTF() const { return inputTF_; }
    const std::shared_ptr<ui::Button>& bulletSwitchBtn() const { return bulletSwitchBtn_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }

    bool textFieldShouldReturn(ui::TextField&) override;

private:
    void initializeUserInterface() override;

    std::shared_ptr<ui::View> inputView_ = ui::View::create();
    std::shared_ptr<ui::TextField> inputTF_ = ui::TextField::create();
    std::shared_ptr<ui::Button> bulletSwitchBtn_ = ui::Button::create(ui::ButtonType::Custom);
    std::shared_ptr<ui::Button> sendButton_ = ui::Button::create(ui::ButtonType::Custom);
};

}  // namespace vyx
