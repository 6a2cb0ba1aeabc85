#include "app/console/ScreenSearch.h"

#include <algorithm>
#include <functional>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

namespace vyx::console::ScreenSearch {
namespace screen_search_cpp {

// A view of this opacity or more hides what lies under it.
constexpr double kOpaque = 0.99;
// Where on a view's seen part a person looks or touches: its centre first, then a grid.
constexpr double kSamples[] = {0.5, 1.0 / 6, 5.0 / 6};

bool shown(const ui::View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

// What the view says to a person, its text first; a field's placeholder counts too, and a
// secure field's text does not (it shows dots).
std::vector<std::string> textsOf(const ui::View& view) {
    std::vector<std::string> texts;
    auto add = [&texts](const std::string& text) {
        if (!text.empty()) texts.push_back(text);
    };
    if (auto label = dynamic_cast<const ui::Label*>(&view)) add(label->text());
    if (auto button = dynamic_cast<const ui::Button*>(&view)) add(button->currentTitle().value_or(""));
    if (auto field = dynamic_cast<const ui::TextField*>(&view)) {
        if (!field->isSecureTextEntry()) add(field->text());
        add(field->placeholder());
    } else if (auto input = dynamic_cast<const ui::TextInput*>(&view)) {
        add(input->text());
    }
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

// One shown view in drawing order, with the part of it on screen (screen points).
struct Drawn {
    ui::ViewPtr view;
    ui::Rect seenRect;
    bool opaque = false;
};

// Shown views back to front, as the screen draws them; a button's own title label and image
// view are the button, while what a button of the app draws besides (a counter's number and
// title) is walked like any view. `clip` is what the ancestors leave of the screen.
void walkShown(const ui::ViewPtr& view, const ui::Window& window, const ui::Rect& clip, double opacity,
               std::vector<Drawn>& out) {
    if (!shown(*view)) return;
    opacity *= view->alpha();
    ui::Rect inWindow = view->convertRectTo(view->bounds(), &window);
    ui::Rect onScreen = inWindow.offsetBy(window.frame().minX() - window.bounds().minX(),
                                          window.frame().minY() - window.bounds().minY());
    const ui::Color& background = view->backgroundColor();
    bool opaque = opacity >= kOpaque && !background.patternImage && background.alpha >= kOpaque;
    out.push_back({view, onScreen.intersection(clip), opaque});
    auto button = dynamic_cast<const ui::Button*>(view.get());
    ui::Rect inner = view->clipsToBounds() ? onScreen.intersection(clip) : clip;
    for (const auto& subview : view->subviews()) {
        if (!button || !button->isOwnContentView(*subview)) walkShown(subview, window, inner, opacity, out);
    }
}

std::vector<Drawn> drawnViews() {
    std::vector<Drawn> drawn;
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    for (const auto& window : shownWindows()) walkShown(window, *window, screen, 1, drawn);
    return drawn;
}

std::vector<ui::Point> samplePoints(const ui::Rect& rect) {
    std::vector<ui::Point> points;
    for (double fy : kSamples)
        for (double fx : kSamples) points.push_back({rect.minX() + rect.width() * fx, rect.minY() + rect.height() * fy});
    return points;
}

// Seen, hidden (nothing of it on screen) or covered (opaque views drawn later lie over
// every point looked at).
Sight sightOf(const std::vector<Drawn>& drawn, std::size_t index) {
    const Drawn& target = drawn[index];
    if (target.seenRect.isEmpty()) return Sight::Hidden;
    for (ui::Point point : samplePoints(target.seenRect)) {
        bool covered = false;
        for (std::size_t i = index + 1; i < drawn.size() && !covered; ++i) {
            const Drawn& above = drawn[i];
            covered = above.opaque && above.seenRect.contains(point) &&
                      !above.view->isDescendantOfView(target.view.get());
        }
        if (!covered) return Sight::Seen;
    }
    return Sight::Covered;
}

// The part of the view on screen, or an empty rectangle.
ui::Rect seenRectOf(const ui::ViewPtr& view) {
    for (const auto& drawn : drawnViews())
        if (drawn.view == view) return drawn.seenRect;
    return {};
}

}  // namespace screen_search_cpp

std::vector<Match> viewsShowing(const std::string& text) {
    auto drawn = screen_search_cpp::drawnViews();
    std::vector<Match> matches;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        auto texts = screen_search_cpp::textsOf(*drawn[i].view);
        if (std::find(texts.begin(), texts.end(), text) != texts.end())
            matches.push_back({drawn[i].view, screen_search_cpp::sightOf(drawn, i)});
    }
    return matches;
}

std::optional<ui::Point> touchPoint(const ui::ViewPtr& view) {
    auto window = std::dynamic_pointer_cast<ui::Window>(view->window());
    ui::Rect seen = screen_search_cpp::seenRectOf(view);
    if (!window || seen.isEmpty()) return std::nullopt;
    for (ui::Point point : screen_search_cpp::samplePoints(seen)) {
        if (windowAt(point) != window) continue;
        auto hit = window->hitTest(pointInWindow(*window, point));
        if (hit && (hit->isDescendantOfView(view.get()) || view->isDescendantOfView(hit.get()))) return point;
    }
    return std::nullopt;
}

std::vector<std::string> visibleTexts() {
    auto drawn = screen_search_cpp::drawnViews();
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        auto found = screen_search_cpp::textsOf(*drawn[i].view);
        if (found.empty() || screen_search_cpp::sightOf(drawn, i) != Sight::Seen) continue;
        for (const auto& text : found)
            if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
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

bool screensChanging() {
    auto windows = screen_search_cpp::shownWindows();
    return std::any_of(windows.begin(), windows.end(), [](const auto& window) { return window->isChangingScreens(); });
}

ui::ViewPtr backButton() {
    ui::ViewPtr found;
    for (const auto& drawn : screen_search_cpp::drawnViews()) {
        auto bar = dynamic_cast<const ui::NavigationBar*>(drawn.view.get());
        if (bar && !bar->leftItemViews().empty()) found = bar->leftItemViews().front();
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
