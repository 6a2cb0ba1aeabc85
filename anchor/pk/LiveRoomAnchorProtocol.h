#pragma once
// How the anchor-side views (the pre-live form, the PK invitation popup and length picker,
// the incoming invitation popup, the PK score bar and the connect-mic action bar) report to
// the anchor screen. A view never acts on the room itself: it tells its delegate, and only
// a delegate that is set and answers the operation hears it.
//
// Every operation is optional, and some views behave differently when it is not answered
// (the random-PK button leaves the popup up, a refusal leaves the invitation sheet shown),
// so each is a handler the delegate fills in for the operations it answers; an empty handler
// is an operation it does not answer. Handlers are named by their joined keywords.
//
//   class AnchorTerVC : public BasisLiveVC, public LiveRoomAnchorProtocol { ... };
//   pkEndWithScheduleView = [this](AnchorPKScheduleView& bar) { ... };   // in its set-up
//   if (auto delegate = delegate_.lock(); delegate && delegate->pkEndWithScheduleView)
//       delegate->pkEndWithScheduleView(*this);
//
// A handler may capture its delegate plainly: the views call it only through the delegate's
// own locked reference.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"

namespace vyx {

namespace ui {
class Button;
class Control;
}  // namespace ui

class AnchorAssignPKModel;
class AnchorConnectMicActionView;
class AnchorPKModel;
class AnchorPKPopupView;
class AnchorPKScheduleView;
class AnchorReadyBeginView;
class AnchorSelectPKTimeView;
class ReceivePKInviteView;

class LiveRoomAnchorProtocol {
public:
    virtual ~LiveRoomAnchorProtocol() = default;

    // Pre-live form: switch the camera, close the screen, start the show with the form's
    // parameters, open the beauty panel.
    std::function<void(AnchorReadyBeginView&, ui::Control&)> perviewWithChangeCamera;
    std::function<void(AnchorReadyBeginView&, ui::Control&)> perviewWithDismissVC;
    std::function<void(AnchorReadyBeginView&, const core::Json& parameters)> perviewWithStartLiveShow;
    std::function<void(AnchorReadyBeginView&, ui::Control&)> perviewWithSetBeautyParams;

    // PK invitation popup: a random opponent, an invitation to the typed user number, the
    // withdrawal of the waiting invitation.
    std::function<void(AnchorPKPopupView&, ui::Button&)> pkViewWithRandomPk;
    std::function<void(AnchorPKPopupView&, const std::string& userNum)> pkViewWithAssignUserWithUserNum;
    std::function<void(AnchorPKPopupView&, const std::shared_ptr<AnchorAssignPKModel>&)>
        pkViewWithUserCancelPKInviteWithModel;

    // PK length picker: the PK invitation (length in minutes, the connected anchor), its
    // withdrawal.
    std::function<void(AnchorSelectPKTimeView&, const std::string& minutes, const std::shared_ptr<AnchorPKModel>&)>
        selectPKTimeViewWithSelectPKTimeWithPKObject;
    std::function<void(AnchorSelectPKTimeView&, ui::Button&)> selectPKTimeViewWithUserCancelPK;

    // Incoming invitation popup: the answer to a connect-mic invitation ("startlianmai" or
    // "refuse"), the refusal and the acceptance of a PK invitation (length in minutes).
    std::function<void(ReceivePKInviteView&, const std::string& action, const std::string& toUserNumber)>
        pkInviteViewWithConnectMicUserActionWithConnectMicToUserNumber;
    std::function<void(ReceivePKInviteView&, const std::string& toUserNumber)> pkInviteViewWithRefusePKToUserNumber;
    std::function<void(ReceivePKInviteView&, const std::string& toUserNumber, const std::string& minutes)>
        pkInviteViewWithAgreePKToUserNumberWithPKTime;

    // PK score bar: the PK countdown ended, the punishment countdown ended, the end-PK button.
    std::function<void(AnchorPKScheduleView&)> pkDownTimeEndWithScheduleView;
    std::function<void(AnchorPKScheduleView&)> pkEndWithScheduleView;
    std::function<void(AnchorPKScheduleView&)> disconnectPKWithScheduleView;

    // Connect-mic action bar: hang up, invite to a PK.
    std::function<void(AnchorConnectMicActionView&, ui::Button&)> connectMicActionViewWithDisconnectMicActBtn;
    std::function<void(AnchorConnectMicActionView&, ui::Button&)> connectMicActionViewWithInvitePKActBtn;
};

}  // namespace vyx
