#include "platform/kits/LibraryPicture.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Queues.h"
#include "platform/ui/ImageHeader.h"

namespace vyx::kits::LibraryPicture {
namespace library_picture_cpp {

// A file past this holds no picture within the budget (the budget's RGBA, twice).
constexpr std::uintmax_t kMaxFileBytes = kMaxPixels * 8;

core::SerialQueue& decodingQueue() {
    // The main queue it answers on is made first, so it is destroyed after this one's thread.
    core::mainQueue();
    static core::SerialQueue queue("LibraryPictureQueue");
    return queue;
}

ui::ImagePtr decode(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) return nullptr;
    std::string bytes(size, '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), std::streamsize(size))) return nullptr;
    const auto header = ui::ImageHeader::read(bytes);
    if (!header || std::uint64_t(header->pixelWidth) * std::uint64_t(header->pixelHeight) > kMaxPixels) return nullptr;
    return ui::Image::fromData(bytes);
}

}  // namespace library_picture_cpp

void load(const std::filesystem::path& file, std::function<void(ui::ImagePtr picture)> answer) {
    library_picture_cpp::decodingQueue().async([file, answer = std::move(answer)]() mutable {
        auto picture = library_picture_cpp::decode(file);
        core::mainQueue().async([answer = std::move(answer), picture = std::move(picture)] { answer(picture); });
    });
}

}  // namespace vyx::kits::LibraryPicture
