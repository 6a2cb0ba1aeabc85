#include "platform/net/DownloadFileName.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyx::net::download_file_name_test_cpp {

TEST(DownloadFileNameTest, NamesFromTheNetworkBecomePlainFileNames) {
    struct Case {
        const char* disposition;
        const char* url;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"attachment; filename=\"badge.zip\"", "http://h/files/x", "badge.zip"},
        {"attachment; filename=badge.zip", "http://h/files/x", "badge.zip"},
        {"attachment; filename=\"../../evil\"", "http://h/files/x", "evil"},
        {"attachment; filename=\"/etc/passwd\"", "http://h/files/x", "passwd"},
        {"attachment; filename=\"..\\\\..\\\\win.ini\"", "http://h/files/x", "win.ini"},
        {"attachment; filename=\"a\\\"b.txt\"", "http://h/files/x", "a\"b.txt"},
        {"attachment; FileName=\"a;b.txt\"; size=3", "http://h/files/x", "a;b.txt"},
        {"attachment; filename=\"bad\x01na\x7Fme\r\n.txt\"", "http://h/files/x", "badname.txt"},
        // filename* wins over filename, whatever their order.
        {"attachment; filename*=UTF-8''%E5%8B%8B%E7%AB%A0.zip; filename=\"fallback.zip\"", "http://h/x", "勋章.zip"},
        {"attachment; filename=\"fallback.zip\"; filename*=UTF-8''..%2F..%2Fup.zip", "http://h/x", "up.zip"},
        // Nothing usable in the header: the URL's last segment.
        {"attachment; filename=\"..\"", "http://h/files/real.zip", "real.zip"},
        {"inline", "http://h/files/real.zip", "real.zip"},
        {"", "https://cdn.example/a/b%20c.zip?v=2#part", "b c.zip"},
        {"", "https://cdn.example/a/%2E%2E%2F%2E%2E%2Fevil", "evil"},
        {"", "https://cdn.example/a/..%5Cevil", "evil"},
        {"", "https://cdn.example/a/100%", "100%"},
        // Nothing usable anywhere.
        {"", "https://cdn.example/", kDefaultDownloadFileName},
        {"", "https://cdn.example", kDefaultDownloadFileName},
        {"", "https://cdn.example/a/..", kDefaultDownloadFileName},
        {"attachment; filename=\".\"", "https://cdn.example/%2e", kDefaultDownloadFileName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.disposition) + " | " + c.url);
        EXPECT_EQ(downloadFileName(c.disposition, c.url), c.expected);
    }
}

}  // namespace vyx::net::download_file_name_test_cpp
