#pragma once
// The users known to be in a room, one entry per user id, highest contribution first (the
// integer value of `cost`; a text without leading digits counts as 0) and equal
// contributions in the order they came. The room screen keeps one to know who may leave,
// the top bar one for its row of avatars.
//
//   users.append(loaded);                 // the online-user load, in the server's order
//   users.join(user);                     // a "j" frame: the user takes their place
//   users.updateCost(userId, "1000");     // a "ranking" frame: the user moves up or down
//   if (users.remove(userId)) ...;        // a "deluser" frame for someone listed
//
// The loaded list keeps the server's order until the first join or contribution update
// orders it; from then on each change places one user by a binary search, so a join in a
// crowded room costs a search and a move, never a sort of the whole list.
//
// A user who joins again (every reconnect of theirs sends a new join) replaces their entry.
// At most kMaxUsers are kept: the row scrolls one 30-point avatar at a time and nobody pages
// through more. Past the bound the lowest contributor gives way (the latest of equals),
// which can be the user who has just joined; the load keeps the first kMaxUsers it lists.
// A record without a user id names nobody and is not kept.
//
// Threading: none of its own; its owner keeps it on the main thread or under a lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "liveroom/records/JoinUserModel.h"

namespace vyx {

class RoomUserList {
public:
    static constexpr std::size_t kMaxUsers = 1000;

    // In row order.
    const JoinUserModel::List& users() const { return users_; }
    JoinUserModel::List::const_iterator begin() const { return users_.begin(); }
    JoinUserModel::List::const_iterator end() const { return users_.end(); }
    std::size_t size() const { return users_.size(); }
    bool empty() const { return users_.empty(); }
    bool contains(const std::string& userId) const { return ids_.count(userId) != 0; }

    // The loaded users, after those already listed: in the given order while the list is
    // still in the server's order, else each in its place. A user already listed takes the
    // new record in place.
    void append(const JoinUserModel::List& users);
    void join(const std::shared_ptr<JoinUserModel>& user);
    // The user's record takes the contribution and moves past the users it now passes,
    // staying behind those with the same; it is ordered either way.
    void updateCost(const std::string& userId, const std::string& cost);
    // False when nobody of that id is listed.
    bool remove(const std::string& userId);
    void clear();
    // From the server's order to contribution order; once, then a no-op.
    void sortByContribution();

private:
    std::size_t indexOf(const std::string& userId) const;
    // Where a contribution goes: before or after the entries with the same one.
    std::size_t placeFor(int64_t cost, bool afterEquals) const;
    void insertAt(std::size_t index, std::shared_ptr<JoinUserModel> user, int64_t cost);
    void eraseAt(std::size_t index);

    JoinUserModel::List users_;
    std::vector<int64_t> costs_;  // users_[i]'s contribution as it was placed
    std::unordered_set<std::string> ids_;
    bool ordered_ = false;
};

}  // namespace vyx
