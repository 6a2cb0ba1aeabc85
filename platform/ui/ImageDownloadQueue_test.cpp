#include "platform/ui/ImageDownloadQueue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vyx::ui::image_download_queue_test_cpp {

struct Recorder {
    std::set<std::string> gone;  // addresses nobody wants any more
    std::vector<std::string> dropped;

    ImageDownloadQueue queue(std::size_t perHost, std::size_t total) {
        return ImageDownloadQueue(
            perHost, total, [this](const std::string& url) { return !gone.count(url); },
            [this](const std::string& url) { dropped.push_back(url); });
    }
};

std::string address(const std::string& host, int index) {
    return "http://" + host + "/" + std::to_string(index) + ".png";
}

TEST(ImageDownloadQueueTest, HostsShareTheTotalAndEachKeepsToItsOwnLimit) {
    Recorder recorder;
    auto queue = recorder.queue(2, 5);
    for (int i = 0; i < 3; ++i) queue.add(address("a.example", i), i);
    for (int i = 0; i < 3; ++i) queue.add(address("B.example:8080", i), 10 + i);
    for (int i = 0; i < 3; ++i) queue.add(address("c.example", i), 20 + i);
    std::vector<std::string> started;
    while (auto url = queue.next()) started.push_back(*url);
    // Newest first across hosts, two at most for each, five in all.
    EXPECT_EQ(started, (std::vector<std::string>{address("c.example", 2), address("c.example", 1),
                                                 address("B.example:8080", 2), address("B.example:8080", 1),
                                                 address("a.example", 2)}));
    queue.finished(address("c.example", 2));
    EXPECT_EQ(queue.next(), address("c.example", 0)) << "the host that had room again";
    EXPECT_EQ(queue.next(), std::nullopt);
    EXPECT_EQ(ImageDownloadQueue::hostOf("HTTPS://Pics.Example:443/a?b#c"), "https://pics.example:443");
}

// While a host is at its limit, addresses whose views have gone are swept out of line as it
// grows, so it holds what is still wanted and not every address ever asked for.
TEST(ImageDownloadQueueTest, TheLineIsSweptOfAddressesNobodyWantsAsItGrows) {
    Recorder recorder;
    auto queue = recorder.queue(1, 16);
    queue.add(address("dead.example", -1), 0);
    ASSERT_TRUE(queue.next());
    std::size_t longest = 0;
    for (int i = 0; i < 10000; ++i) {
        queue.add(address("dead.example", i), std::uint64_t(i + 1));
        if (i % 10 != 0) recorder.gone.insert(address("dead.example", i));  // scrolled past
        longest = std::max(longest, queue.waiting());
    }
    EXPECT_LT(longest, 2500u) << "a thousand wanted, nine thousand gone";
    EXPECT_GE(recorder.dropped.size(), 7500u);
    for (const auto& url : recorder.dropped) EXPECT_TRUE(recorder.gone.count(url)) << url;
}

}  // namespace vyx::ui::image_download_queue_test_cpp
