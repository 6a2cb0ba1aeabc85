/*
 * Checks how server JSON becomes a model and how the model is written back. Small model classes
 * are filled from awkward replies by `modelWithDictionary` or `modelArrayWithDictArray`, and the
 * result is compared field by field or through `modelToJSONObject`. The written form uses field
 * names rather than JSON keys, so a reply's "id" is expected back as "ids". One class replaces the
 * key mapping and another extends a concrete parent, to show what each keeps.
 */
#include "foundation/base/BasisModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vyx::basis_model_test {

class GuestModel : public Model<GuestModel> {
public:
    std::string ids;
    std::string nickname;
    static ModelFieldList fields() {
        return {field("ids", &GuestModel::ids), field("nickname", &GuestModel::nickname)};
    }
};

// Holds text, integers of two widths, a double, a boolean, raw JSON of both shapes, a nested model
// and a list of models, so one class can exercise many conversion rules. The numbers start at
// zero, and a reply with nothing usable for them is expected to leave them there.
class RoomModel : public Model<RoomModel> {
public:
    std::string ids;
    std::string title;
    int64_t online = 0;
    int level = 0;
    double ratio = 0;
    bool islive = false;
    core::Json tags;
    core::Json car;
    std::shared_ptr<GuestModel> anchor;
    std::vector<std::shared_ptr<GuestModel>> guests;

    // Hides the base's static function. It is not virtual, so the class named in the call decides
    // which size is used.
    static int pageSize() { return 10; }
    static ModelFieldList fields() {
        return {field("ids", &RoomModel::ids),
                field("title", &RoomModel::title),
                field("online", &RoomModel::online),
                field("level", &RoomModel::level),
                field("ratio", &RoomModel::ratio),
                field("islive", &RoomModel::islive),
                field("tags", &RoomModel::tags, JsonShape::list),
                field("car", &RoomModel::car, JsonShape::dictionary),
                field("anchor", &RoomModel::anchor),
                field("guests", &RoomModel::guests)};
    }
};

// Its own mapping replaces the base one, so "id" is not renamed.
class PageModel : public Model<PageModel> {
public:
    // Filled from the key "ids" itself, because the mapper below has no entry for it.
    std::string ids;
    std::string name;
    static PropertyMapper modelCustomPropertyMapper() { return {{"name", "typename"}}; }
    static ModelFieldList fields() { return {field("ids", &PageModel::ids), field("name", &PageModel::name)}; }
};

// A model below another concrete model keeps the parent's fields and mapping.
class LiveRoomModel : public Model<LiveRoomModel, RoomModel> {
public:
    std::string pull;
    static ModelFieldList fields() {
        // The field table is built from this class's `fields()` alone, and this function hides the
        // parent's. Without starting from the parent's list, `ids`, `online` and the rest would
        // never be filled or written.
        auto all = RoomModel::fields();
        all.push_back(field("pull", &LiveRoomModel::pull));
        return all;
    }
};

core::Json json(const char* text) { return core::json::parse(text); }

// The dictionary form of a model with nothing in it: numbers and booleans are always written.
core::Json emptyRoom() { return {{"online", 0}, {"level", 0}, {"ratio", 0.0}, {"islive", false}}; }

// Builds an expected form by laying `overrides` over the four values that are always written. With
// {"online", 42} the 0 is replaced while level, ratio and islive keep their defaults, so a case
// lists only what differs.
core::Json room(core::Json overrides) {
    core::Json form = emptyRoom();
    form.update(overrides);
    return form;
}

