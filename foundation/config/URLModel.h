#pragma once
// The web-page URL table: the addresses of the app's web pages (agreements, the noble and
// earnings pages, the share page, the payment return address ...). It is fetched at every
// launch and kept in "APPH5URL.data" in the documents folder, so any screen can read it at
// any time without a request; an entry the server did not send is absent (no address).
//
//   URLModel::reloadAPPURL();                                      // at launch
//   if (auto page = URLModel::readAPPURL()->privacy) open(page->test);
//
// Threading: reloadAPPURL on the main thread (it saves on the main queue); reading and
// saving are plain file work and may run on any thread.

#include <memory>
#include <string>

#include "foundation/base/SaveData.h"

namespace vyx {

// One page of the table: its name and its address.
class URLDetailModel : public Model<URLDetailModel, SaveData> {
public:
    std::string name;  // JSON "typename"
    std::string test;  // the page address

    static PropertyMapper modelCustomPropertyMapper() { return {{"name", "typename"}}; }
    static ModelFieldList fields();
};

class URLModel : public Model<URLModel, SaveData> {
public:
    static constexpr const char* kArchiveName = "APPH5URL.data";

    using Page = std::shared_ptr<URLDetailModel>;
    Page search, myshow, guizhu, shouyi, paytest, privacy, regist, yaoqing, guard, msg, zbfxurl, tgurl, returnurl,
        aboutus, helpurl, fuwu;

    static ModelFieldList fields();

    // Sends "App.Resources.H5url"; a 200 reply replaces the stored table with the reply's
    // data (an empty table when that is no dictionary), any other reply shows its message
    // as a tip and keeps the stored one.
    static void reloadAPPURL();
    // The stored table, or an empty one when the file is missing or unreadable.
    static std::shared_ptr<URLModel> readAPPURL();
    // The `test` address of one page of the stored table, "" when the table lacks it:
    //   URLModel::pageAddress(&URLModel::privacy)
    static std::string pageAddress(const Page URLModel::*entry);
    // Replaces the archive file; false when it could not be written.
    bool saveAPPH5URL() const;
};

}  // namespace vyx
