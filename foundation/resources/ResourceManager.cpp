#include "foundation/resources/ResourceManager.h"

#include <array>
#include <memory>
#include <system_error>
#include <utility>

#include "foundation/config/APPConfig.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/resources/ResourceModel.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/kits/DownloadedPackage.h"
#include "platform/kits/ZipArchive.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PropertyList.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"

namespace vyx {

namespace resource_manager_cpp {

// The platform store's pages open in the store app through this scheme.
constexpr const char* kStoreScheme = "itms-apps";

struct BadgeEntry {
    const char* key;
    ResourceSystemModel::Package ResourceSystemModel::*package;
};

// The badge packages in the order they are handled.
const std::array<BadgeEntry, 5> kBadges = {{{"fav_icon", &ResourceSystemModel::fav_icon},
                                            {"level_icon", &ResourceSystemModel::level_icon},
                                            {"guard_icon", &ResourceSystemModel::guard_icon},
                                            {"guizhu_icon", &ResourceSystemModel::guizhu_icon},
                                            {"admin_icon", &ResourceSystemModel::admin_icon}}};

std::filesystem::path resourcesFile() { return store::AppFolders::documents() / ResourceManager::kResourcesFileName; }

ResourceSystemModel::Package badge(const ResourceModel& resources, const BadgeEntry& entry) {
    return resources.sys ? (*resources.sys).*entry.package : nullptr;
}

// The stored list, or null when there is no dictionary to read from it: an empty file marks
// an unfinished first run, and a file of an earlier build (JSON) is no list either.
core::Json storedList() { return store::PropertyList::readDictionary(resourcesFile()).value_or(nullptr); }

// A list that cannot be a property list (a JSON null in it) is not recorded, as when a
// package fails: the next launch runs the sync again.
bool writeList(const core::Json& list) { return store::PropertyList::writeToFile(list, resourcesFile()); }

// A package's version is the 32-bit float of its leading number, the rule the server keeps
// to: "1.1" and "1.10" are one version, "1.05" and "1.5" are two.
bool sameVersion(const std::string& installed, const std::string& offered) {
    return core::text::floatValue(installed) == core::text::floatValue(offered);
}

// Downloads and unpacks one package; `finished` learns whether each step succeeded. A
// package past the downloaded-package limits fails whole and leaves nothing behind.
void downloadAndUnpack(const std::string& url, std::function<void(bool downloaded, bool unpacked)> finished) {
    VyxHttpClient::sharedHttpClient().downLoadFileWithURL(
        url, false,
        [finished = std::move(finished)](bool success, const std::string& path) {
            if (!success) {
                finished(false, false);
                return;
            }
            auto options = kits::DownloadedPackage::unzipOptions(ResourceManager::unzipPassword());
            options.protectedNames = {APPConfig::kArchiveName, URLModel::kArchiveName,
                                      ResourceManager::kResourcesFileName};
            const std::filesystem::path archive = path;
            const std::filesystem::path documents = store::AppFolders::documents();
            core::globalQueue().async([finished, archive, documents, options] {
                const bool unpacked = kits::ZipArchive::unzipFileAtPath(archive, documents, options).ok;
                // A package that failed is fetched afresh next time: kept, it would only
                // take space.
                std::error_code ignored;
                std::filesystem::remove(archive, ignored);
                core::mainQueue().async([finished, unpacked] { finished(true, unpacked); });
            });
        },
        kits::DownloadedPackage::kMaxArchiveBytes);
}

// One launch's resource sync: keeps the list that "resources.json" is to hold and counts
// the packages in flight; when the last one has finished it records the list.
class Sync : public std::enable_shared_from_this<Sync> {
public:
    Sync(core::Json list, bool firstRun, std::function<void()> synced)
        : list_(std::move(list)), firstRun_(firstRun), synced_(std::move(synced)) {}

    // A badge package. The record names only installed versions, so that a badge package
    // that failed is fetched again at the next launch.
    void fetchBadge(const std::string& key, const std::string& url, core::Json latestEntry) {
        start(url, [self = shared_from_this(), key, latestEntry = std::move(latestEntry)](bool unpacked) {
            if (self->firstRun_ && !unpacked) self->forget(key);
            if (!self->firstRun_ && unpacked) self->install(key, latestEntry);
        });
    }

    void fetchGiftMainPackage(const std::string& url) {
        start(url, [self = shared_from_this()](bool unpacked) { self->giftUnpacked_ = unpacked; });
    }

    // Everything has been started: the sync ends with the last package (a download may
    // fail inside its call, before the others are started).
    void allStarted() {
        allStarted_ = true;
        finishIfIdle();
    }

private:
    void finishIfIdle() {
        if (!allStarted_ || pending_ > 0) return;
        if (firstRun_ ? giftUnpacked_ : changed_) writeList(list_);
        if (auto synced = std::exchange(synced_, nullptr)) synced();
    }

    void start(const std::string& url, std::function<void(bool unpacked)> done) {
        ++pending_;
        downloadAndUnpack(url, [self = shared_from_this(), done = std::move(done)](bool, bool unpacked) {
            done(unpacked);
            --self->pending_;
            self->finishIfIdle();
        });
    }

