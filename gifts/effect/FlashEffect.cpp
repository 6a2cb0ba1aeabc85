/*
 * Carries a player dictionary to a running animation in three hops: sizes and names are copied out
 * on the caller's thread, the content is loaded on the global queue, and the view is built, added
 * and started on the main queue. The host travels as a weak pointer, so if it is gone by the last
 * hop, no answer is given.
 */
#include "gifts/effect/FlashEffect.h"

#include "platform/core/Queues.h"
#include "platform/core/Text.h"

namespace vyx::FlashEffect {
namespace flash_effect_cpp {

std::shared_ptr<FlashViewNew> play(ui::View& host, std::optional<FlashViewContent> content, ui::Size design,
                                   unsigned loops) {
    if (!content) return nullptr;
    auto flash = FlashViewNew::initWithContent(std::move(*content));
    const auto names = flash->animNames();
    if (names.empty()) return nullptr;
    flash->setFrame(host.bounds());
    flash->setScaleMode(0, design);
    host.addSubview(flash);
    flash->play(names.front(), loops);
    // Only playing shows whether the animation has frames, so the view is added first and taken
    // off again when it did not start.
    if (!flash->isPlaying()) {
        flash->removeFromSuperview();
        return nullptr;
    }
    return flash;
}

}  // namespace flash_effect_cpp

void start(const std::shared_ptr<ui::View>& host, const core::Json& playerDictionary, unsigned loops, Started started) {
    // Going through text lets 720 and "720" give the same size.
    const auto size = [&](const char* key) {
        return core::text::floatValue(core::text::textFromJson(playerDictionary.value(key, core::Json())));
    };
    const ui::Size design{size("size_x"), size("size_y")};
    core::globalQueue().async([weak = std::weak_ptr<ui::View>(host), name = playerDictionary.value("prefix", ""),
                               folder = std::filesystem::path(playerDictionary.value("img", "")), design, loops,
                               started = std::move(started)]() mutable {
        auto content = FlashViewContent::load(name, folder);
        core::mainQueue().async(
            [weak, content = std::move(content), design, loops, started = std::move(started)]() mutable {
                if (auto host = weak.lock()) started(flash_effect_cpp::play(*host, std::move(content), design, loops));
            });
    });
}

}  // namespace vyx::FlashEffect
