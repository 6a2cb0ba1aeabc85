/*
 * Picks the file name for a download from a Content-Disposition header and the URL it came from.
 * The header is split into parameters, from which an extended or plain name is taken. If that
 * gives nothing, the last segment of the URL path is percent-decoded, and after that a default
 * constant is used. A name from the header or URL must then pass the plain-name check, which runs
 * last so that it sees the decoded text.
 */
#include "platform/core/Text.h"
#include "platform/net/DownloadFileName.h"
#include "platform/store/PlainFileName.h"

#include <optional>
#include <vector>

namespace vyx::net {
namespace download_file_name_cpp {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" not followed by two hex digits stays as it is.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs both digits inside the text: "%41" gives 4 * 16 + 1 = 65, 'A'. Output is not
        // scanned again, so "%2541" becomes "%41".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

struct Parameter {
    std::string name;  // in lower case
    std::string value;
};

// `type; name=value; name="quoted \"value\""`: the parameters after the type, in order.
std::vector<Parameter> parameters(std::string_view header) {
    std::vector<Parameter> result;
    std::size_t i = header.find(';');
    while (i != std::string_view::npos && i < header.size()) {
        ++i;  // past ';'
        std::size_t equals = header.find_first_of("=;", i);
        // A piece without '=' is dropped; npos here ends the loop.
        if (equals == std::string_view::npos || header[equals] == ';') {
            i = equals;
            continue;
        }
        Parameter parameter{core::text::asciiLowercased(trimmed(header.substr(i, equals - i))), {}};
        std::size_t j = equals + 1;
        while (j < header.size() && (header[j] == ' ' || header[j] == '\t')) ++j;
        if (j < header.size() && header[j] == '"') {
            for (++j; j < header.size() && header[j] != '"'; ++j) {
                // A backslash makes the next character literal, so \" does not close the value.
                if (header[j] == '\\' && j + 1 < header.size()) ++j;
                parameter.value.push_back(header[j]);
            }
            // Searching from the closing quote keeps a ';' inside the quotes from splitting the
            // value. With no closing quote, j is the header size and the search ends the loop.
            i = header.find(';', j);
        } else {
            std::size_t end = header.find(';', j);
            parameter.value = std::string(trimmed(header.substr(j, end == std::string_view::npos ? end : end - j)));
            i = end;
        }
        result.push_back(std::move(parameter));
    }
    return result;
}

// RFC 5987 value: charset'language'percent-encoded bytes.
std::optional<std::string> extendedValue(std::string_view value) {
    std::size_t first = value.find('\'');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t second = value.find('\'', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return percentDecoded(value.substr(second + 1));
}

std::optional<std::string> nameFromContentDisposition(std::string_view header) {
    std::optional<std::string> plain;
    for (const auto& parameter : parameters(header)) {
        if (parameter.name == "filename*") {
            // A well-formed extended value wins wherever it stands; one lacking its two quotes is
            // passed over.
            if (auto decoded = extendedValue(parameter.value)) return decoded;
        } else if (parameter.name == "filename" && !plain) {
            plain = parameter.value;
        }
    }
    return plain;
}

std::string lastPathSegmentOfURL(std::string_view url) {
    // Cut first, because a query or fragment may itself contain '/' or "://".
    url = url.substr(0, url.find_first_of("?#"));
    if (std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        std::size_t path = url.find('/', scheme + 3);
        url = path == std::string_view::npos ? std::string_view() : url.substr(path);
    }
    std::size_t slash = url.rfind('/');
    // Splitting comes before decoding, so "a%2Fb" stays one segment and becomes "a/b".
    return percentDecoded(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

}  // namespace download_file_name_cpp

std::optional<std::string> downloadFileName(std::string_view contentDisposition, std::string_view url) {
    namespace detail = download_file_name_cpp;
    // A missing name and an empty one are treated alike.
    std::string name = detail::nameFromContentDisposition(contentDisposition).value_or("");
    if (name.empty()) name = detail::lastPathSegmentOfURL(url);
    if (name.empty()) return kDefaultDownloadFileName;
    // A refused header name gives nullopt, with no second try from the URL.
    if (!store::isPlainFileName(name)) return std::nullopt;
    return name;
}

}  // namespace vyx::net
