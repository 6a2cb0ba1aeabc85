/*
 * Loads, checks and prints the settings from one table that pairs a JSON key with a pointer to the
 * struct member it sets. Start-up picks a file, applyFile reads it and applyJson parses it; each
 * key then goes through findField and assign into a copy, which replaces the original only when
 * the whole document has passed. The result becomes the one shared object that current() hands out
 * by reference. Errors travel back as optional text, and an empty optional means success.
 */
#include "platform/store/Settings.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <variant>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/SharedInstances.h"
#include "platform/store/AtomicFile.h"

namespace vyx::store {
namespace settings_cpp {

// A positive number: sizes and scales of the screen.
struct Dimension {
    // The wrapper gives these doubles their own alternative in the variant below, so assign can
    // demand a positive value.
    double Settings::*member;
};

// The variant's alternative does more than locate the member: it also picks the type check in
// assign and the formatting in valueText.
struct Field {
    const char* key;
    std::variant<std::string Settings::*, int64_t Settings::*, Dimension> member;
    bool secret;
};

// Rows are printed by describe() in this order. A member without a row can be neither set from
// JSON nor printed, and a secret whose flag is false would be printed in full.
const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        {"appServerBaseURL", &Settings::appServerBaseURL, false},
        {"signingSuffix", &Settings::signingSuffix, true},
        {"headerConstant", &Settings::headerConstant, true},
        {"headerTimeOffsetMs", &Settings::headerTimeOffsetMs, false},
        {"aesKey", &Settings::aesKey, true},
        {"aesIV", &Settings::aesIV, true},
        {"wechatAppID", &Settings::wechatAppID, false},
        {"wechatAppSecret", &Settings::wechatAppSecret, true},
        {"wechatOAuthBaseURL", &Settings::wechatOAuthBaseURL, false},
        {"analyticsAppKey", &Settings::analyticsAppKey, true},
        {"zipPassword", &Settings::zipPassword, true},
        {"pingHost", &Settings::pingHost, false},
        {"checkHost", &Settings::checkHost, false},
        {"webHost", &Settings::webHost, false},
        {"webPaymentReturnScheme", &Settings::webPaymentReturnScheme, false},
        {"hotline", &Settings::hotline, false},
        {"aboutHotline", &Settings::aboutHotline, false},
        {"roomServiceBaseURL", &Settings::roomServiceBaseURL, false},
        {"bundlePath", &Settings::bundlePath, false},
        {"photoLibraryFolder", &Settings::photoLibraryFolder, false},
        {"machineIdentifier", &Settings::machineIdentifier, false},
        {"appShortVersion", &Settings::appShortVersion, false},
        {"appBuildVersion", &Settings::appBuildVersion, false},
        {"screenWidth", Dimension{&Settings::screenWidth}, false},
        {"screenHeight", Dimension{&Settings::screenHeight}, false},
        {"screenScale", Dimension{&Settings::screenScale}, false},
        {"idiom", &Settings::idiom, false},
    };
    return table;
}

// The match is exact, including case. The pointer stays valid because the table is static and
// constant.
const Field* findField(const std::string& key) {
    for (const auto& field : fields()) {
        if (key == field.key) return &field;
    }
    return nullptr;
}

// Stores `value` into the field, or answers why it cannot (never quoting the value,
// which may be a secret).
std::optional<std::string> assign(Settings& settings, const Field& field, const core::Json& value) {
    std::string quoted = std::string("\"") + field.key + "\"";
    if (auto text = std::get_if<std::string Settings::*>(&field.member)) {
        if (!value.is_string()) return quoted + " must be a string";
        // get_if returns a pointer to the member pointer, so one star fetches the member pointer
        // and `.*` applies it to the settings.
        settings.**text = value.get<std::string>();
    } else if (auto integer = std::get_if<int64_t Settings::*>(&field.member)) {
        // Unsigned numbers are compared as uint64_t before the conversion, so 18446744073709551615
        // is refused instead of wrapping to -1. A number such as 1.5 already fails
        // is_number_integer().
        bool fits = value.is_number_integer() &&
                    (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())
                                                : true);
        if (!fits) return quoted + " must be an integer";
        settings.**integer = value.get<int64_t>();
    } else {
        const auto& dimension = std::get<Dimension>(field.member);
        // The type test comes first so that get<double>() runs only on numbers. Integers such as 3
        // pass; zero, negatives and infinities do not.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0) {
            return quoted + " must be a positive number";
        }
        settings.*dimension.member = value.get<double>();
    }
    return std::nullopt;
}

