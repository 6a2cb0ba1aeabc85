/*
 * Checks typed edits against the delegate's answers and the notifications, and scrolling against
 * worked layout numbers. The delegate logs its calls in order and refuses a line break, so the log
 * shows which steps went through.
 */
#include "platform/ui/TextView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::text_view_test_cpp {

class TextViewTest : public testing::AppTest {};

class ViewDelegate : public TextViewDelegate {
public:
    std::vector<std::string> log;
    bool textViewShouldChangeText(TextView&, TextRange, const std::string& text) override {
        log.push_back("change '" + text + "'");
        return text != "\n";  // sends on return instead of breaking the line
    }
    void textViewDidChange(TextView& view) override { log.push_back("did change " + view.text()); }
};

TEST_F(TextViewTest, TypesLineBreaksAsStepsOfTheirOwn) {
    auto view = TextView::create({0, 0, 200, 100});
    auto viewDelegate = std::make_shared<ViewDelegate>();
    view->setDelegate(viewDelegate);
    int notifications = 0;
    auto observer = std::make_shared<core::Object>();
    core::NotificationCenter::defaultCenter().addObserver(observer, kTextViewTextDidChangeNotification,
                                                          [&](const core::Notification&) { ++notifications; });
    // Setting the text from code adds nothing to the log or the count.
    view->setText("code");
    input::typeText(view, "!");
    input::pressReturn(view);
    EXPECT_EQ(view->text(), "code!");
    EXPECT_EQ(viewDelegate->log, (std::vector<std::string>{"change '!'", "did change code!", "change '\n'"}));
    EXPECT_EQ(notifications, 1);
}

TEST_F(TextViewTest, ScrollsToShowTheEnd) {
    auto view = TextView::create({0, 0, 110, 40});
    view->setFont(Font::systemFont(10));  // 12-point lines, 100 points of text per line
    view->setText("line one\nline two\nline three\nline four");
    // Four lines of 12 points, plus insets of 8 above and below.
    EXPECT_EQ(view->contentSize().height, 48 + 16);
    // The last line ends at 48, or 64 with both insets, so a view 40 high has to move down to 24.
    view->scrollRangeToVisible({core::text::utf16Length(view->text()), 0});
    EXPECT_EQ(view->contentOffset().y, 64 - 40);
    // The first line's top, 0, lies above the offset of 24, so the view moves back up.
    view->scrollRangeToVisible({0, 1});
    EXPECT_EQ(view->contentOffset().y, 0);
}

}  // namespace vyx::ui::text_view_test_cpp
