#include "app/console/ScreenSearch.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

namespace vyx::console::ScreenSearch {
namespace screen_search_cpp {

bool shown(const ui::View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

// What the view says to a person, its text first; a field's placeholder counts too.
std::vector<std::string> textsOf(const ui::View& view) {
    std::vector<std::string> texts;
    auto add = [&texts](const std::string& text) {
        if (!text.empty()) texts.push_back(text);
    };
    if (auto label = dynamic_cast<const ui::Label*>(&view)) add(label->text());
    if (auto button = dynamic_cast<const ui::Button*>(&view)) add(button->currentTitle().value_or(""));
    if (auto input = dynamic_cast<const ui::TextInput*>(&view)) add(input->text());
    if (auto field = dynamic_cast<const ui::TextField*>(&view)) add(field->placeholder());
    return texts;
}

std::vector<ui::WindowPtr> shownWindows() {
    std::vector<ui::WindowPtr> windows;
    for (const auto& window : ui::Application::sharedApplication().windows()) {
        if (!shown(*window)) continue;
        window->layoutIfNeeded();
        windows.push_back(window);
    }
    return windows;
}

// Shown views back to front; a button's own title label and image view are the button.
void walkShown(const ui::ViewPtr& view, const std::function<void(const ui::ViewPtr&)>& visit) {
    if (!shown(*view)) return;
    visit(view);
    if (dynamic_cast<const ui::Button*>(view.get())) return;
    for (const auto& subview : view->subviews()) walkShown(subview, visit);
}

ui::Point screenCentre(const ui::View& view, const ui::Window& window) {
    ui::Point inWindow = view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, &window);
    return {inWindow.x - window.bounds().minX() + window.frame().minX(),
            inWindow.y - window.bounds().minY() + window.frame().minY()};
}

bool touchable(const ui::ViewPtr& view) {
    auto window = std::dynamic_pointer_cast<ui::Window>(view->window());
    if (!window) return false;
    ui::Point centre = screenCentre(*view, *window);
    if (windowAt(centre) != window) return false;
    auto hit = window->hitTest(pointInWindow(*window, centre));
    return hit && (hit->isDescendantOfView(view.get()) || view->isDescendantOfView(hit.get()));
}

}  // namespace screen_search_cpp

std::vector<ui::ViewPtr> visibleViewsShowing(const std::string& text) {
    std::vector<ui::ViewPtr> matches;
    for (const auto& window : screen_search_cpp::shownWindows()) {
        screen_search_cpp::walkShown(window, [&](const ui::ViewPtr& view) {
            auto texts = screen_search_cpp::textsOf(*view);
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) matches.push_back(view);
        });
    }
    return matches;
}

std::vector<ui::ViewPtr> touchableViewsShowing(const std::string& text) {
    auto matches = visibleViewsShowing(text);
    std::erase_if(matches, [](const ui::ViewPtr& view) { return !screen_search_cpp::touchable(view); });
    return matches;
}

std::vector<std::string> visibleTexts() {
    std::vector<std::string> texts;
    for (const auto& window : screen_search_cpp::shownWindows()) {
        screen_search_cpp::walkShown(window, [&](const ui::ViewPtr& view) {
            for (const auto& text : screen_search_cpp::textsOf(*view))
                if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
        });
    }
    return texts;
}

ui::WindowPtr windowAt(ui::Point screenPoint) {
    auto windows = screen_search_cpp::shownWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->hitTest(pointInWindow(**it, screenPoint))) return *it;
    return nullptr;
}

ui::Point pointInWindow(const ui::Window& window, ui::Point screenPoint) {
    // A window's frame is in screen points; its bounds origin shifts what it shows.
    return {screenPoint.x - window.frame().minX() + window.bounds().minX(),
            screenPoint.y - window.frame().minY() + window.bounds().minY()};
}

ui::ViewPtr backButton() {
    ui::ViewPtr found;
    for (const auto& window : screen_search_cpp::shownWindows()) {
        screen_search_cpp::walkShown(window, [&](const ui::ViewPtr& view) {
            auto bar = dynamic_cast<const ui::NavigationBar*>(view.get());
            if (bar && !bar->leftItemViews().empty()) found = bar->leftItemViews().front();
        });
    }
    return found;
}

ui::ViewControllerPtr topScreen() {
    auto window = ui::Application::sharedApplication().mainWindow();
    ui::ViewControllerPtr screen = window ? window->rootViewController() : nullptr;
    if (!screen) return nullptr;
    while (auto presented = screen->presentedViewController()) screen = presented;
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(screen)) {
        if (auto top = navigation->topViewController()) return top;
    }
    return screen;
}

}  // namespace vyx::console::ScreenSearch
