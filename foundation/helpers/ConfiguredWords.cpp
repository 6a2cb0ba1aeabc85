/*
 * Maps three fixed keys to fields of the stored configuration; the match is exact and
 * case-sensitive, and the word is returned as a copy.
 */
#include "foundation/helpers/ConfiguredWords.h"

#include "foundation/config/APPConfig.h"

namespace vyx {

std::string configuredWord(std::string_view key) {
    const auto config = APPConfig::readAPPConfig();
    if (key == "money_name") return config->money_name;
    if (key == "money_name2") return config->money_name2;
    if (key == "usernumber_name") return config->usernumber_name;
    return "";
}

}  // namespace vyx
