#pragma once
// Coin amounts (balances, prices) read exactly: coins are whole, so a balance or price that
// is not a whole number within 64 bits is no amount at all, never a rounded one. Readers of
// money from the server or the stored record go through here, never through a double.
//
//   if (auto coins = WholeCoins::fromJson(reply)) store(core::text::fromInteger(*coins));
//   else keep the old balance;

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Json.h"

namespace vyx::WholeCoins {

// An optional sign and decimal digits, with at most a fraction of zeros ("100.00"), around
// optional white space; "" is none. Anything else ("12.7", "1e3", "inf", "0x10") or a number
// past 64 bits is none.
std::optional<int64_t> fromText(std::string_view text);

// A JSON integer within 64 bits, or a text as above. A JSON fraction, a boolean, null, a
// list or a dictionary is none.
std::optional<int64_t> fromJson(const core::Json& value);

}  // namespace vyx::WholeCoins
