/*
 * Turns a JSON tree into one that plain JSON text can hold, and back. Saving encodes the tree,
 * puts it in an envelope and hands the text to AtomicFile; loading checks the read status and the
 * envelope before decoding the root. encode and decode mirror each other and both ask looksTagged
 * which dictionaries are special, so a change to one side needs the same change on the other.
 */
#include "platform/store/KeyedArchive.h"

#include "platform/crypto/Base64.h"
#include "platform/store/AtomicFile.h"

namespace vyx::store {
namespace keyed_archive_cpp {

constexpr const char* kFormat = "vyx-keyed-archive";
constexpr int kVersion = 1;
constexpr const char* kDataTag = "$data";
constexpr const char* kDictTag = "$dict";
// Deeper trees are not ours: refusing them keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 512;

// A second key makes a dictionary ordinary: {"$data": 1, "a": 2} is written and read without a
// wrapper.
bool looksTagged(const core::Json& object) {
    return object.size() == 1 && (object.contains(kDataTag) || object.contains(kDictTag));
}

core::Json encode(const core::Json& value) {
    if (value.is_binary()) {
        const auto& bytes = value.get_binary();
        return {{kDataTag, crypto::base64Encode(std::string(bytes.begin(), bytes.end()))}};
    }
    if (value.is_array()) {
        core::Json out = core::Json::array();
        for (const auto& item : value) out.push_back(encode(item));
        return out;
    }
    if (value.is_object()) {
        core::Json members = core::Json::object();
        for (const auto& [key, item] : value.items()) members[key] = encode(item);
        // Without the wrapper the dictionary {"$data": "AP8B"} would read back as the three bytes
        // 00 FF 01. Wrapped, it becomes {"$dict": {"$data": "AP8B"}}.
        if (looksTagged(value)) return {{kDictTag, std::move(members)}};
        return members;
    }
    return value;
}

std::optional<core::Json> decode(const core::Json& value, int depth);

// Does not ask looksTagged about `members` itself, so what a "$dict" wrapper holds stays a
// dictionary even when its only key is "$data". One member that fails to decode fails the whole
// tree.
std::optional<core::Json> decodeMembers(const core::Json& members, int depth) {
    core::Json out = core::Json::object();
    for (const auto& [key, item] : members.items()) {
        auto decoded = decode(item, depth + 1);
        if (!decoded) return std::nullopt;
        out[key] = std::move(*decoded);
    }
    return out;
}

std::optional<core::Json> decode(const core::Json& value, int depth) {
    // The root is depth 0, so a value at depth 512 still decodes and one at 513 does not. A
    // "$dict" wrapper adds no level of its own.
    if (depth > kMaxDepth) return std::nullopt;
    if (value.is_array()) {
        core::Json out = core::Json::array();
        for (const auto& item : value) {
            auto decoded = decode(item, depth + 1);
            if (!decoded) return std::nullopt;
            out.push_back(std::move(*decoded));
        }
        return out;
    }
    if (!value.is_object()) return value;
    if (!looksTagged(value)) return decodeMembers(value, depth);
    if (auto data = value.find(kDataTag); data != value.end()) {
        if (!data->is_string()) return std::nullopt;
        std::string bytes = crypto::base64Decode(data->get_ref<const std::string&>());
        return core::Json::binary(core::Json::binary_t::container_type(bytes.begin(), bytes.end()));
    }
    const core::Json& members = value.at(kDictTag);
    if (!members.is_object()) return std::nullopt;
    return decodeMembers(members, depth);
}

}  // namespace keyed_archive_cpp

bool KeyedArchive::archiveRootObject(const core::Json& root, const std::filesystem::path& path) {
    namespace detail = keyed_archive_cpp;
    core::Json envelope = {{"format", detail::kFormat}, {"version", detail::kVersion}, {"root", detail::encode(root)}};
    // AtomicFile::write returns something only on failure, hence the negation.
    return !AtomicFile::write(path, core::json::dump(envelope));
}

std::optional<core::Json> KeyedArchive::unarchiveObjectWithFile(const std::filesystem::path& path) {
    namespace detail = keyed_archive_cpp;
    auto read = AtomicFile::read(path);
    if (read.status != AtomicFile::ReadResult::Status::Ok) return std::nullopt;
    core::Json envelope = core::json::parse(read.contents);
    if (!envelope.is_object()) return std::nullopt;
    auto format = envelope.find("format");
    auto version = envelope.find("version");
    auto root = envelope.find("root");
    // Each lookup is compared with end() before it is dereferenced, so the order of the tests
    // matters. The version must match exactly: a later one is refused.
    if (format == envelope.end() || *format != detail::kFormat || version == envelope.end() ||
        *version != detail::kVersion || root == envelope.end()) {
        return std::nullopt;
    }
    return detail::decode(*root, 0);
}

}  // namespace vyx::store
