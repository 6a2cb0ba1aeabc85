#pragma once
// The display words the server configuration may rename ("money_name", "usernumber_name",
// "money_name2"), read afresh at every call; StringHelpers falls back to its own words
// when a word is empty.
// Each word comes from the stored server configuration (APPConfig.h); "" for other keys.
//
// Threading: safe from any thread.

#include <string>
#include <string_view>

namespace vyx {

std::string configuredWord(std::string_view key);

}  // namespace vyx
