#pragma once
// Brings the app's downloadable resources up to date at launch and checks for a newer app
// version. It asks the app server for the resource list ("App.Resources.Index"), downloads
// the five badge-picture packages (all on the first run, later those whose version changed)
// and, on the first run, the gift main package, and unpacks each password-protected zip
// package into the documents folder, where the badge pictures and gift effects are looked
// up by name. "resources.json" in the documents folder records the list the installed
// packages came from: empty while a first run is under way, so that an unfinished first run
// is repeated; a badge package that failed keeps its old entry (none on a first run), so the
// next launch fetches it again. Packages keep to the downloaded-package limits
// (DownloadedPackage.h). The update check ("App.Resources.Upapp") offers an optional or
// forced update in an alert, only when its link is a web page or the store's own.
//
//   ResourceManager::queryResource();   // the app delegate, during launch
//
// A package's version is the 32-bit float of its text's leading number: "1" equals "1.0",
// and "1.1" equals "1.10". "resources.json" is an XML property list, whatever its name says.
//
// Threading: main thread only. Downloads finish on the main queue; each unpack runs on a
// background queue (the zip kit makes unpacks into the same folder take turns) and reports
// on the main queue.

#include <functional>
#include <string>

namespace vyx {

class ResourceManager {
public:
    static constexpr const char* kResourcesFileName = "resources.json";

    using SuccessComplate = std::function<void(bool success)>;

    // Starts the resource sync and the update check; returns at once.
    static void queryResource();
    // The same; `synced` runs on the main queue once the resource list has been answered and
    // every package it started has finished (the update check is not waited for).
    static void queryResource(std::function<void()> synced);

    // Downloads one package into the caches folder and unpacks it; `complate` gets the
    // unpack's result on the main queue, and does not run at all when the download fails.
    // The archive is deleted once the unpack has ended, whether it succeeded or not.
    static void downLoadResourceWithURL(const std::string& url, SuccessComplate complate);
    static void downLoadFansResource(const std::string& url);
    static void downLoadLevelResource(const std::string& url);
    static void downLoadGuardResource(const std::string& url);
    static void downLoadGuizhuResource(const std::string& url);
    static void downLoadAdminResource(const std::string& url);

    // The password of every downloaded package (a setting), gift-effect packages included.
    static std::string unzipPassword();

    ResourceManager() = delete;
};

}  // namespace vyx
