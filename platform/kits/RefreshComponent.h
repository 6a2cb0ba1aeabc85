#pragma once
// Stands in for the pull-to-refresh library's common part: a strip that lives inside a
// list (a ui::ScrollView) and runs the owner's block when it starts refreshing. The pull-down
// header (RefreshHeader.h) and the load-more footer (RefreshFooter.h) build on it.
//
// States: Idle -> Refreshing (the block runs at once) -> Idle by endRefreshing; the header
// passes through Pulling while the user's drag is past its threshold. The footer
// adds NoMoreData: the last page has come; it keeps its place and its text and does not
// refresh until resetNoMoreData. The state label shows the state's title, and each state's
// title can be replaced (an empty title shows nothing).
//
// Threading: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace vyx::kits {

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

class RefreshComponent : public ui::View {
public:
    using Block = std::function<void()>;

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    // As the app asks for it, or the user's gesture: Refreshing, then the block. Nothing
    // while refreshing already or with no more data.
    void beginRefreshing();
    // Back to Idle from refreshing (a footer with no more data keeps that state).
    void endRefreshing();

    const std::shared_ptr<ui::Label>& stateLabel() const { return stateLabel_; }
    void setTitle(const std::string& title, RefreshState state);
    std::string titleForState(RefreshState state) const;

    // The list it is installed in; empty before installation.
    std::shared_ptr<ui::ScrollView> scrollView() const;

protected:
    RefreshComponent(Block block, double height);
    // Makes the subviews; create() calls it once the component has its shared_ptr.
    virtual void build();
    void setState(RefreshState state);
    // The subclass puts its subviews in line with the new state.
    virtual void stateDidChange() {}
    // The list moved or the finger of a drag let go: the strip follows the user's drag.
    virtual void listDidScroll(ui::ScrollView& list, ui::ScrollView::ScrollEvent event) = 0;
    // Replaces any component of the same kind in the list with this one, which then follows
    // the list's drags. The list bounces vertically from then on, so a short list can be
    // pulled too.
    template <class Component>
    static void installIn(const std::shared_ptr<ui::ScrollView>& list, const std::shared_ptr<Component>& component,
                          std::size_t index);
    template <class Component>
    static std::shared_ptr<Component> findIn(const ui::ScrollView& list);

private:
    Block block_;
    RefreshState state_ = RefreshState::Idle;
    std::shared_ptr<ui::Label> stateLabel_;
    std::map<RefreshState, std::string> titles_;
};

template <class Component>
std::shared_ptr<Component> RefreshComponent::findIn(const ui::ScrollView& list) {
    for (const auto& view : list.subviews()) {
        if (auto found = std::dynamic_pointer_cast<Component>(view)) return found;
    }
    return nullptr;
}

template <class Component>
void RefreshComponent::installIn(const std::shared_ptr<ui::ScrollView>& list, const std::shared_ptr<Component>& component,
                                 std::size_t index) {
    if (!list || !component) return;
    if (auto old = findIn<Component>(*list); old && old != component) old->removeFromSuperview();
    list->insertSubview(component, index);
    list->setAlwaysBounceVertical(true);
    std::weak_ptr<RefreshComponent> weak = component;
    list->observeScrolling(component, [weak](ui::ScrollView::ScrollEvent event) {
        auto strip = weak.lock();
        auto owner = strip ? strip->scrollView() : nullptr;
        if (owner) strip->listDidScroll(*owner, event);
    });
}

}  // namespace vyx::kits
