#pragma once
// The server configuration: the live-room websocket address, the object-storage account for
// feed videos and three display words. It is fetched at every launch and kept in
// "APPConfig.data" in the documents folder, so any screen can read it at any time without a
// request; a read before the first successful fetch gives an empty configuration.
//
//   APPConfig::reloadAPPConfig();                          // at launch
//   auto address = APPConfig::readAPPConfig()->chat_add;   // later, anywhere
//
// The object-storage access key secret never lands in the archive file: saving puts it in
// the credential store and reading fills it back from there.
//
// Threading: reloadAPPConfig on the main thread (it saves on the main queue); reading and
// saving are plain file work and may run on any thread.

#include <memory>
#include <string>

#include "foundation/base/SaveData.h"

namespace vyx {

class APPConfig : public Model<APPConfig, SaveData> {
public:
    static constexpr const char* kArchiveName = "APPConfig.data";
    // The credential store's name for upload_file_aliyun_access_key.
    static constexpr const char* kAccessKeySecretName = "APPConfig.upload_file_aliyun_access_key";

    std::string chat_add;
    std::string upload_file_aliyun_oss_domain;
    std::string upload_file_aliyun_access_id;
    std::string upload_file_aliyun_access_key;
    std::string upload_file_aliyun_oss_name;
    std::string usernumber_name;
    std::string money_name2;
    std::string money_name;

    static ModelFieldList fields();

    // Sends "App.Resources.Config"; a 200 reply replaces the stored configuration with
    // data["config"] (an empty one when that is no dictionary), any other reply shows its
    // message as a tip and keeps the stored one.
    static void reloadAPPConfig();
    // The stored configuration, or an empty one when the file is missing or unreadable.
    static std::shared_ptr<APPConfig> readAPPConfig();
    // Replaces the archive file and the stored secret; false when either could not be written.
    bool saveAPPConfig() const;
};

}  // namespace vyx
