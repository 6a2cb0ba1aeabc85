#include "foundation/helpers/ImageSizeWithURL.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Queues.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/ImageHeader.h"

namespace vyx::CutHelp {
namespace image_size_with_url_cpp {

constexpr double kTimeoutSeconds = 30;

void finish(const ImageSizeCompletion& completion, ui::Size size) {
    core::mainQueue().async([completion, size] {
        if (completion) completion(size);
    });
}

// One session (one transfer thread) for every probe of the run.
net::HttpSession& probeSession() {
    static net::HttpSession session;
    return session;
}

// Asks for the first `bytes` of the picture and reads its header; asks again for more while a
// partial reply held too little of it. A server that ignores the range is cut off there too.
void probe(const std::string& url, std::size_t bytes, ImageSizeCompletion completion) {
    auto request = net::HttpRequest::get(url);
    request.headers.emplace_back("Range", "bytes=0-" + std::to_string(bytes - 1));
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBytes = static_cast<int64_t>(bytes);
    request.cutAtMaxBytes = true;
    // Replies arrive on the main queue already, so the answer goes straight to the caller.
    probeSession().send(std::move(request), [url, bytes, completion = std::move(completion)](net::HttpResult result) {
        auto answer = [&completion](ui::Size size) {
            if (completion) completion(size);
        };
        if (!result.isSuccess()) return answer({});
        if (const auto header = ui::ImageHeader::read(result.body)) return answer(header->orientedPixelSize());
        // Only a JPEG keeps its size behind segments of any length. A reply of just the bytes
        // asked for may have more behind it (not every server says so with 206); a shorter one,
        // or a whole picture sent regardless, has nothing more.
        const bool jpeg = result.body.rfind("\xFF\xD8", 0) == 0;
        const bool mayHoldMore = jpeg && result.body.size() == bytes;
        if (!mayHoldMore || bytes >= kMaxImageHeaderBytes) return answer({});
        probe(url, std::min(bytes * 4, kMaxImageHeaderBytes), completion);
    });
}

}  // namespace image_size_with_url_cpp

void getImageSizeWithURL(const core::Json& address, ImageSizeCompletion completion) {
    using namespace image_size_with_url_cpp;
    if (!address.is_string() || address.get_ref<const std::string&>().empty()) return finish(completion, {});
    probe(address.get<std::string>(), kFirstImageHeaderBytes, std::move(completion));
}

}  // namespace vyx::CutHelp
