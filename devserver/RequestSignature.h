#pragma once
// The app server's check of a request: its common parameters, its signature and its
// Authorization header, worked out from the same settings the app signs with (signing
// suffix, header constant). The app-server stand-in refuses a request that fails it.
//
// The signature: the values of every parameter but "signature", in ascending byte order of
// their keys, each trimmed of white space and line breaks, joined, followed by the signing
// suffix, with every double quote removed; MD5 in lower-case hex, then MD5 of that.
// The header: "T/H/iOS/VERSION/" where H is the lower-case hex MD5 of "T+" and the header
// constant. The time T is only checked to be a whole number of milliseconds.
//
//   if (auto why = RequestSignature::checkParameters(params, "App.Resources.Config", settings)) refuse(*why);
//
// Threading: pure functions.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/Settings.h"

namespace vyx::devserver {

using Parameters = std::vector<std::pair<std::string, std::string>>;

class RequestSignature {
public:
    // The signature the app sends with these parameters ("signature" itself is left out).
    static std::string expected(const Parameters& parameters, std::string_view signingSuffix);

    // Why the parameters of a request to `service` fail the check; nothing when they pass.
    static std::optional<std::string> checkParameters(const Parameters& parameters, std::string_view service,
                                                      const store::Settings& settings);

    // Why an Authorization header value fails the check; nothing when it passes.
    static std::optional<std::string> checkAuthorization(std::string_view header, const store::Settings& settings);
};

}  // namespace vyx::devserver
