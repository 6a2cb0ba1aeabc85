/*
 * Pins the signing rules with tables of requests and the exact reason each should be refused for.
 * Expected signatures come from texts written out in the table and hashed here, so the ordering
 * and trimming are not taken from the code under test. The parameter test signs its own requests
 * through RequestSignature::expected and therefore relies on the first test for the signature's
 * content. The header test hashes its time and constant directly.
 */
#include "devserver/RequestSignature.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "platform/crypto/Md5.h"

namespace vyx::devserver::request_signature_test_cpp {

constexpr const char* kSuffix = "SuffixOf28LettersAndDigits00";

// The second round hashes the hex text of the first, not its raw bytes.
std::string doubleMd5(const std::string& text) { return crypto::md5Hex(crypto::md5Hex(text)); }

TEST(RequestSignatureTest, SignsTheTrimmedValuesInByteOrderOfTheirKeys) {
    struct Case {
        const char* name;
        Parameters parameters;
        std::string signedText;  // worked out by hand
    };
    // The first row's keys sort as device, request_number, service, timestamp, token, version, x,
    // and its token loses the outer white space and the inner quote to become token1. In bytes, X
    // is 0x58, _ is 0x5F and a is 0x61, which gives 123. As text "10" sorts before "9", because 1
    // is below 9. With no parameters, the suffix alone is hashed.
    const std::vector<Case> cases = {
        {"the app's common parameters",
         {{"service", "App.Resources.Config"},
          {"request_number", "Ab3dEf7hJk9mNp2q"},
          {"device", "iOS_iPhone 6s"},
          {"version", "1.1"},
          {"x", "tamzio"},
          {"token", " tok\"en1 \n"},
          {"timestamp", "1800000000"},
          {"signature", "ignored"}},
         std::string("iOS_iPhone 6s") + "Ab3dEf7hJk9mNp2q" + "App.Resources.Config" + "1800000000" + "token1" + "1.1" +
             "tamzio" + kSuffix},
        {"upper case before underscore before lower case", {{"a", "3"}, {"_", "2"}, {"X", "1"}},
         std::string("123") + kSuffix},
        {"keys compared as text, not as numbers", {{"9", "b"}, {"10", "a"}}, std::string("ab") + kSuffix},
        {"unicode spaces and line breaks trimmed, inner ones kept", {{"k", "\u3000 v\u00a0w \u00a0\r\n\u2028"}},
         std::string("v\u00a0w") + kSuffix},
        {"no parameters", {}, kSuffix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RequestSignature::expected(c.parameters, kSuffix), doubleMd5(c.signedText));
    }
}

TEST(RequestSignatureTest, ParametersFailForTheFirstRuleTheyBreak) {
    store::Settings settings;
    settings.signingSuffix = kSuffix;
    // The timestamp must stay last: the "no timestamp" row removes the final pair. Once signed,
    // the final pair is the signature, which the upper-case row relies on.
    const Parameters valid = {{"service", "App.User.Myinfo"}, {"request_number", "0123456789abcdeF"},
                              {"device", "iOS_Device"},       {"version", "1.1"},
                              {"x", "tamzio"},                {"timestamp", "1800000000"}};
    // Rewrites a key that is already there and does nothing for an absent one, so rows that add a
    // parameter use emplace_back.
    auto set = [](Parameters& p, const std::string& key, const std::string& value) {
        for (auto& [k, v] : p) {
            if (k == key) v = value;
        }
    };
    struct Case {
        const char* name;
        std::function<void(Parameters&)> change;
        // False means the change is made first and then signed, so the signature fits and only the
        // broken rule can cause the refusal. True leaves a signature that no longer fits.
        bool changedAfterSigning;
        std::string reason;  // empty: accepted
    };
    // The short request number has 15 characters, one below the required 16. The repeated "x"
    // carries the same value as the first, showing that the repetition itself is refused and not a
    // conflict of values.
    const std::vector<Case> cases = {
        {"valid", [](Parameters&) {}, false, ""},
        {"valid with a token", [](Parameters& p) { p.emplace_back("token", "t"); }, false, ""},
        {"value changed after signing", [&](Parameters& p) { set(p, "device", "iOS_iPhone 7"); }, true,
         "signature does not match"},
        {"signature in upper case",
         [](Parameters& p) {
             for (char& ch : p.back().second) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         },
         true, "signature does not match"},
        {"no timestamp", [](Parameters& p) { p.erase(p.end() - 1); }, false, "missing timestamp"},
        {"other protocol version", [&](Parameters& p) { set(p, "version", "1.2"); }, false, "version is not 1.1"},
        {"short request number", [&](Parameters& p) { set(p, "request_number", "0123456789abcde"); }, false,
         "request_number is not 16 letters and digits"},
        {"service other than the address", [&](Parameters& p) { set(p, "service", "App.User.Other"); }, false,
         "service parameter differs from the address"},
        {"key given twice", [](Parameters& p) { p.emplace_back("x", "tamzio"); }, false, "parameter x given twice"},
        {"empty token", [](Parameters& p) { p.emplace_back("token", ""); }, false, "empty token"},
        {"timestamp with a fraction", [&](Parameters& p) { set(p, "timestamp", "1800000000.5"); }, false,
         "timestamp is not whole seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parameters parameters = valid;
        if (!c.changedAfterSigning) c.change(parameters);
        // The signature is worked out before the pair is added, over the parameters as they stand
        // at this point.
        parameters.emplace_back("signature", RequestSignature::expected(parameters, kSuffix));
        if (c.changedAfterSigning) c.change(parameters);

        auto reason = RequestSignature::checkParameters(parameters, "App.User.Myinfo", settings);

        // An accepted request gives no reason, which reads as the empty text used in the table.
        EXPECT_EQ(reason.value_or(""), c.reason);
    }
}

TEST(RequestSignatureTest, AuthorizationMustHashTheTimeWithTheHeaderConstant) {
    store::Settings settings;
    settings.headerConstant = "header-constant-of-the-test";
    // The hashed text is the time, a plus sign and the constant. Platform and version are not part
    // of it, so rows that change those keep a fitting hash and reach the later checks.
    const std::string hash = crypto::md5Hex("1799992800000+header-constant-of-the-test");
    struct Case {
        std::string header;
        std::string reason;  // empty: accepted
    };
    // The time ending in 1 keeps the hash of the one ending in 0 and so fails. Dropping the last
    // slash leaves four fields and "extra/" makes six, where five are needed. The 1.8e12 row
    // carries a hash that fits its own time text, so only the digit rule can refuse it.
    const std::vector<Case> cases = {
        {"1799992800000/" + hash + "/iOS/1.0.0/", ""},
        {"1799992800000/" + crypto::md5Hex("1799992800000+other") + "/iOS/1.0.0/", "Authorization hash does not match"},
        {"1799992800001/" + hash + "/iOS/1.0.0/", "Authorization hash does not match"},
        {"1799992800000/" + hash + "/iOS/1.0.0", "Authorization is not T/H/iOS/VERSION/"},
        {"1799992800000/" + hash + "/iOS/1.0.0/extra/", "Authorization is not T/H/iOS/VERSION/"},
        {"", "Authorization is not T/H/iOS/VERSION/"},
        {"1.8e12/" + crypto::md5Hex("1.8e12+header-constant-of-the-test") + "/iOS/1.0.0/",
         "Authorization time is not whole milliseconds"},
        {"1799992800000/" + hash + "/Android/1.0.0/", "Authorization platform is not iOS"},
        {"1799992800000/" + hash + "/iOS//", "Authorization has no version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(RequestSignature::checkAuthorization(c.header, settings).value_or(""), c.reason);
    }
}

}  // namespace vyx::devserver::request_signature_test_cpp