std::string valueText(const Settings& settings, const Field& field) {
    // Tested before the member is read, so a secret of whatever type yields only the placeholder.
    if (field.secret) return "(hidden)";
    if (auto text = std::get_if<std::string Settings::*>(&field.member)) return settings.**text;
    if (auto integer = std::get_if<int64_t Settings::*>(&field.member)) return std::to_string(settings.**integer);
    // std::to_string would pad a double to six decimals, as in 2.000000.
    return core::json::dump(settings.*std::get<Dimension>(field.member).member);
}

// Enrolment happens once, on the first call. Reads and writes go through the reference enrolShared
// returned, not through the local static directly.
Settings& shared() {
    static Settings settings;
    static Settings& enrolled = core::enrolShared(settings);
    return enrolled;
}

}  // namespace settings_cpp

// The reference stays bound to the shared object, so a later setCurrent changes what its holder
// sees.
const Settings& Settings::current() {
    return settings_cpp::shared();
}

void Settings::setCurrent(Settings settings) {
    settings_cpp::shared() = std::move(settings);
}

void Settings::resetForTesting() {
    settings_cpp::shared() = Settings{};
}

std::optional<std::string> Settings::applyJson(std::string_view jsonText) {
    core::Json document = core::json::parse(jsonText);
    if (document.is_discarded()) return "not valid JSON";
    if (!document.is_object()) return "not a JSON object";
    // Work goes into a copy so that one bad entry discards the good ones too: with a valid aesKey
    // beside "webHost": 7, neither is kept.
    Settings updated = *this;
    for (const auto& [key, value] : document.items()) {
        const settings_cpp::Field* field = settings_cpp::findField(key);
        if (!field) return "unknown key \"" + key + "\"";
        if (auto error = settings_cpp::assign(updated, *field, value)) return error;
    }
    *this = std::move(updated);
    return std::nullopt;
}

// Ok is the one status that leaves the switch, so the contents are parsed only after a successful
// read. The prefix puts the path into each error.
std::optional<std::string> Settings::applyFile(const std::filesystem::path& path) {
    std::string where = "settings file " + path.string() + ": ";
    auto read = AtomicFile::read(path);
    switch (read.status) {
        case AtomicFile::ReadResult::Status::Missing: return where + "no such file";
        case AtomicFile::ReadResult::Status::Failed: return where + read.error;
        case AtomicFile::ReadResult::Status::Ok: break;
    }
    if (auto error = applyJson(read.contents)) return where + *error;
    return std::nullopt;
}

std::optional<std::string> Settings::loadFromCommandLine(int argc, const char* const argv[]) {
    std::optional<std::string> file;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--settings") continue;
        if (i + 1 >= argc) return "--settings needs a file";
        // Advancing i here keeps the file name from being examined as a flag. The scan then goes
        // on, so the last of several --settings wins.
        file = argv[++i];
    }
    if (!file) {
        const char* fromEnvironment = std::getenv("VYX_SETTINGS");
        // An empty variable counts as unset.
        if (fromEnvironment && *fromEnvironment) file = fromEnvironment;
    }
    // Starts from the defaults, not from current(), so a second load drops the overrides of the
    // first.
    Settings settings;
    if (file) {
        if (auto error = settings.applyFile(*file)) return error;
    }
    setCurrent(std::move(settings));
    return std::nullopt;
}

std::string Settings::describe() const {
    std::string out;
    for (const auto& field : settings_cpp::fields()) {
        out += std::string(field.key) + ": " + settings_cpp::valueText(*this, field) + "\n";
    }
    return out;
}

}  // namespace vyx::store
