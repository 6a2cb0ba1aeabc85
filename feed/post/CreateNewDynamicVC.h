#pragma once
// The page "发布动态", on which an anchor writes a post with up to nine photos or one video
// and publishes it. Photos travel with the post, all of them or none: a photo that cannot be
// read stops the post with "上传失败". A video is first put into the object storage the
// server configuration names, then the post is announced with its file name.
// A published post is announced with kCreateNewDynamicSuccesss and the page goes back.
//
// The publish button stays disabled from its tap until the publishing ends. An upload or a
// registration under way keeps the page alive, so leaving the page mid-upload still publishes
// the post; the page then only goes back while it tops its stack.
//
// Threading: main thread only; the storage client reports on its own queue and the page
// hands every report to the main queue.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/helpers/UIMarlinTextView.h"
#include "platform/kits/AssetPickerView.h"
#include "platform/kits/ObjectStorageClient.h"
#include "platform/ui/Label.h"

namespace vyx {

class CreateNewDynamicVC : public BasisVC {
public:
    static constexpr const char* kVideoKeyFolder = "static_data/uploaddata/photo/";

    static std::shared_ptr<CreateNewDynamicVC> create() { return std::make_shared<CreateNewDynamicVC>(); }

    const std::shared_ptr<UIMarlinTextView>& textView() const { return textView_; }
    const std::shared_ptr<kits::AssetPickerView>& photoView() const { return photoView_; }
    const std::shared_ptr<ui::Label>& progressLabel() const { return progressLabel_; }
    const kits::AssetPickerView::Records& imagesArr() const { return imagesArr_; }
    const std::optional<kits::AssetRecord>& onlyVideo() const { return onlyVideo_; }
    const std::shared_ptr<ui::Button>& publishBtn() const { return publishBtn_; }

    void initializeUserInterface() override;
    void initializeNavigationBar() override;

    void publishClicked();
    void updateImagesWithTitle(const std::string& text);
    void updateVideoWithTitle(const std::string& text);
    void updateServerDB(const std::string& fileName);
    void updateProgress(const std::string& text);
    // The upload's share, "正在上传短视频N%" with N = ceil(100 × sent ÷ total); nothing at total 0.
    static std::optional<std::string> progressText(int64_t sent, int64_t total);

private:
    void publishEnded();
    void finishPublished();
    void uploadFailed();

    std::shared_ptr<UIMarlinTextView> textView_;
    std::shared_ptr<kits::AssetPickerView> photoView_;
    std::shared_ptr<ui::Label> progressLabel_;
    kits::AssetPickerView::Records imagesArr_;
    std::optional<kits::AssetRecord> onlyVideo_;
    std::shared_ptr<ui::Button> publishBtn_;
    std::shared_ptr<kits::ObjectStorageClient> storage_;
};

}  // namespace vyx
