#pragma once
// The coin balance as the server keeps it, brought into the stored user record: the recharge
// page after a paid order and the store after a purchase both read it from "App.User.balance"
// and store it as whole coins, which every balance on screen then follows
// (kUserUpdateUserInformationNTSNames).
//
// Threading: main thread only; the reply arrives there.

namespace vyx::UserBalance {

// Asks "App.User.balance" (no loading indicator) and stores what a 200 reply holds as the
// asking user's whole coins (UserInfo::storeServerBalance); any other reply changes nothing,
// and so do the answer to an ask that a newer one has replaced and the answer that comes
// after the asking user has logged out.
void reloadFromServer();

}  // namespace vyx::UserBalance
