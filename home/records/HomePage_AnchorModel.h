#pragma once
// What the hot, latest and lobby lists of the home screen share: one anchor as the list
// services describe it, and the one service ("App.Live.Index") that pages all three lists,
// told apart by "type", "show" and the page size. Each list's own record derives from it
// and adds the few fields only it has.
//
//   AnchorPageQuery::query<HomePage_LobbyModel>("anchor-tag", "show", 2, complete);
//
// Threading: records are values of the main thread; queries start there and complete on
// the main queue.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "foundation/network/ServiceQuery.h"

namespace vyx {

// Not a record of its own: the fields every anchor list record has.
class HomePage_AnchorModel : public BasisModel {
public:
    std::string ids, userid, nickname, showcover, upload_cover, viewernum, gender, age, birthday, place, province,
        city, roomnumber, usernumber, gxqm, pwd;
    bool islove = false;
    bool is_start = false;

    static ModelFieldList anchorFields();
};

namespace AnchorPageQuery {

// A page, or nothing when the server refused it (its message has shown as a tip).
template <class Record>
using PageComplete = std::function<void(std::optional<std::vector<std::shared_ptr<Record>>> page)>;

// The request of one list page: the record's page size goes as "pagesize", and both numbers
// go as numbers.
core::Json parameters(const std::string& type, const std::string& show, int page, int pageSize);

// Sends a list request with the loading indicator; a 200 reply gives the records of the
// first `pageSize` entries of its data's "list" (none there: an empty page), however many
// the server sent.
template <class Record>
void send(const core::Json& parameters, int pageSize, PageComplete<Record> complete) {
    ServiceQuery::formPost(parameters, true,
                           [pageSize, complete = std::move(complete)](const core::Json* data, const std::string&) {
                               if (!complete) return;
                               if (!data) return complete(std::nullopt);
                               complete(Record::modelArrayWithDictArray(
                                   data->is_object() ? data->value("list", core::Json()) : core::Json(),
                                   static_cast<std::size_t>(pageSize)));
                           });
}

template <class Record>
void query(const std::string& type, const std::string& show, int page, PageComplete<Record> complete) {
    send<Record>(parameters(type, show, page, Record::pageSize()), Record::pageSize(), std::move(complete));
}

}  // namespace AnchorPageQuery

}  // namespace vyx
