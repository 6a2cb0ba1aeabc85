#include "platform/ui/Animation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/SharedInstances.h"
#include "platform/ui/View.h"

namespace vyx::ui {
namespace animation_cpp {

// One ui::animate call: reports its completion once, finished or cancelled.
struct Group {
    AnimationCompletion completion;
    bool reported = false;

    struct Record {
        std::weak_ptr<Layer> layer;
        std::string keyPath;
        std::string key;
        AnimationValue from;
        std::shared_ptr<bool> counts;  // false once a later change in this group replaced it
    };
    std::vector<Record> records;

    void report(bool finished);
};

struct Context {
    double duration;
    double delay;
    AnimationOptions options;
    std::shared_ptr<Group> group;
};

std::vector<Context>& contexts() {
    static std::vector<Context> stack;
    static std::vector<Context>& enrolled = core::enrolShared(stack);
    return enrolled;
}

void Group::report(bool finished) {
    if (reported) return;
    reported = true;
    // What the completion captured goes once it has run, whoever still holds the group.
    if (auto done = std::move(completion)) done(finished);
}

std::string timingName(AnimationOptions options) {
    switch (std::uint32_t(options) & (3u << 16)) {
        case std::uint32_t(AnimationOptions::CurveEaseIn): return "easeIn";
        case std::uint32_t(AnimationOptions::CurveEaseOut): return "easeOut";
        case std::uint32_t(AnimationOptions::CurveLinear): return "linear";
        default: return "easeInEaseOut";
    }
}

// The key path itself, or the first "path-n" not taken by a running animation.
std::string freeKey(const Layer& layer, const std::string& keyPath) {
    std::string key = keyPath;
    for (int n = 2; layer.animationForKey(key); ++n) key = keyPath + "-" + std::to_string(n);
    return key;
}

}  // namespace animation_cpp

void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
             AnimationCompletion completion) {
    auto group = std::make_shared<animation_cpp::Group>();
    group->completion = std::move(completion);
    animation_cpp::contexts().push_back({duration, delay, options, group});
    if (changes) changes();
    animation_cpp::contexts().pop_back();
    // A group that repeats forever lives in its layers' records and ends with them.
    if (hasOption(options, AnimationOptions::Repeat) && !group->records.empty()) return;
    core::RunLoop::main().after(std::max(0.0, delay) + std::max(0.0, duration), [group] { group->report(true); });
}

void animate(double duration, const std::function<void()>& changes, AnimationCompletion completion) {
    animate(duration, 0, AnimationOptions::None, changes, std::move(completion));
}

void detail::noteAnimatableChange(View& view, const char* keyPath, AnimationValue from, AnimationValue to) {
    auto& stack = animation_cpp::contexts();
    if (stack.empty() || stack.back().duration <= 0) return;
    const auto& context = stack.back();
    auto& group = *context.group;
    const auto& layer = view.layer();

    auto previous = std::find_if(group.records.begin(), group.records.end(), [&](const auto& r) {
        return r.layer.lock() == layer && r.keyPath == keyPath;
    });
    if (previous != group.records.end()) {
        // A second change of the same property in one animation goes from the first value.
        from = previous->from;
        *previous->counts = false;
        layer->removeAnimation(previous->key);
        group.records.erase(previous);
    }

    auto animation = LayerAnimation::basic(keyPath, from, std::move(to), context.duration);
    animation.beginDelay = std::max(0.0, context.delay);
    animation.timingFunction = animation_cpp::timingName(context.options);
    animation.autoreverses = hasOption(context.options, AnimationOptions::Autoreverse);
    if (hasOption(context.options, AnimationOptions::Repeat)) animation.repeatCount = LayerAnimation::kRepeatForever;
    auto counts = std::make_shared<bool>(true);
    // The record holds its group: a layer that goes ends the group's animation with it.
    animation.didStop = [group = context.group, counts](bool finished) {
        if (*counts && !finished) group->report(false);
    };
    std::string key = animation_cpp::freeKey(*layer, keyPath);
    group.records.push_back({layer, keyPath, key, std::move(from), counts});
    layer->addAnimation(std::move(animation), key);
}

}  // namespace vyx::ui
