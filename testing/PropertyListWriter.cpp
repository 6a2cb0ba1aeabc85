#include "testing/PropertyListWriter.h"

#include <plist/plist.h>
#include <stdlib.h>

#include "platform/store/PropertyList.h"

namespace vyx::testing {

std::string binaryPropertyList(const core::Json& record) {
    // libplist's own XML reader turns our XML writer's output into its nodes.
    const auto xml = store::PropertyList::xml(record);
    if (!xml) return {};
    plist_t root = nullptr;
    plist_from_xml(xml->data(), static_cast<uint32_t>(xml->size()), &root);
    if (!root) return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    std::string binary(bytes ? bytes : "", bytes ? length : 0);
    free(bytes);
    return binary;
}

}  // namespace vyx::testing
