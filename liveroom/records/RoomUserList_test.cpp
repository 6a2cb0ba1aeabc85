/*
 * Tests RoomUserList through its public calls, mostly by comparing the ids in row order with an
 * expected list. The helpers make records with just a user id and a cost, the two fields the list
 * reads. The tests cover moves after a contribution update, replacement of repeated users, the
 * change from loaded order to contribution order, and the bound of 1000 entries.
 */
#include "liveroom/records/RoomUserList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::room_user_list_test_cpp {

std::shared_ptr<JoinUserModel> user(const std::string& userId, const std::string& cost) {
    return JoinUserModel::modelWithDictionary({{"userid", userId}, {"cost", cost}});
}

std::vector<std::string> idsOf(const RoomUserList& users) {
    std::vector<std::string> ids;
    for (const auto& entry : users) ids.push_back(entry->userid);
    return ids;
}

// A full list of users "0" .. "999", every one with a contribution of 10.
RoomUserList fullList() {
    RoomUserList users;
    // Each equal figure lands behind the earlier ones, so "999" ends up last and is the first to
    // give way.
    for (std::size_t n = 0; n < RoomUserList::kMaxUsers; ++n) users.join(user(std::to_string(n), "10"));
    return users;
}

TEST(RoomUserListTest, AContributionUpdateMovesTheUserPastThoseItNowPassesOnly) {
    struct Case {
        const char* what;
        std::string userId;
        std::string cost;
        std::vector<std::string> order;
    };
    // Starting from a 300, b 20, c 20, d 5.
    const std::vector<Case> cases = {
        {"risen to an equal figure: behind those already there", "d", "20", {"a", "b", "c", "d"}},
        {"fallen to an equal figure: ahead of those it now equals", "a", "20", {"a", "b", "c", "d"}},
        {"risen past everyone", "c", "1000", {"c", "a", "b", "d"}},
        {"fallen below everyone", "a", "1", {"b", "c", "d", "a"}},
        {"unchanged", "b", "20", {"a", "b", "c", "d"}},
        {"nobody of that id", "x", "9000", {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomUserList users;
        // b joins before c, so their equal 20s also show whether arrival order is kept.
        for (const auto& [id, cost] : std::vector<std::pair<std::string, std::string>>{
                 {"a", "300"}, {"b", "20"}, {"c", "20"}, {"d", "5"}}) {
            users.join(user(id, cost));
        }
        users.updateCost(c.userId, c.cost);
        EXPECT_EQ(idsOf(users), c.order);
        for (const auto& entry : users) {
            // The record takes the new text even when its user stays in place; the unlisted "x"
            // matches no entry here.
            if (entry->userid == c.userId) EXPECT_EQ(entry->cost, c.cost);
        }
    }
}

TEST(RoomUserListTest, OneEntryPerUserAndARecordWithoutAnIdIsNotKept) {
    RoomUserList users;
    // The second "1" replaces the record at index 0; the empty id and the null pointer are
    // skipped.
    users.append({user("1", "5"), user("2", "9"), user("1", "7"), user("", "100"), nullptr});
    EXPECT_EQ(idsOf(users), (std::vector<std::string>{"1", "2"})) << "the load's own order, the later record in place";
    EXPECT_EQ(users.users()[0]->cost, "7");
    // The first join sorts the list, so the 9 moves ahead of the 7.
    users.join(user("2", "9"));
    users.join(user("", "100"));
    EXPECT_EQ(idsOf(users), (std::vector<std::string>{"2", "1"}));
    // A load after the first join places each of its users.
    users.append({user("3", "8"), user("1", "1")});
    // The 8 first lands between 9 and 7; then "1" falls from 7 to 1 and stays last.
    EXPECT_EQ(idsOf(users), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_TRUE(users.remove("3"));
    EXPECT_FALSE(users.remove("3"));
    EXPECT_EQ(idsOf(users), (std::vector<std::string>{"2", "1"}));
}

// Forty entries, because an unstable sort can happen to keep equal ones in order on a short list.
TEST(RoomUserListTest, TheLoadedOrderGivesWayToContributionsKeepingFortyEqualOnesInOrder) {
    RoomUserList users;
    JoinUserModel::List loaded;
    std::vector<std::string> expected;
    for (int n = 0; n < 40; ++n) {
        loaded.push_back(user(std::to_string(100 + n), n % 2 ? "50" : "1"));
        if (n % 2) expected.push_back(loaded.back()->userid);
    }
    for (int n = 0; n < 40; n += 2) expected.push_back(std::to_string(100 + n));
    users.append(loaded);
    EXPECT_EQ(idsOf(users).front(), "100") << "the server's order until the first join";
    users.join(user("7", "50"));
    // Index 20 is behind the twenty loaded users with 50 and ahead of the first with 1.
    expected.insert(expected.begin() + 20, "7");
    EXPECT_EQ(idsOf(users), expected);
}

TEST(RoomUserListTest, PastItsBoundTheLowestContributorGivesWay) {
    struct Case {
        const char* what;
        std::string cost;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"below everyone", "5", false},
        {"equal to the last: the latest of equals", "10", false},
        {"above the last", "20", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto users = fullList();
        // Figures 5 and 10 both find place 1000 and are turned away; 20 finds place 0 and pushes
        // out "999".
        users.join(user("new", c.cost));
        EXPECT_EQ(users.size(), RoomUserList::kMaxUsers);
        EXPECT_EQ(users.contains("new"), c.kept);
        EXPECT_EQ(users.contains(std::to_string(RoomUserList::kMaxUsers - 1)), !c.kept);
        if (c.kept) EXPECT_EQ(users.users().front()->userid, "new");
    }

    // A load past the bound keeps those listed first, even among equals: "1000" to "1009" are
    // passed over.
    RoomUserList loaded;
    JoinUserModel::List crowd;
    for (std::size_t n = 0; n < RoomUserList::kMaxUsers + 10; ++n) crowd.push_back(user(std::to_string(n), "1"));
    loaded.append(crowd);
    EXPECT_EQ(loaded.size(), RoomUserList::kMaxUsers);
    EXPECT_EQ(loaded.users().back()->userid, std::to_string(RoomUserList::kMaxUsers - 1));
}

}  // namespace vyx::room_user_list_test_cpp
