#pragma once
// One launch advertisement as App.Resources.Pic lists it: the picture (picSrc), the page a tap
// opens (url), how it opens (app_open: "webview" is the in-app web screen, anything else opens
// nothing) and that screen's title. The server sends the same banner record as for the "me"
// screen's banners, so it carries the same 18 text fields; the rest ride along unread.
//
//   auto entries = APPLaunchBannerModel::modelArrayWithDictArray(SafeAccess::objectForKey(data, "list"));
//
// Threading: a model of the main thread.

#include "foundation/session/UserBannerModel.h"

namespace vyx {

class APPLaunchBannerModel : public Model<APPLaunchBannerModel, UserBannerModel> {
public:
    static ModelFieldList fields();
};

}  // namespace vyx
