/*
 * Exercises archiving, copying, hashing and comparing on small models that between them use text,
 * integer, double, boolean, JSON, nested model and model list fields. Most tests start from
 * fullTable(), which is built the way a server reply would be, and then archive it, copy it or
 * change one field of a copy. The archive tests go through a real file in the test's home folder.
 */
#include "foundation/base/SaveData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/KeyedArchive.h"
#include "testing/TestEnvironment.h"

namespace vyx::save_data_test {

// The server key "typename" differs from the field name "name". A reply is read by the first and
// an archive by the second, so mixing up the two key sets would lose this field.
class PageEntry : public Model<PageEntry, SaveData> {
public:
    std::string name;
    std::string test;
    static PropertyMapper modelCustomPropertyMapper() { return {{"name", "typename"}}; }
    static ModelFieldList fields() { return {field("name", &PageEntry::name), field("test", &PageEntry::test)}; }
};

// Same fields as PageEntry, another class.
class OtherEntry : public Model<OtherEntry, SaveData> {
public:
    std::string name;
    std::string test;
    static ModelFieldList fields() { return {field("name", &OtherEntry::name), field("test", &OtherEntry::test)}; }
};

class PageTable : public Model<PageTable, SaveData> {
public:
    std::string title;
    int64_t version = 0;
    double ratio = 0;
    bool enabled = false;
    core::Json extra;
    std::shared_ptr<PageEntry> search;
    std::shared_ptr<PageEntry> guard;
    std::vector<std::shared_ptr<PageEntry>> history;

    static ModelFieldList fields() {
        return {field("title", &PageTable::title),     field("version", &PageTable::version),
                field("ratio", &PageTable::ratio),     field("enabled", &PageTable::enabled),
                field("extra", &PageTable::extra, JsonShape::dictionary),
                field("search", &PageTable::search),   field("guard", &PageTable::guard),
                field("history", &PageTable::history)};
    }
};

// The version is 2^53 + 1, which a double cannot hold, so a detour through floating point would
// show. "enabled" comes as the number 1 and must become true; "guard" and the second entry's
// "test" are left out and stay absent.
std::shared_ptr<PageTable> fullTable() {
    return PageTable::modelWithDictionary(core::json::parse(R"({
        "title": "网页", "version": 9007199254740993, "ratio": 0.1, "enabled": 1,
        "extra": {"a": [1, null]},
        "search": {"typename": "搜索", "test": "https://m.vyxlive.example/search"},
        "history": [{"typename": "a", "test": "1"}, {"typename": "b"}]
    })"));
}

class SaveDataTest : public testing::AppTest {
protected:
    std::filesystem::path file() const { return home() / "Documents" / "APPH5URL.data"; }
};

TEST_F(SaveDataTest, AnArchiveReadBackEqualsWhatWasArchivedWithNestedModelsAgain) {
    auto table = fullTable();
    // The renamed key has to work on the way in, or the comparison after the archive would only
    // match two empty names.
    ASSERT_EQ(table->search->name, "搜索");

    ASSERT_TRUE(store::KeyedArchive::archiveRootObject(table->encodeWithCoder(), file()));
    auto read = PageTable::initWithCoder(store::KeyedArchive::unarchiveObjectWithFile(file()).value_or(core::Json()));

    EXPECT_TRUE(read->isEqual(*table));
    EXPECT_EQ(read->hash(), table->hash());
    // Read through a double, this would come back as 9007199254740992.
    EXPECT_EQ(read->version, 9007199254740993);
    EXPECT_EQ(read->guard, nullptr);
    ASSERT_NE(read->search, nullptr);
    EXPECT_EQ(read->search->className(), "PageEntry");
    EXPECT_EQ(read->search->name, "搜索");
    ASSERT_EQ(read->history.size(), 2u);
    EXPECT_EQ(read->history[1]->name, "b");
}

TEST_F(SaveDataTest, AnUnreadableArchiveGivesAnEmptyModel) {
    writeFile(file(), "{\"format\": \"vyx-keyed-archive\", \"version\": 1, \"root\": [1, 2]}");
    // One file has a list as its root and the other does not exist. Whether a coder arrives as a
    // list or as null, it is no dictionary, so no field is filled and the model still comes back
    // non-null.
    for (const auto& coder : {store::KeyedArchive::unarchiveObjectWithFile(file()).value_or(core::Json()),
                              store::KeyedArchive::unarchiveObjectWithFile(home() / "missing").value_or(core::Json())}) {
        auto read = PageTable::initWithCoder(coder);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->isEqual(*PageTable::create()));
    }
}

TEST(SaveDataCopyTest, ACopyIsEqualAndIndependentDownToNestedModels) {
    auto table = fullTable();
    auto copy = table->copyWithZone();
    ASSERT_TRUE(copy->isEqual(*table));
    // Compares the pointers: equal contents must sit in separate objects, or the changes below
    // would reach the table too.
    EXPECT_NE(copy->search, table->search);

    copy->search->test = "changed";
    copy->history[0]->name = "changed";
    EXPECT_EQ(table->search->test, "https://m.vyxlive.example/search");
    EXPECT_EQ(table->history[0]->name, "a");
    EXPECT_FALSE(copy->isEqual(*table));
}

TEST(SaveDataEqualityTest, EveryFieldTakesPartInEqualityAndHash) {
    struct Case {
        const char* what;
        std::function<void(PageTable&)> change;
    };
    // Each entry changes one thing, some of them on purpose barely: a trailing space in the text,
    // a null inside the JSON turned into 0, and an empty nested model where there was none, which
    // must not count as the same as no model.
    const std::vector<Case> cases = {
        {"text", [](PageTable& t) { t.title = "网页 "; }},
        {"integer", [](PageTable& t) { t.version += 1; }},
        {"double", [](PageTable& t) { t.ratio = 0.2; }},
        {"boolean", [](PageTable& t) { t.enabled = false; }},
        {"JSON", [](PageTable& t) { t.extra["a"][1] = 0; }},
        {"nested model field", [](PageTable& t) { t.search->test.clear(); }},
        {"nested model gone", [](PageTable& t) { t.search = nullptr; }},
        {"nested model added", [](PageTable& t) { t.guard = PageEntry::create(); }},
        {"list element", [](PageTable& t) { t.history[1]->test = "2"; }},
        {"list length", [](PageTable& t) { t.history.pop_back(); }},
    };
    const auto original = fullTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh deep copy for each case keeps a change to a nested model out of the original and
        // so out of the next case.
        auto changed = original->copyWithZone();
        c.change(*changed);
        EXPECT_FALSE(changed->isEqual(*original));
        EXPECT_FALSE(original->isEqual(*changed));
        EXPECT_NE(changed->hash(), original->hash());
    }
}

// Both classes have the same field names and the same values here, so only the class test in
// isEqual can tell them apart.
TEST(SaveDataEqualityTest, ObjectsOfAnotherClassAreNeverEqual) {
    auto page = PageEntry::create();
    auto other = OtherEntry::create();
    page->name = other->name = "帮助";
    EXPECT_FALSE(page->isEqual(*other));
    EXPECT_TRUE(page->isEqual(*page->copyWithZone()));
}

}  // namespace vyx::save_data_test
