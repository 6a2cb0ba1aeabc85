// The vyx-devserver program: the app's counterparts on loopback for the run command. It
// prints the address of each stand-in it started, one "NAME URL" line each, then "ready",
// and serves until SIGINT or SIGTERM.
//
//   vyx-devserver [--app-port N] [--socket-port N] [--fixtures DIR] [--files DIR] [--settings FILE]
//                 [--photo-library DIR]
//
// Port 0 (the default) takes any free port. --settings (or VYX_SETTINGS) gives the signing
// settings requests are checked against, the same file the app reads. The server
// configuration the app fetches (App.Resources.Config) names the room socket started here,
// whose rooms know the fixtures' users and gifts and play their room scripts; WeChat's OAuth
// service answers for the WeChat account of OAuthServer.h. --photo-library
// fills DIR with generated photos and a short video for the app's picker.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/AppServer.h"
#include "devserver/DemoStandIns.h"
#include "devserver/OAuthServer.h"
#include "devserver/PhotoLibrary.h"
#include "platform/core/StopSignals.h"
#include "platform/store/Settings.h"

namespace devserver_main_cpp {

struct Flags {
    int appPort = 0;
    int socketPort = 0;
    std::optional<std::string> fixtures;
    std::optional<std::string> files;
    std::optional<std::string> photoLibrary;
};

// Nothing on an unknown flag or a missing or bad value. --settings is read elsewhere.
std::optional<Flags> parseFlags(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        std::string value = argv[++i];
        if (flag == "--app-port" || flag == "--socket-port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) return std::nullopt;
            (flag == "--app-port" ? flags.appPort : flags.socketPort) = static_cast<int>(port);
        } else if (flag == "--fixtures") {
            flags.fixtures = value;
        } else if (flag == "--files") {
            flags.files = value;
        } else if (flag == "--photo-library") {
            flags.photoLibrary = value;
        } else if (flag != "--settings") {
            return std::nullopt;
        }
    }
    return flags;
}

}  // namespace devserver_main_cpp

int main(int argc, char** argv) {
    auto flags = devserver_main_cpp::parseFlags(argc, argv);
    if (!flags) {
        std::fprintf(stderr,
                     "usage: %s [--app-port N] [--socket-port N] [--fixtures DIR] [--files DIR] [--settings FILE] "
                     "[--photo-library DIR]\n",
                     argv[0]);
        return 2;
    }
    if (auto error = vyx::store::Settings::loadFromCommandLine(argc, argv)) {
        std::fprintf(stderr, "vyx-devserver: %s\n", error->c_str());
        return 2;
    }
    if (flags->photoLibrary && !vyx::devserver::PhotoLibrary::write(*flags->photoLibrary)) {
        std::fprintf(stderr, "vyx-devserver: cannot write the photo library into %s\n", flags->photoLibrary->c_str());
        return 1;
    }

    // Blocked before the servers start their threads, so every thread inherits the mask.
    const sigset_t signals = vyx::core::blockStopSignals();

    vyx::devserver::AppServer::Options options;
    options.servePictures = true;
    if (flags->fixtures) options.fixtures = *flags->fixtures;
    if (flags->files) options.files = *flags->files;
    // The feed's pictures and videos are served from a files folder: one for this run when none is given.
    std::optional<std::filesystem::path> runFiles;
    if (options.files.empty()) {
        runFiles = std::filesystem::temp_directory_path() / ("vyx-devserver-" + std::to_string(::getpid()));
        options.files = *runFiles;
    }
    vyx::devserver::AppServer appServer(options);
    if (!appServer.start(flags->appPort)) {
        std::fprintf(stderr, "vyx-devserver: cannot serve the app server on port %d\n", flags->appPort);
        return 1;
    }
    std::string problem;
    auto standIns = vyx::devserver::DemoStandIns::start(appServer, options, flags->socketPort, problem);
    if (!standIns) {
        std::fprintf(stderr, "vyx-devserver: %s\n", problem.c_str());
        return 1;
    }
    if (auto fixtureProblem = standIns->roomFixtureProblem()) {
        std::fprintf(stderr, "vyx-devserver: rooms without fixtures: %s\n", fixtureProblem->c_str());
    }

    // WeChat's OAuth service for the binding of an account, checking the AppID and AppSecret
    // of the same settings the app reads.
    vyx::devserver::OAuthServer oauth;
    if (!oauth.start()) {
        std::fprintf(stderr, "vyx-devserver: cannot serve the OAuth stand-in\n");
        return 1;
    }

    std::printf("app-server %s\n", appServer.baseURL().c_str());
    std::printf("room-socket %s\n", standIns->roomSocketURL().c_str());
    std::printf("room-service %s\n", standIns->roomServiceURL().c_str());
    std::printf("object-storage %s\n", standIns->objectStorageURL().c_str());
    std::printf("oauth %s\n", oauth.baseURL().c_str());
    std::printf("ready\n");
    std::fflush(stdout);

    vyx::core::waitForStopSignal(signals);
    if (runFiles) {
        std::error_code ignored;
        std::filesystem::remove_all(*runFiles, ignored);
    }
    return 0;
}
