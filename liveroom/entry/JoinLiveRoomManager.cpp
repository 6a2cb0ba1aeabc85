#include "liveroom/entry/JoinLiveRoomManager.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/PageFade.h"
#include "foundation/network/VyxHttpClient.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/entry/JudgeLiveRoomModel.h"
#include "platform/core/Registry.h"
#include "platform/core/SharedInstances.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"

namespace vyx {
namespace join_live_room_manager_cpp {

// The id as text; nothing for null, "", or a value that is neither text nor a number.
std::optional<std::string> anchorIdText(const core::Json& anchorUserId) {
    if (!anchorUserId.is_string() && !anchorUserId.is_number()) return std::nullopt;
    std::string text = core::text::textFromJson(anchorUserId);
    if (text.empty()) return std::nullopt;
    return text;
}

void sendEntryCheck(const std::string& anchorUserId, VyxHttpClient::Complate complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Seeding.Intobefor"}, {"touserid", anchorUserId}}, false,
        std::move(complate));
}

// Where the check's result goes: the stack popped back to its first room screen, the stack
// of an audience screen that has quit its room, or none.
struct Walk {
    std::weak_ptr<ui::NavigationController> navigation;
    std::weak_ptr<BasisLiveVC> roomScreen;
};

// A screen that has left its room for good (an anchor's ended show, an audience screen that
// has quit) is never popped back to: it would come back to life over a room that is over.
// Without a room screen still in its room, the first audience screen that has quit is where
// the new room goes, in its place, once the check says the anchor is on air.
Walk popToFirstRoomScreen(const ui::ViewControllerPtr& rootVC) {
    auto navigation = rootVC ? rootVC->navigationController() : nullptr;
    if (!navigation) return {};
    std::shared_ptr<BasisLiveVC> quitAudience;
    const auto stack = navigation->viewControllers();
    for (const auto& screen : stack) {
        auto room = std::dynamic_pointer_cast<BasisLiveVC>(screen);
        if (!room) continue;
        if (!room->hasLeftForGood()) {
            navigation->popToViewController(screen, true);
            return {navigation, room};
        }
        if (!quitAudience && room->isLiveTer() == kAudienceTer) quitAudience = room;
    }
    if (quitAudience) return {navigation, quitAudience};
    return {};
}

bool isOnStack(const ui::NavigationController& navigation, const ui::ViewControllerPtr& screen) {
    const auto& stack = navigation.viewControllers();
    return std::find(stack.begin(), stack.end(), screen) != stack.end();
}

// The walked room screen gives its place, and the screens above it, to the new audience
// screen, unless it is the anchor's own live screen or still in this anchor's room.
void replaceRoomScreen(ui::NavigationController& navigation, const std::shared_ptr<BasisLiveVC>& roomScreen,
                       const std::shared_ptr<AudienceTerVC>& audience) {
    if (roomScreen->isLiveTer() == kAnchorTer) return;
    auto shown = std::dynamic_pointer_cast<AudienceTerVC>(roomScreen);
    if (shown && !shown->hasLeftForGood() && shown->userId() == audience->userId()) return;
    if (!roomScreen->hasLeftForGood()) roomScreen->quitCurrentLiveRoomWithDismissVC(false);
    std::vector<ui::ViewControllerPtr> stack = navigation.viewControllers();
    stack.erase(std::find(stack.begin(), stack.end(), roomScreen), stack.end());
    stack.push_back(audience);
    navigation.setViewControllers(std::move(stack), true);
}

void openAudienceScreen(ui::NavigationController& navigation, const std::shared_ptr<BasisLiveVC>& roomScreen,
                        const std::string& anchorUserId, bool ispass) {
    auto audience = AudienceTerVC::create();
    audience->setUserId(anchorUserId);
    audience->setIsPasswordRoom(ispass);
    if (roomScreen) return replaceRoomScreen(navigation, roomScreen, audience);
    navigation.pushViewController(audience, true);
}

// The anchor's user page fades in; from a user page nothing opens.
void openUserPage(ui::NavigationController& navigation, const ui::ViewControllerPtr& caller,
                  const std::string& anchorUserId) {
    if (caller && caller->className() == kUserPageClassName) return;
    auto& registry = core::Registry::shared();
    auto page = registry.createAs<ui::ViewController>(kUserPageClassName);
    if (!page) return;
    registry.perform(*page, kUserPageIdAction, anchorUserId);
    registry.perform(*page, kUserPageFadeAction, true);
    PageFade::addToNavigationView(navigation);
    navigation.pushViewController(page, false);
}

void openRoom(const std::string& anchorUserId, const std::weak_ptr<ui::ViewController>& weakCaller, const Walk& walk,
              const HttpResponse& response) {
    if (response.status != 200) {
        HUDShow::showHudTipStr(response.message);
        return;
    }
    auto judge = JudgeLiveRoomModel::modelWithDictionary(response.response);
    auto caller = weakCaller.lock();
    auto navigation = walk.navigation.lock();
    auto roomScreen = walk.roomScreen.lock();
    if (navigation && roomScreen && !isOnStack(*navigation, roomScreen)) roomScreen = nullptr;
    if (!navigation && caller) navigation = caller->navigationController();
    if (!navigation) return;
    if (judge->istart) openAudienceScreen(*navigation, roomScreen, anchorUserId, judge->ispass);
    else openUserPage(*navigation, caller, anchorUserId);
}

}  // namespace join_live_room_manager_cpp

JoinLiveRoomManager& JoinLiveRoomManager::sharedJionLiveRoom() {
    static JoinLiveRoomManager manager;
    static JoinLiveRoomManager& shared = core::enrolShared(manager);
    return shared;
}

void JoinLiveRoomManager::joinLiveRoomWithAnchorUserId(const core::Json& anchorUserId,
                                                       const ui::ViewControllerPtr& rootVC) {
    using namespace join_live_room_manager_cpp;
    auto anchorId = anchorIdText(anchorUserId);
    if (!anchorId) return;
    Walk walk = popToFirstRoomScreen(rootVC);
    if (isPushing_) return;
    isPushing_ = true;
    std::weak_ptr<ui::ViewController> caller = rootVC;
    sendEntryCheck(*anchorId, [this, anchorId = *anchorId, caller, walk](const HttpResponse& response) {
        isPushing_ = false;
        openRoom(anchorId, caller, walk, response);
    });
}

void JoinLiveRoomManager::slideChangeRoomWitAnchorUserId(const core::Json& anchorUserId, SlideComplate complate) {
    using namespace join_live_room_manager_cpp;
    auto anchorId = anchorIdText(anchorUserId);
    if (!anchorId) return;
    sendEntryCheck(*anchorId, [complate = std::move(complate)](const HttpResponse& response) {
        if (response.status == 200) {
            auto judge = JudgeLiveRoomModel::modelWithDictionary(response.response);
            if (complate) complate(judge->istart, judge->ispass);
            return;
        }
        if (complate) complate(false, false);
        HUDShow::showHudTipStr(response.message);
    });
}

}  // namespace vyx
