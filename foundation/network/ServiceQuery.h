#pragma once
// The usual shape of an app-server query whose failure the user sees: a form POST whose 200
// reply hands its data on, while any other reply shows its message as a 1 s tip (nothing
// for an empty message) before the caller hears of the failure. The room's and the gifts'
// record services are built on it.
//
//   ServiceQuery::formPost({{"service", "App.Seeding.Monthrank"}, {"touserid", id}}, false,
//       [](const core::Json* data, const std::string& message) { if (!data) return; ... });
//
// Threading: main thread only; the completion runs on the main queue, once per reply the
// server client delivers (inside the call when its network gate refuses).

#include <functional>
#include <string>

#include "platform/core/Json.h"

namespace vyx::ServiceQuery {

// `data` is the 200 reply's data; none after a failure, whose message the tip has shown.
using Complate = std::function<void(const core::Json* data, const std::string& message)>;

void formPost(const core::Json& parameters, bool showHUD, Complate complate);

}  // namespace vyx::ServiceQuery
