// The fuzz build leaves the network client out: atlas entries ask it only for the device's
// model name, answered here with a model that gets textures.
#include "foundation/network/VyxHttpClient.h"

namespace vyx {

std::string VyxHttpClient::getCurrentPhoneModel() {
    return "iOS_Device";
}

}  // namespace vyx
