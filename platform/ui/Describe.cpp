/*
 * Builds text dumps by walking view trees depth first and appending to one output string. Small
 * helpers decide what a view shows by testing its concrete type, and describeTree joins their
 * answers into a line. For a whole screen, each visible window is laid out first, its controllers
 * are summarized, and a map from view to controller name is collected, which the tree walk then
 * uses to label views. Nothing is cached, so each call reflects the current state.
 */
#include "platform/ui/Describe.h"

#include <map>
#include <optional>
#include <sstream>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace vyx::ui {
namespace describe_cpp {

// Escaping the backslash as well as the quote keeps the result unambiguous: a real line break
// prints as \n, while a typed backslash followed by n prints as \\n.
std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + "\"";
}

// Stream formatting drops trailing zeros, so 0.5 prints as 0.5 and a level of 0 as 0, where
// std::to_string would give 0.500000 and 0.000000.
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

constexpr const char* kSecureDot = "\u2022";

// A secure field shows one dot a character, never its text.
std::string dots(const std::string& text) {
    std::string out;
    // UTF-8 continuation bytes have 10 as their top bits. Skipping them counts code points, not
    // bytes: a three-byte Chinese character yields one dot.
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) out += kSecureDot;
    return out;
}

// The text a user reads on the view, if it shows one.
std::optional<std::string> textOf(const View& view) {
    if (auto label = dynamic_cast<const Label*>(&view)) return label->text();
    if (auto button = dynamic_cast<const Button*>(&view)) return button->currentTitle();
    if (auto field = dynamic_cast<const TextField*>(&view)) {
        if (field->text().empty() && !field->placeholder().empty()) return std::nullopt;  // the placeholder shows
        // An empty field without a placeholder still returns its empty text, so the line shows ""
        // instead of no text at all.
        return field->isSecureTextEntry() ? dots(field->text()) : field->text();
    }
    if (auto input = dynamic_cast<const TextInput*>(&view)) return input->text();
    return std::nullopt;
}

// What an empty field shows in grey in place of its text.
std::optional<std::string> placeholderOf(const View& view) {
    auto field = dynamic_cast<const TextField*>(&view);
    // This is the exact complement of the test in textOf, so a text field prints either its text
    // or its placeholder, never both.
    if (!field || !field->text().empty() || field->placeholder().empty()) return std::nullopt;
    return field->placeholder();
}

ImagePtr imageOf(const View& view) {
    if (auto imageView = dynamic_cast<const ImageView*>(&view)) return imageView->image();
    if (auto button = dynamic_cast<const Button*>(&view)) return button->currentImage();
    return nullptr;
}

using ControllerNames = std::map<const View*, std::string>;

// The order of the parts below is the output format that tests compare literally, so moving one
// changes the expected strings.
void describeTree(const View& view, int depth, const ControllerNames& controllers, std::string& out) {
    out.append(std::size_t(depth) * 2, ' ');
    out += view.className() + " " + toString(view.frame());
    // Views are matched by address, so the map is good only while the views it was collected from
    // live.
    if (auto owner = controllers.find(&view); owner != controllers.end()) out += " <" + owner->second + ">";
    if (auto text = textOf(view)) out += " " + quotedText(*text);
    if (auto placeholder = placeholderOf(view)) out += " placeholder=" + quotedText(*placeholder);
    if (view.isFirstResponder()) out += " focused";
    if (auto image = imageOf(view); image && !image->name().empty()) out += " image=" + image->name();
    if (view.isHidden()) out += " hidden";
    if (view.alpha() != 1) out += " alpha=" + number(view.alpha());
    out += "\n";
    bool button = dynamic_cast<const Button*>(&view) != nullptr;
    // A skipped label or image view takes its whole subtree with it; other subviews of a button
    // are still listed.
    for (const auto& subview : view.subviews()) {
        // A button's own title label and image view are already on its line.
        if (button && (dynamic_cast<const Label*>(subview.get()) || dynamic_cast<const ImageView*>(subview.get())))
            continue;
        describeTree(*subview, depth + 1, controllers, out);
    }
}

// Which controller owns which loaded view, from a root through children and presentations.
void collectControllers(const ViewController& controller, ControllerNames& names) {
    // Asking only for a loaded view keeps the dump from creating screens that nobody has opened.
    if (const auto& view = controller.viewIfLoaded()) names[view.get()] = controller.className();
    for (const auto& child : controller.childViewControllers()) collectControllers(*child, names);
    // Without this stop, a child that reports its host's presentation would have the same
    // controllers walked again.
    if (controller.parentViewController()) return;  // a container's presentations are its host's
    if (auto presented = controller.presentedViewController()) collectControllers(*presented, names);
}

std::string describeController(const ViewController& controller) {
    std::string line = controller.className();
    if (!controller.title().empty()) line += " " + quotedText(controller.title());
    if (auto navigation = dynamic_cast<const NavigationController*>(&controller)) {
        line += " [";
        // The separator is empty for the first screen and " > " afterwards, which gives
        // [HomePageVC > SettingsVC] with nothing to trim.
        const char* separator = "";
        for (const auto& screen : navigation->viewControllers()) {
            line += separator + screen->className();
            separator = " > ";
        }
        line += "]";
    }
    return line;
}

}  // namespace describe_cpp

std::string describe(const View& view) {
    std::string out;
    // With an empty map no view gets a controller name.
    describe_cpp::describeTree(view, 0, {}, out);
    return out;
}

std::string describeScreen() {
    using namespace describe_cpp;
    auto& app = Application::sharedApplication();
    auto key = app.keyWindow();
    std::string out;
    for (const auto& window : app.windows()) {
        if (window->isHidden()) continue;
        // Pending layout has to settle before anything is read, or the dump would print outdated
        // frames.
        window->layoutIfNeeded();
        out += "window level=" + number(window->windowLevel()) + (window == key ? " key" : "") + "\n";
        ControllerNames controllers;
        if (const auto& root = window->rootViewController()) {
            out += "root: " + describeController(*root) + "\n";
            // A presented controller can present another, so the chain is followed to its end,
            // with one line for each.
            for (auto presented = root->presentedViewController(); presented;
                 presented = presented->presentedViewController())
                out += "presented: " + describeController(*presented) + "\n";
            collectControllers(*root, controllers);
        }
        describeTree(*window, 0, controllers, out);
    }
    return out;
}

}  // namespace vyx::ui
