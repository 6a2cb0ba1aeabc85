#pragma once
// The start of a show as the server answers it (App.Seeding.Startshow): whether the show
// started ("status" "1"), where to publish, the show's id, the room password, the anchor's
// own room record and the room-service signature. The anchor screen keeps it for the whole
// show, with its two connection flags.
//
//   AnchorReadyModel::anchorStartLive(parameters, [weak](std::shared_ptr<AnchorReadyModel> reply) { ... });
//
// Threading: main thread only; the completion runs on the main queue.

#include <functional>
#include <memory>
#include <string>

#include "anchor/live/AnchorSignModel.h"
#include "foundation/base/BasisModel.h"
#include "foundation/network/HttpResponse.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/core/Json.h"

namespace vyx {

class AnchorReadyModel : public Model<AnchorReadyModel> {
public:
    using Complate = std::function<void(std::shared_ptr<AnchorReadyModel> reply)>;

    std::string status, videoadress, showid, msg, pass;
    std::shared_ptr<LiveRoomAnchorModel> userinfo;
    std::shared_ptr<AnchorSignModel> sign;
    std::string isopenpk;
    // Local: a connect-mic connection is up, a PK runs.
    bool isContentMic = false;
    bool isPKIng = false;

    static ModelFieldList fields();

    // Uploads the start parameters (the cover as the file part "showcover" when the form
    // has one) behind the loading indicator. A status other than 200 shows the reply's
    // message as a tip and completes with none.
    static void anchorStartLive(const core::Json& parameters, Complate complate);
    // Ends the show on the server (App.Seeding.Endshow), without the loading indicator.
    static void anchorEndShow(const std::string& showid, std::function<void(const HttpResponse&)> complate);
    // The server opened a show for this reply.
    bool showStarted() const;
};

}  // namespace vyx
