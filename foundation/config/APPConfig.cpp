/*
 * Carries the server configuration from the network to disk and back. A 200 reply becomes a new
 * object that saves itself, with the access key secret going to the credential store and the other
 * fields to the archive file; reading joins the two again. The file is replaced as a whole, so
 * nothing of an earlier configuration is merged in.
 */
#include "foundation/config/APPConfig.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/store/AppFolders.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/KeyedArchive.h"

namespace vyx {

namespace app_config_cpp {

std::filesystem::path archivePath() { return store::AppFolders::documents() / APPConfig::kArchiveName; }

}  // namespace app_config_cpp

ModelFieldList APPConfig::fields() {
    // Each name serves both as the server's key and as the archive's key, so renaming one loses
    // that value from archives already written.
    return {field("chat_add", &APPConfig::chat_add),
            field("upload_file_aliyun_oss_domain", &APPConfig::upload_file_aliyun_oss_domain),
            field("upload_file_aliyun_access_id", &APPConfig::upload_file_aliyun_access_id),
            field("upload_file_aliyun_access_key", &APPConfig::upload_file_aliyun_access_key),
            field("upload_file_aliyun_oss_name", &APPConfig::upload_file_aliyun_oss_name),
            field("usernumber_name", &APPConfig::usernumber_name),
            field("money_name2", &APPConfig::money_name2),
            field("money_name", &APPConfig::money_name)};
}

void APPConfig::reloadAPPConfig() {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Resources.Config"}}, false, [](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                return;
            }
            const core::Json& data = response.response;
            const bool hasConfig = data.is_object() && data.contains("config");
            // A null value gives an empty configuration, and saving that also removes the stored
            // secret.
            modelWithDictionary(hasConfig ? data.at("config") : core::Json())->saveAPPConfig();
        });
}

std::shared_ptr<APPConfig> APPConfig::readAPPConfig() {
    auto archived = store::KeyedArchive::unarchiveObjectWithFile(app_config_cpp::archivePath());
    // Returns before the credential store is asked, so a secret left there never turns up in an
    // otherwise empty configuration.
    if (!archived || !archived->is_object()) return create();
    auto config = initWithCoder(*archived);
    // An archive written before the secret moved out still holds it; the store's copy is newer.
    if (auto secret = store::CredentialStore::shared().get(kAccessKeySecretName)) {
        config->upload_file_aliyun_access_key = *secret;
    }
    return config;
}

bool APPConfig::saveAPPConfig() const {
    auto& credentials = store::CredentialStore::shared();
    // An empty secret removes the entry; otherwise the next read would fill the previous secret
    // back in.
    const bool secretSaved = upload_file_aliyun_access_key.empty()
                                 ? credentials.remove(kAccessKeySecretName)
                                 : credentials.set(kAccessKeySecretName, upload_file_aliyun_access_key);
    core::Json archive = encodeWithCoder();
    // The name must match the one in fields(), or the secret would be written to the file.
    archive.erase("upload_file_aliyun_access_key");
    const bool archiveSaved = store::KeyedArchive::archiveRootObject(archive, app_config_cpp::archivePath());
    // Both writes have already run here, so a failure of the first does not skip the second.
    return secretSaved && archiveSaved;
}

}  // namespace vyx
