/*
 * Keeps three containers in step: the records, their contributions at matching indexes, and a set
 * of ids that answers membership without a scan. A load is stored in its given order until join or
 * updateCost first sorts the list; after that, append hands its records to join. Single entries
 * come and go through insertAt and eraseAt, which touch all three containers. placeFor searches by
 * halves, so it is valid only once the list is sorted.
 */
#include "liveroom/records/RoomUserList.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/core/Text.h"

namespace vyx {

void RoomUserList::append(const JoinUserModel::List& users) {
    for (const auto& user : users) {
        if (!user || user->userid.empty()) continue;
        if (ordered_) {
            join(user);
            continue;
        }
        if (contains(user->userid)) {
            const std::size_t index = indexOf(user->userid);
            users_[index] = user;
            // The stored figure must follow the new record, or a later sort would place the user
            // by the old one.
            costs_[index] = core::text::integerValue(user->cost);
        } else if (users_.size() < kMaxUsers) {
            insertAt(users_.size(), user, core::text::integerValue(user->cost));
        }
    }
}

void RoomUserList::join(const std::shared_ptr<JoinUserModel>& user) {
    if (!user || user->userid.empty()) return;
    sortByContribution();
    // The old entry goes before the search, so it cannot affect the new place, and a full list has
    // room for the user's new record.
    if (contains(user->userid)) eraseAt(indexOf(user->userid));
    const int64_t cost = core::text::integerValue(user->cost);
    const std::size_t place = placeFor(cost, true);
    // A place of 1000 means a full list in which nobody has a lower figure.
    if (place >= kMaxUsers) return;
    insertAt(place, user, cost);
    if (users_.size() > kMaxUsers) eraseAt(users_.size() - 1);
}

void RoomUserList::updateCost(const std::string& userId, const std::string& cost) {
    sortByContribution();
    if (!contains(userId)) return;
    const std::size_t index = indexOf(userId);
    auto user = users_[index];
    user->cost = cost;
    const int64_t before = costs_[index];
    const int64_t after = core::text::integerValue(cost);
    // The record already has the new text; an equal figure leaves the user's place among equals
    // alone.
    if (after == before) return;
    eraseAt(index);
    // Risen, it passes the users below its new figure but not those already there; fallen,
    // it stays ahead of those it now equals.
    insertAt(placeFor(after, after > before), std::move(user), after);
}

bool RoomUserList::remove(const std::string& userId) {
    if (!contains(userId)) return false;
    eraseAt(indexOf(userId));
    return true;
}

void RoomUserList::clear() {
    users_.clear();
    costs_.clear();
    ids_.clear();
    ordered_ = false;
}

void RoomUserList::sortByContribution() {
    if (ordered_) return;
    ordered_ = true;
    std::vector<std::size_t> order(users_.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes lets one stable order serve both vectors: figures 1, 50, 1, 50 give the
    // order 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return costs_[a] > costs_[b]; });
    JoinUserModel::List users;
    std::vector<int64_t> costs;
    users.reserve(order.size());
    costs.reserve(order.size());
    for (const std::size_t i : order) {
        users.push_back(std::move(users_[i]));
        costs.push_back(costs_[i]);
    }
    users_ = std::move(users);
    costs_ = std::move(costs);
}

// Scans from the front and gives users_.size() for an unlisted id, so callers ask contains first.
std::size_t RoomUserList::indexOf(const std::string& userId) const {
    const auto found = std::find_if(users_.begin(), users_.end(), [&](const auto& user) { return user->userid == userId; });
    return static_cast<std::size_t>(found - users_.begin());
}

// With figures 300, 20, 20, 5, a 20 goes to index 3 after its equals, or to 1 before them.
std::size_t RoomUserList::placeFor(int64_t cost, bool afterEquals) const {
    const auto place = afterEquals
                           ? std::upper_bound(costs_.begin(), costs_.end(), cost, std::greater<>())
                           : std::lower_bound(costs_.begin(), costs_.end(), cost, std::greater<>());
    return static_cast<std::size_t>(place - costs_.begin());
}

void RoomUserList::insertAt(std::size_t index, std::shared_ptr<JoinUserModel> user, int64_t cost) {
    ids_.insert(user->userid);
    users_.insert(users_.begin() + static_cast<std::ptrdiff_t>(index), std::move(user));
    costs_.insert(costs_.begin() + static_cast<std::ptrdiff_t>(index), cost);
}

void RoomUserList::eraseAt(std::size_t index) {
    // The id is read from the record, so this must come before the record is erased.
    ids_.erase(users_[index]->userid);
    users_.erase(users_.begin() + static_cast<std::ptrdiff_t>(index));
    costs_.erase(costs_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace vyx
