#pragma once
// The list of a feed page reply ("list" in the reply's data) as records, at most a page of
// them: a server that sends more gets the first page's worth shown and the rest ignored,
// so one reply never makes more work than a page.
//
//   auto comments = FeedReplyList::modelsOfPage<DynamicCommentListModel>(data, 25);
//
// Threading: plain functions.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::FeedReplyList {

// One record per dictionary among the first `most` entries of `data`["list"]; none when the
// data has no list.
template <class Model>
std::vector<std::shared_ptr<Model>> modelsOfPage(const core::Json& data, std::size_t most) {
    std::vector<std::shared_ptr<Model>> models;
    const auto list = data.is_object() ? data.find("list") : data.end();
    if (list == data.end() || !list->is_array()) return models;
    const std::size_t count = std::min(most, list->size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& element = (*list)[i];
        if (element.is_object()) models.push_back(Model::modelWithDictionary(element));
    }
    return models;
}

}  // namespace vyx::FeedReplyList