// Comparing the whole written form, not just the fields a reply mentions, also catches a field
// that was filled when it should have stayed absent.
TEST(BasisModelTest, TrickyRepliesMapByTheSameRules) {
    struct Case {
        const char* what;
        core::Json reply;
        core::Json form;  // modelToJSONObject of the mapped model
    };
    // Numbers are read from the front of a text, so " -3x" gives -3, while "many" leaves 0. Values
    // out of range stop at the limit: 1e30 becomes INT64_MAX and 99999999999 becomes INT32_MAX.
    // The case "a text" is a JSON string that merely looks like a dictionary; it is not parsed
    // again. An empty `anchor` dictionary still makes a model, written as {}, whereas an empty
    // `guests` list is left out.
    const std::vector<Case> cases = {
        {"null", nullptr, emptyRoom()},
        {"a list where a dictionary is expected", json(R"([{"id": 1}])"), emptyRoom()},
        {"a text", "{\"id\": 1}", emptyRoom()},
        {"an empty dictionary", core::Json::object(), emptyRoom()},
        {"the id rename, numbers into text",
         json(R"({"id": 7, "title": 12.5, "ids": "ignored", "unknown": 1})"),
         room({{"ids", "7"}, {"title", "12.5"}})},
        {"text where numbers are expected",
         json(R"({"online": "42", "level": " -3x", "ratio": "0.5", "islive": "yes"})"),
         room({{"online", 42}, {"level", -3}, {"ratio", 0.5}, {"islive", true}})},
        {"text that holds no number", json(R"({"online": "many", "ratio": "abc", "islive": "no"})"), emptyRoom()},
        {"booleans as text and numbers", json(R"({"islive": "true", "online": true})"),
         room({{"islive", true}, {"online", 1}})},
        {"nulls everywhere",
         json(R"({"id": null, "title": null, "online": null, "islive": null, "tags": null, "car": null,
                  "anchor": null, "guests": null})"),
         emptyRoom()},
        {"values of the wrong kind",
         json(R"({"id": [1], "title": {"a": 1}, "online": [3], "islive": {}, "tags": {"a": 1}, "car": [1],
                  "anchor": [{"id": 1}], "guests": {"id": 1}})"),
         emptyRoom()},
        {"numbers beyond the field's range",
         json(R"({"id": 18446744073709551615, "online": 1e30, "level": 99999999999})"),
         room({{"ids", "18446744073709551615"}, {"online", INT64_MAX}, {"level", INT32_MAX}})},
        {"an empty text is absent", json(R"({"title": ""})"), emptyRoom()},
        {"lists and dictionaries kept as JSON", json(R"({"tags": [1, "a", null], "car": {"swf": "car.svga"}})"),
         room(json(R"({"tags": [1, "a", null], "car": {"swf": "car.svga"}})"))},
        {"nested models with the id rename",
         json(R"({"anchor": {"id": 3, "nickname": "主播"}, "guests": [{"id": 1}, "x", null, [], {"id": "2"}]})"),
         room(json(R"({"anchor": {"ids": "3", "nickname": "主播"}, "guests": [{"ids": "1"}, {"ids": "2"}]})"))},
        {"a nested empty dictionary is an empty model", json(R"({"anchor": {}, "guests": []})"),
         room({{"anchor", core::Json::object()}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = RoomModel::modelWithDictionary(c.reply);
        // Even a null reply must give an object; the assertion stops the test before the next line
        // dereferences it.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->modelToJSONObject(), c.form);
    }
}

TEST(BasisModelTest, ListsKeepOnlyTheirDictionaries) {
    struct Case {
        const char* what;
        core::Json reply;
        std::vector<std::string> ids;
    };
    // In the last case the inner list [{}] is an element of the wrong kind. It is skipped whole,
    // and the dictionary inside it is not picked up.
    const std::vector<Case> cases = {
        {"a list with a stray text", json(R"([{"id": 7}, "x", {"id": 8}])"), {"7", "8"}},
        {"a dictionary", json(R"({"id": 7})"), {}},
        {"null", nullptr, {}},
        {"an empty list", core::Json::array(), {}},
        {"a list of nulls and numbers", json("[null, 1, [{}]]"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ids;
        for (const auto& model : GuestModel::modelArrayWithDictArray(c.reply)) ids.push_back(model->ids);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(BasisModelTest, AListIsReadOnlyAsFarAsAPage) {
    // The page is counted in elements, not models: a stray text inside it still uses a place.
    const auto reply = json(R"([{"id": 1}, "x", {"id": 3}, {"id": 4}])");
    // With a limit of 3 the elements looked at are 1, "x" and 3. The text yields no model, and 4
    // is not fetched to make up for it.
    std::vector<std::string> ids;
    for (const auto& model : GuestModel::modelArrayWithDictArray(reply, 3)) ids.push_back(model->ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "3"}));
    // A limit of zero is a real limit, not a request for everything: the smaller of 0 and 4
    // elements is none.
    EXPECT_TRUE(GuestModel::modelArrayWithDictArray(reply, 0).empty());
}

class AlbumModel : public Model<AlbumModel> {
public:
    std::vector<std::string> imgs;
    static ModelFieldList fields() { return {field("imgs", &AlbumModel::imgs)}; }
};

// An empty text inside a list is kept, unlike an empty text field, which counts as absent.
// Dropping it would shift the later entries.
TEST(BasisModelTest, TextListsTakeTextsAndNumbersAndSkipTheRest) {
    struct Case {
        const char* what;
        core::Json reply;
        std::vector<std::string> imgs;
    };
    // Numbers become text, 12 as "12" and 2.5 as "2.5", but true and null are skipped rather than
    // converted. A lone text is not wrapped into a list of one.
    const std::vector<Case> cases = {
        {"a list of texts", json(R"({"imgs": ["a.jpg", "", "b.jpg"]})"), {"a.jpg", "", "b.jpg"}},
        {"a number and an object among them", json(R"({"imgs": ["a.jpg", 12, {"u": "x"}, 2.5, true, null]})"),
         {"a.jpg", "12", "2.5"}},
        {"null", json(R"({"imgs": null})"), {}},
        {"a text", json(R"({"imgs": "a.jpg"})"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto album = AlbumModel::modelWithDictionary(c.reply);
        EXPECT_EQ(album->imgs, c.imgs);
        // Reading the written form back works here because "imgs" is both the field name and the
        // JSON key. A renamed field would not survive this: `ids` is written as "ids" but read
        // from "id".
        auto again = AlbumModel::modelWithDictionary(album->modelToJSONObject());
        EXPECT_EQ(again->imgs, c.imgs);
    }
}

TEST(BasisModelTest, AClassWithItsOwnMappingDoesNotRenameId) {
    // Both keys of each pair are present, so the result shows which one was read: "ids" wins over
    // "id", and "typename" over "name".
    auto page = PageModel::modelWithDictionary(json(R"({"id": 5, "ids": "own", "typename": "帮助", "name": "x"})"));
    EXPECT_EQ(page->ids, "own");
    EXPECT_EQ(page->name, "帮助");
    // The mapping applies to reading only. The value that came from "typename" is written under
    // the field's own name.
    EXPECT_EQ(page->modelToJSONObject(), json(R"({"ids": "own", "name": "帮助"})"));
}

TEST(BasisModelTest, ADerivedModelMapsItsParentsFieldsToo) {
    // The "id" rename comes from the base mapper, which is found through the parent because
    // neither class declares its own.
    auto live = LiveRoomModel::modelWithDictionary(json(R"({"id": 9, "online": "5", "pull": "rtmp://x/y"})"));
    EXPECT_EQ(live->ids, "9");
    EXPECT_EQ(live->online, 5);
    EXPECT_EQ(live->pull, "rtmp://x/y");
    // `LiveRoomModel` gets its own typed `create()`, which hides the one from `RoomModel`, so the
    // object made is the derived class and not a plain room.
    EXPECT_EQ(live->className(), "LiveRoomModel");
}

TEST(BasisModelTest, ListRequestsUseTwentySixUnlessTheClassSaysOtherwise) {
    EXPECT_EQ(BasisModel::pageSize(), 26);
    EXPECT_EQ(GuestModel::pageSize(), 26);
    EXPECT_EQ(RoomModel::pageSize(), 10);
}

}  // namespace vyx::basis_model_test
