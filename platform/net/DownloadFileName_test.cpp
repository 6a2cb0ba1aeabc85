/*
 * Runs downloadFileName over a table of header and address pairs and compares each answer with a
 * plain name, or with nullopt for a refusal. The rows go from names the header gives, through
 * names taken from the address, to the default name and then to refusals. The function is pure, so
 * the rows share no state and can stand in any order.
 */
#include "platform/net/DownloadFileName.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vyx::net::download_file_name_test_cpp {

TEST(DownloadFileNameTest, SuggestedNamesArePlainFileNamesOrRefused) {
    struct Case {
        const char* disposition;
        const char* url;
        std::optional<std::string> expected;  // nullopt: refused
    };
    // The header's name is judged first: ".." is refused although the address offers real.zip,
    // while an empty filename falls through to the address. Refusal works on decoded text, so
    // %2E%2E%2F counts as "../" and %5C as a backslash.
    const std::vector<Case> cases = {
        {"attachment; filename=\"badge.zip\"", "http://h/files/x", "badge.zip"},
        {"attachment; filename=badge.zip", "http://h/files/x", "badge.zip"},
        {"attachment; filename=\"a\\\"b.txt\"", "http://h/files/x", "a\"b.txt"},
        {"attachment; FileName=\"a;b.txt\"; size=3", "http://h/files/x", "a;b.txt"},
        // filename* wins over filename, whatever their order.
        {"attachment; filename*=UTF-8''%E5%8B%8B%E7%AB%A0.zip; filename=\"fallback.zip\"", "http://h/x", "勋章.zip"},
        {"attachment; filename=\"fallback.zip\"; filename*=UTF-8''%E5%8B%8B.zip", "http://h/x", "勋.zip"},
        // The header suggests nothing: the address's last segment.
        {"inline", "http://h/files/real.zip", "real.zip"},
        {"attachment; filename=\"\"", "http://h/files/real.zip", "real.zip"},
        {"", "https://cdn.example/a/b%20c.zip?v=2#part", "b c.zip"},
        {"", "https://cdn.example/a/100%", "100%"},
        // Nothing suggested anywhere.
        {"", "https://cdn.example/", kDefaultDownloadFileName},
        {"", "https://cdn.example", kDefaultDownloadFileName},
        // Names that would leave the folder, or hide what they are, are refused outright.
        {"attachment; filename=\"../../evil\"", "http://h/files/x", std::nullopt},
        {"attachment; filename=\"/etc/passwd\"", "http://h/files/x", std::nullopt},
        {"attachment; filename=\"..\\\\..\\\\win.ini\"", "http://h/files/x", std::nullopt},
        {"attachment; filename=\"..\"", "http://h/files/real.zip", std::nullopt},
        {"attachment; filename=\".\"", "http://h/files/real.zip", std::nullopt},
        {"attachment; filename=\"bad\x01name.txt\"", "http://h/files/x", std::nullopt},
        {"attachment; filename=\"fallback.zip\"; filename*=UTF-8''..%2F..%2Fup.zip", "http://h/x", std::nullopt},
        {"", "https://cdn.example/a/%2E%2E%2F%2E%2E%2Fevil", std::nullopt},
        {"", "https://cdn.example/a/..%5Cevil", std::nullopt},
        {"", "https://cdn.example/a/..", std::nullopt},
        {"", "https://cdn.example/%2e", std::nullopt},
    };
    for (const auto& c : cases) {
        // The checks share one source line, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(c.disposition) + " | " + c.url);
        // Whole optionals are compared, so a refusal is not mistaken for an empty name.
        EXPECT_EQ(downloadFileName(c.disposition, c.url), c.expected);
    }
}

}  // namespace vyx::net::download_file_name_test_cpp
