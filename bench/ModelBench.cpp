// Cost of turning a list reply into models: the home screen's anchor list, one page of 26
// anchors, as the server sends it (numbers and text mixed, a nested badge, a tag list).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "foundation/helpers/SafeAccess.h"
#include "platform/core/Json.h"

namespace vyx::bench::model_bench_cpp {

// The nested object of each anchor, under "guizhu". Mapping a page therefore builds a second model
// per row besides the anchor itself.
class BadgeModel : public Model<BadgeModel> {
public:
    std::string ids, name, thumb;
    static ModelFieldList fields() {
        return {field("ids", &BadgeModel::ids), field("name", &BadgeModel::name), field("thumb", &BadgeModel::thumb)};
    }
};

// Several members differ in type from what the reply carries: "usernumber", "level" and "distance"
// go out as numbers but are strings here, while "online" and "islive" go out as text but are an
// integer and a bool. That mismatch is part of the work measured, so keep it when editing either
// side.
class AnchorModel : public Model<AnchorModel> {
public:
    std::string ids, uid, nickname, avatar, thumb, title, city, usernumber, level, sex, pull, distance;
    int64_t online = 0;
    int64_t type = 0;
    bool islive = false;
    // Kept as raw JSON rather than a typed vector; its entry in fields() asks for the list shape.
    core::Json tags;
    std::shared_ptr<BadgeModel> guizhu;

    // Ties each JSON key to the member it belongs to. A key added to the reply below without an
    // entry here adds parsing work but has no member of its own.
    static ModelFieldList fields() {
        return {field("ids", &AnchorModel::ids),         field("uid", &AnchorModel::uid),
                field("nickname", &AnchorModel::nickname), field("avatar", &AnchorModel::avatar),
                field("thumb", &AnchorModel::thumb),     field("title", &AnchorModel::title),
                field("city", &AnchorModel::city),       field("usernumber", &AnchorModel::usernumber),
                field("level", &AnchorModel::level),     field("sex", &AnchorModel::sex),
                field("pull", &AnchorModel::pull),       field("distance", &AnchorModel::distance),
                field("online", &AnchorModel::online),   field("type", &AnchorModel::type),
                field("islive", &AnchorModel::islive),   field("tags", &AnchorModel::tags, JsonShape::list),
                field("guizhu", &AnchorModel::guizhu)};
    }
};

// Builds the same text on every call, since each value depends only on the row index. Row 7, for
// example, has uid "20007", level 7, sex "1", distance 10.5, online "700", type 1 and badge id 2.
std::string anchorListReply() {
    core::Json list = core::Json::array();
    for (int i = 0; i < AnchorModel::pageSize(); ++i) {
        // The last key, "unused", has no entry in the model's fields and holds null, so each row
        // also carries something the model doesn't declare.
        list.push_back({{"id", 10000 + i},
                        {"uid", std::to_string(20000 + i)},
                        {"nickname", "主播" + std::to_string(i)},
                        {"avatar", "https://img.vyxlive.example/avatar/" + std::to_string(i) + ".jpg"},
                        {"thumb", "https://img.vyxlive.example/thumb/" + std::to_string(i) + ".jpg"},
                        {"title", "今晚八点不见不散"},
                        {"city", "杭州"},
                        {"usernumber", 880000 + i},
                        {"level", i % 30},
                        {"sex", i % 2 ? "1" : "2"},
                        {"pull", "rtmp://pull.vyxlive.example/live/" + std::to_string(i)},
                        {"distance", 1.5 * i},
                        {"online", std::to_string(100 * i)},
                        {"type", i % 3},
                        {"islive", "1"},
                        {"tags", {"颜值", "唱歌"}},
                        {"guizhu", {{"id", i % 5}, {"name", "公爵"}, {"thumb", "guizhu_3.png"}}},
                        {"unused", nullptr}});
    }
    // The rows sit two levels down, under "data" and then "list", which is the path both
    // benchmarks walk.
    return core::json::dump({{"code", 200}, {"msg", ""}, {"data", {{"list", list}}}});
}

// Parsing happens once, before the loop, so the time covers only the two lookups, the mapping and
// the release of the models at the end of each pass.
void MapAnchorListReply(benchmark::State& state) {
    const core::Json reply = core::json::parse(anchorListReply());
    for (auto _ : state) {
        auto anchors = AnchorModel::modelArrayWithDictArray(
            SafeAccess::objectForKey(SafeAccess::objectForKey(reply, "data"), "list"));
        // Without this the compiler could treat the models as unused and drop work that should be
        // timed.
        benchmark::DoNotOptimize(anchors.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * AnchorModel::pageSize());
}
BENCHMARK(MapAnchorListReply);

// Parses inside the loop, so the gap between this time and the one above is roughly the cost of
// parsing.
void ParseAndMapAnchorListReply(benchmark::State& state) {
    const std::string text = anchorListReply();
    for (auto _ : state) {
        const core::Json reply = core::json::parse(text);
        auto anchors = AnchorModel::modelArrayWithDictArray(
            SafeAccess::objectForKey(SafeAccess::objectForKey(reply, "data"), "list"));
        benchmark::DoNotOptimize(anchors.data());
    }
    // Reported in bytes because parsing works through the text, whereas the mapping benchmark
    // counts anchors.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseAndMapAnchorListReply);

}  // namespace vyx::bench::model_bench_cpp
