/*
 * Converts JSON records to libplist nodes and XML text, and back. Writing runs through toNode,
 * plist_to_xml and AtomicFile; reading runs through the checks in xmlDictionary, then
 * plist_from_xml and fromNode. dictionaryFromData sends binary lists to BinaryPropertyList
 * instead. Node and CText own what libplist hands out, so every early return releases it.
 */
#include "platform/store/PropertyList.h"

#include <plist/plist.h>
#include <stdlib.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/store/AtomicFile.h"
#include "platform/store/BinaryPropertyList.h"
#include "platform/store/PropertyListNesting.h"

namespace vyx::store {
namespace property_list_cpp {

// Freeing a node frees everything below it, so a Node may hold only a root or a child not yet
// attached to a parent.
struct NodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeFree>;

// libplist allocates the keys, texts, data and XML it returns with the C allocator, so free() is
// the match, not delete.
struct CFree {
    void operator()(char* text) const { free(text); }
};
using CText = std::unique_ptr<char, CFree>;

// nullptr when the value (or one inside it) has no property list form.
Node toNode(const core::Json& value) {
    switch (value.type()) {
        case core::Json::value_t::object: {
            Node dict(plist_new_dict());
            for (const auto& [key, item] : value.items()) {
                Node child = toNode(item);
                // Leaving here frees the half-built dictionary together with the children already
                // attached, and the failure travels up to the root: one bad value refuses the
                // whole record.
                if (!child) return nullptr;
                // The dictionary takes over the child. With get() in place of release() the child
                // would be freed twice.
                plist_dict_set_item(dict.get(), key.c_str(), child.release());
            }
            return dict;
        }
        case core::Json::value_t::array: {
            Node array(plist_new_array());
            for (const auto& item : value) {
                Node child = toNode(item);
                if (!child) return nullptr;
                plist_array_append_item(array.get(), child.release());
            }
            return array;
        }
        case core::Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            // The C interface ends texts at the first NUL, which would cut the value short.
            if (text.find('\0') != std::string::npos) return nullptr;
            return Node(plist_new_string(text.c_str()));
        }
        case core::Json::value_t::boolean: return Node(plist_new_bool(value.get<bool>() ? 1 : 0));
        // libplist keeps integers as 64 unsigned bits and writes them back signed.
        case core::Json::value_t::number_integer: return Node(plist_new_uint(static_cast<uint64_t>(value.get<int64_t>())));
        case core::Json::value_t::number_unsigned: {
            const uint64_t number = value.get<uint64_t>();
            // 9223372036854775807 still passes. One more would fit the unsigned node, but fromNode
            // would turn it into a negative number.
            if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return nullptr;
            return Node(plist_new_uint(number));
        }
        case core::Json::value_t::number_float: return Node(plist_new_real(value.get<double>()));
        case core::Json::value_t::binary: {
            const auto& bytes = value.get_binary();
            return Node(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        default: return nullptr;  // null, discarded
    }
}

// Only borrows `node`: the items fetched from dictionaries and arrays still belong to their
// parent, so they must not be wrapped in Node.
core::Json fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            core::Json dict = core::Json::object();
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            for (;;) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iter, &rawKey, &item);
                // Owned before the end test, so the key is freed on each way out of the round. A
                // null item marks the end of the dictionary.
                CText key(rawKey);
                if (!item) break;
                dict[key ? key.get() : ""] = fromNode(item);
            }
            free(iter);
            return dict;
        }
        case PLIST_ARRAY: {
            core::Json array = core::Json::array();
            const uint32_t size = plist_array_get_size(node);
            for (uint32_t i = 0; i < size; ++i) array.push_back(fromNode(plist_array_get_item(node, i)));
            return array;
        }
        case PLIST_STRING: {
            char* raw = nullptr;
            plist_get_string_val(node, &raw);
            CText text(raw);
            return text ? std::string(text.get()) : std::string();
        }
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            return flag != 0;
        }
        case PLIST_UINT: {
            uint64_t number = 0;
            plist_get_uint_val(node, &number);
            // Undoes the cast in toNode: -42 is held as 18446744073709551574 and becomes -42 again
            // here.
            return static_cast<int64_t>(number);
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(node, &number);
            return number;
        }
        case PLIST_DATA: {
            char* raw = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &raw, &length);
            CText bytes(raw);
            const auto* begin = reinterpret_cast<const uint8_t*>(bytes.get());
            // When libplist gives no buffer the length counts as 0, so the range is empty instead
            // of running on from a null pointer.
            return core::Json::binary(std::vector<uint8_t>(begin, begin + (bytes ? length : 0)));
        }
        // Such a value becomes JSON null and the rest of the list is still read. toNode refuses
        // null, so a record read this way cannot be written back as it is.
        default: return nullptr;  // dates, keys, UIDs: not part of the app's records
    }
}

std::optional<core::Json> xmlDictionary(std::string_view bytes) {
    // The length is passed to libplist as 32 bits; a longer input would be cut short by the cast
    // below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    // libplist builds and frees nodes, and fromNode converts them, recursing once per level.
    if (!xmlNestingWithin(bytes, core::json::kMaxNesting)) return std::nullopt;
    plist_t raw = nullptr;
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    // Takes ownership before the root's type is looked at, so a list with an array or text at the
    // root is freed as well. `raw` stays null when nothing could be parsed.
    Node root(raw);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;
    return fromNode(root.get());
}

}  // namespace property_list_cpp

std::optional<std::string> PropertyList::xml(const core::Json& record) {
    using namespace property_list_cpp;
    Node root = toNode(record);
    if (!root) return std::nullopt;
    char* raw = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &raw, &length);
    CText text(raw);
    if (!text) return std::nullopt;
    return std::string(text.get(), length);
}

bool PropertyList::writeToFile(const core::Json& record, const std::filesystem::path& path) {
    const auto text = xml(record);
    // The whole text exists before the write begins, and && skips the write when there is none,
    // which is what leaves the old file untouched for a record that cannot be converted.
    return text && !AtomicFile::write(path, *text).has_value();
}

std::optional<core::Json> PropertyList::readDictionary(const std::filesystem::path& path) {
    const auto read = AtomicFile::read(path);
    if (read.status != AtomicFile::ReadResult::Status::Ok) return std::nullopt;
    return property_list_cpp::xmlDictionary(read.contents);
}

std::optional<core::Json> PropertyList::dictionaryFromData(std::string_view bytes) {
    if (!BinaryPropertyList::isBinary(bytes)) return property_list_cpp::xmlDictionary(bytes);
    auto root = BinaryPropertyList::parse(bytes);
    // A binary list may have any root, so the dictionary rule that xmlDictionary applies to XML is
    // applied here too.
    if (!root || !root->is_object()) return std::nullopt;
    return root;
}

}  // namespace vyx::store
