#pragma once
// The app's build-time settings: server addresses, signing and header values, keys, vendor
// identifiers, hosts, hotlines and the device profile. Each has a compiled-in default;
// a JSON settings file (`--settings FILE`, else the VYX_SETTINGS environment variable)
// overrides any of them. Its keys are exactly the member names below; an unknown key, a
// value of the wrong type, an unreadable file or bad JSON stops the start with an error
// that names the problem.
//
//   if (auto error = store::Settings::loadFromCommandLine(argc, argv)) { print(*error); return 2; }
//   auto url = store::Settings::current().appServerBaseURL;
//
// Tests point the app at loopback servers by changing fields:
//   auto settings = store::Settings::current();
//   settings.appServerBaseURL = server.baseURL();
//   store::Settings::setCurrent(settings);
//
// Secrets (signingSuffix, headerConstant, aesKey, aesIV, wechatAppSecret, analyticsAppKey,
// zipPassword) are never printed: describe() masks them.
//
// Threading: set the current settings at start-up (or in a test's set-up) before other
// threads read them; after that current() is read-only and safe from any thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vyx::store {

struct Settings {
    std::string appServerBaseURL = "https://api.vyxlive.example/";
    std::string signingSuffix = "Vx7q2LmN9pR4sT8wZ1cF6hJ3kB5d";
    std::string headerConstant = "vyx.Live#2024!hdr-K7mP2qR9sT4vW8xZ3bN6cF1gH5jLq";
    int64_t headerTimeOffsetMs = -7200000;
    std::string aesKey = "Q4wE7rT1yU9iO3pA6sD2fG8hJ5kL0zXc";
    std::string aesIV = "VyxLiveAesVector";
    std::string wechatAppID = "wx5d3c8b1a9e7f4026";
    std::string wechatAppSecret = "4f9a1c7e2b8d6053a1e9c4b7f2d8a6e3";
    std::string wechatOAuthBaseURL = "https://oauth.vyxlive.example/";
    std::string analyticsAppKey = "5c2e8a1f9b3d7c4e6a0f2b8d";
    std::string zipPassword = "VyxRes_2024pk9Qm3T";
    std::string pingHost = "www.vyxlive.example";
    std::string checkHost = "api.vyxlive.example";
    std::string webHost = "m.vyxlive.example";
    std::string webPaymentReturnScheme = "vyxlive";
    std::string hotline = "400-800-6688";
    std::string aboutHotline = "400-800-6688";
    std::string roomServiceBaseURL = "https://room.vyxlive.example/weapp/live_room";
    // The folder of the app package's resources; empty: the package ships none.
    std::string bundlePath;
    // The folder the photo and video picker shows as the device's library; empty: none.
    std::string photoLibraryFolder;

    // The device the app believes it runs on.
    std::string machineIdentifier = "iPhone8,1";
    std::string appShortVersion = "1.0.0";
    std::string appBuildVersion = "1";
    double screenWidth = 375;
    double screenHeight = 667;
    double screenScale = 2;
    std::string idiom = "phone";

    static const Settings& current();
    static void setCurrent(Settings settings);
    static void resetForTesting();  // back to the compiled-in defaults

    // Reads `--settings FILE` (else VYX_SETTINGS) and makes the result current; no file
    // means the defaults. Arguments other than --settings are left to the program.
    // Answers nothing on success, otherwise the error to show; current() is then unchanged.
    static std::optional<std::string> loadFromCommandLine(int argc, const char* const argv[]);

    // Overrides the fields named in a JSON object. On error the settings are unchanged.
    std::optional<std::string> applyJson(std::string_view jsonText);
    std::optional<std::string> applyFile(const std::filesystem::path& path);

    // One "key: value" line per setting, secrets masked.
    std::string describe() const;
};

}  // namespace vyx::store
