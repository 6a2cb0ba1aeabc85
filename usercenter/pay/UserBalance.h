#pragma once
// The coin balance as the server keeps it, brought into the stored user record: the recharge
// page after a paid order and the store after a purchase both read it from "App.User.balance"
// and store it as whole coins, which every balance on screen then follows
// (kUserUpdateUserInformationNTSNames).
//
// Threading: main thread only; the reply arrives there.

#include "platform/core/Json.h"

namespace vyx::UserBalance {

// Stores a balance the server sent (a number or a numeric text) as the user's whole coins;
// anything else changes nothing. True when it stored one.
bool storeServerBalance(const core::Json& data);

// Asks "App.User.balance" (no loading indicator) and stores what a 200 reply holds; any other
// reply changes nothing, and so does the answer to an ask that a newer one has replaced.
void reloadFromServer();

}  // namespace vyx::UserBalance
