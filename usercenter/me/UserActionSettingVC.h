#pragma once
// "设置": account safety, the cache size with its clearing, the help page, the about page,
// the blacklist, and logging out. Each button acts by its tag:
//   101 account safety   102 clear the cache   103 help page   105 about   106 log out
//   108 blacklist        any other tag: nothing
//
// The cache size is measured when the screen loads and shows as "1.50M"; clearing empties
// the image loader's caches and the caches folder, then shows "0.0M" and the tip "清理成功",
// or, when something could not be removed, the size of what is left and no tip. Logging out
// asks the server first (App.User.LoginOut, with the loading indicator); only its 200 ends
// the login, which puts the login screen in place of the whole stack.
//
// Threading: main thread only; measuring and clearing run on a background queue.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "usercenter/me/CacheFolder.h"

namespace vyx {

class UserActionSettingVC : public BasisVC {
public:
    static std::shared_ptr<UserActionSettingVC> create() { return std::make_shared<UserActionSettingVC>(); }

    const std::shared_ptr<ui::Label>& cacheLabel() const { return cacheLabel_; }
    // The button with that tag.
    std::shared_ptr<ui::Button> button(int tag) const;
    void eventsClicked(int tag);
    // "%.2fM" of the megabytes.
    static std::string getCacheSize(float megabytes);

    // Tests replace how an item of the caches folder is removed.
    void setCacheRemover(CacheFolder::Remover remover) { cacheRemover_ = std::move(remover); }

    void initializeUserSource() override;
    void initializeUserInterface() override;

private:
    void measureCache();
    void clearCache();
    void clearCacheFolder();
    void logout();
    void pushByName(const std::string& className);

    std::shared_ptr<ui::Label> cacheLabel_ = ui::Label::create();
    std::vector<std::shared_ptr<ui::Button>> buttons_;
    CacheFolder::Remover cacheRemover_;
};

}  // namespace vyx
