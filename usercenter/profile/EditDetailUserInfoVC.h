#pragma once
// "修改<title>": edits one text field of the profile (nickname, signature, occupation). The
// opener hands over the row dictionary (`params`; "title" names the field, "maxLength" the
// limit in UTF-16 units), itself as delegate and the starting text, then pushes it.
//
//   auto editor = EditDetailUserInfoVC::create();
//   editor->setParams({{"title", "个性签名"}, {"maxLength", "50"}, {"dbField", "gxqm"}});
//   editor->setDelegate(weakSelf<SeeUserVC>());
//   editor->setUpdateText(user->gxqm);
//   navigation->pushViewController(editor, true);
//
// Typing or pasting past the limit keeps the first "maxLength" units (a character that would
// straddle the limit goes whole); the counter under the text reads "length/limit". "保存"
// with an empty text shows the fail tip "请填写<title>" and stays; otherwise the delegate
// gets the text as typed with `params`, and the editor pops at once: the request runs in the
// screen below.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/helpers/UIMarlinTextView.h"
#include "platform/core/Json.h"
#include "platform/ui/Label.h"

namespace vyx {

class EditDetailUserInfoVCDelegate {
public:
    virtual ~EditDetailUserInfoVCDelegate() = default;
    // `info`: the editor's params, whole.
    virtual void editSuccessWithFixText(const std::string& text, const core::Json& info) = 0;
};

class EditDetailUserInfoVC : public BasisVC {
public:
    static std::shared_ptr<EditDetailUserInfoVC> create() { return std::make_shared<EditDetailUserInfoVC>(); }

    const core::Json& params() const { return params_; }
    void setParams(const core::Json& params) { params_ = params; }
    void setDelegate(std::weak_ptr<EditDetailUserInfoVCDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& updateText() const { return updateText_; }
    void setUpdateText(const std::string& text) { updateText_ = text; }

    const std::shared_ptr<UIMarlinTextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::Label>& maxLengthLabel() const { return maxLengthLabel_; }

    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    void save();

private:
    std::string title() const;
    std::size_t maxLength() const;
    void textViewChange();

    core::Json params_ = core::Json::object();
    std::weak_ptr<EditDetailUserInfoVCDelegate> delegate_;
    std::string updateText_;
    std::shared_ptr<UIMarlinTextView> textView_ = UIMarlinTextView::create();
    std::shared_ptr<ui::Label> maxLengthLabel_ = ui::Label::create();
};

}  // namespace vyx
