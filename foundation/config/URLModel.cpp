/*
 * Moves the page table between the server, an archive file and its callers. A 200 reply is decoded
 * into a new table and written straight to the file. No copy stays in memory here, so each read
 * decodes the file again and sees what was last saved. Saving and reading meet only in the shared
 * archive path.
 */
#include "foundation/config/URLModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/store/AppFolders.h"
#include "platform/store/KeyedArchive.h"

namespace vyx {

namespace url_model_cpp {

std::filesystem::path archivePath() { return store::AppFolders::documents() / URLModel::kArchiveName; }

}  // namespace url_model_cpp

// The header's mapper renames "name" to "typename" for JSON, so a reply's {"typename": ...,
// "test": ...} fills both fields.
ModelFieldList URLDetailModel::fields() {
    return {field("name", &URLDetailModel::name), field("test", &URLDetailModel::test)};
}

ModelFieldList URLModel::fields() {
    return {field("search", &URLModel::search),     field("myshow", &URLModel::myshow),
            field("guizhu", &URLModel::guizhu),     field("shouyi", &URLModel::shouyi),
            field("paytest", &URLModel::paytest),   field("privacy", &URLModel::privacy),
            field("regist", &URLModel::regist),     field("yaoqing", &URLModel::yaoqing),
            field("guard", &URLModel::guard),       field("msg", &URLModel::msg),
            field("zbfxurl", &URLModel::zbfxurl),   field("tgurl", &URLModel::tgurl),
            field("returnurl", &URLModel::returnurl), field("aboutus", &URLModel::aboutus),
            field("helpurl", &URLModel::helpurl),   field("fuwu", &URLModel::fuwu)};
}

void URLModel::reloadAPPURL() {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Resources.H5url"}}, false, [](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                return;
            }
            modelWithDictionary(response.response)->saveAPPH5URL();
        });
}

std::shared_ptr<URLModel> URLModel::readAPPURL() {
    auto archived = store::KeyedArchive::unarchiveObjectWithFile(url_model_cpp::archivePath());
    // With no archive a newly created table is returned, so pageAddress can dereference the result
    // without a check.
    return archived ? initWithCoder(*archived) : create();
}

std::string URLModel::pageAddress(const Page URLModel::*entry) {
    const auto table = readAPPURL();
    // The caller's pointer to member picks the page, which may be null. The address is returned by
    // value because the table dies with this call.
    const auto& page = (*table).*entry;
    return page ? page->test : std::string();
}

bool URLModel::saveAPPH5URL() const {
    return store::KeyedArchive::archiveRootObject(encodeWithCoder(), url_model_cpp::archivePath());
}

}  // namespace vyx
