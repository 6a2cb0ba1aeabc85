#pragma once
// Where the app keeps its files. Everything lives under one home folder: VYX_HOME when
// set, else $XDG_DATA_HOME/vyxlive, else ~/.local/share/vyxlive. The environment is read
// on every call, so a test that points VYX_HOME at a fresh folder gets fresh folders.
// Each folder is created when first asked for.
//
//   auto path = store::AppFolders::documents() / "APPConfig.data";
//
// Threading: safe from any thread (the environment must not change while others read it).

#include <filesystem>

namespace vyx::store {

class AppFolders {
public:
    static std::filesystem::path root();
    static std::filesystem::path documents();    // root/Documents
    static std::filesystem::path caches();       // root/Caches
    static std::filesystem::path preferences();  // root/Preferences
    // The app package's resources: the bundlePath setting as it stands, never created;
    // empty when unset, so nothing is found there.
    static std::filesystem::path bundle();
};

}  // namespace vyx::store