    void forget(const std::string& key) {
        if (list_.is_object() && list_.contains("sys") && list_["sys"].is_object()) list_["sys"].erase(key);
    }

    void install(const std::string& key, const core::Json& entry) {
        if (!list_["sys"].is_object()) list_["sys"] = core::Json::object();
        list_["sys"][key] = entry;
        changed_ = true;
    }

    core::Json list_;  // a dictionary on later runs, the reply as sent on a first run
    const bool firstRun_;
    std::function<void()> synced_;
    int pending_ = 0;
    bool allStarted_ = false;
    bool giftUnpacked_ = false;
    bool changed_ = false;
};

core::Json badgeEntry(const core::Json& list, const char* key) {
    return SafeAccess::objectForKey(SafeAccess::objectForKey(list, "sys"), key);
}

void syncResources(const core::Json& reply, std::function<void()> synced) {
    const auto latest = ResourceModel::modelWithDictionary(reply);
    const core::Json stored = storedList();
    if (stored.is_null()) {
        // First run: an empty record marks it unfinished until the gift main package is in.
        if (store::AtomicFile::write(resourcesFile(), "")) {
            if (synced) synced();
            return;
        }
        auto sync = std::make_shared<Sync>(reply, true, std::move(synced));
        for (const auto& entry : kBadges) {
            const auto package = badge(*latest, entry);
            sync->fetchBadge(entry.key, package ? package->package : "", nullptr);
        }
        sync->fetchGiftMainPackage(latest->gift ? latest->gift->mainpackage : "");
        sync->allStarted();
        return;
    }
    const auto installed = ResourceModel::modelWithDictionary(stored);
    auto sync = std::make_shared<Sync>(stored, false, std::move(synced));
    for (const auto& entry : kBadges) {
        const auto package = badge(*latest, entry);
        const auto current = badge(*installed, entry);
        if (!package) continue;
        if (current && sameVersion(current->v, package->v)) continue;
        sync->fetchBadge(entry.key, package->package, badgeEntry(reply, entry.key));
    }
    sync->allStarted();
}

// The update link leaves the app: only a web page or the platform store's own page, never
// a local file, a script or another app.
bool isUpdateAddress(const std::string& url) {
    return core::text::isWebAddress(url) || core::text::urlScheme(url) == kStoreScheme;
}

void offerUpdate(const core::Json& data) {
    const int64_t status = core::text::integerFromJson(SafeAccess::objectForKey(data, "status"));
    const std::string url = core::text::textFromJson(SafeAccess::objectForKey(data, "url"));
    const std::string desc = core::text::textFromJson(SafeAccess::objectForKey(data, "desc"));
    // An offer that cannot be taken is not made: its button would log out and open nothing.
    if (!isUpdateAddress(url)) return;
    auto update = [url] {
        UserInfo::logoutApp();
        ui::Application::sharedApplication().openURL(url);
    };
    if (status == 1) {
        AlertUtil::presentAlertViewWithTitle("发现新版本了", desc, "取消", "马上去更新", true, nullptr, update);
    } else if (status == 2) {
        AlertUtil::presentAlertViewWithTitle("发现新版本了", desc, "go", update);
    }
}

}  // namespace resource_manager_cpp

void ResourceManager::queryResource() { queryResource(nullptr); }

void ResourceManager::queryResource(std::function<void()> synced) {
    auto& client = VyxHttpClient::sharedHttpClient();
    client.requestWithMethod(VyxHttpClient::kFormPost, {{"service", "App.Resources.Index"}, {"type", "ios"}}, false,
                             [synced = std::move(synced)](const HttpResponse& response) {
                                 if (response.status != 200) {
                                     HUDShow::showHudTipStr(response.message);
                                     if (synced) synced();
                                     return;
                                 }
                                 resource_manager_cpp::syncResources(response.response, synced);
                             });
    client.requestWithMethod(
        VyxHttpClient::kFormPost,
        {{"service", "App.Resources.Upapp"}, {"appversion", ui::Device::currentDevice().appShortVersion()}}, false,
        [](const HttpResponse& response) {
            if (response.status != 0) resource_manager_cpp::offerUpdate(response.response);
        });
}

void ResourceManager::downLoadResourceWithURL(const std::string& url, SuccessComplate complate) {
    resource_manager_cpp::downloadAndUnpack(url, [complate = std::move(complate)](bool downloaded, bool unpacked) {
        if (downloaded && complate) complate(unpacked);
    });
}

void ResourceManager::downLoadFansResource(const std::string& url) { downLoadResourceWithURL(url, nullptr); }
void ResourceManager::downLoadLevelResource(const std::string& url) { downLoadResourceWithURL(url, nullptr); }
void ResourceManager::downLoadGuardResource(const std::string& url) { downLoadResourceWithURL(url, nullptr); }
void ResourceManager::downLoadGuizhuResource(const std::string& url) { downLoadResourceWithURL(url, nullptr); }
void ResourceManager::downLoadAdminResource(const std::string& url) { downLoadResourceWithURL(url, nullptr); }

std::string ResourceManager::unzipPassword() { return store::Settings::current().zipPassword; }

}  // namespace vyx
