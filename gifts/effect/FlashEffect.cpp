#include "gifts/effect/FlashEffect.h"

#include "platform/core/Text.h"

namespace vyx::FlashEffect {

std::shared_ptr<FlashViewNew> start(ui::View& host, const core::Json& playerDictionary, unsigned loops) {
    const auto size = [&](const char* key) {
        return core::text::floatValue(core::text::textFromJson(playerDictionary.value(key, core::Json())));
    };
    auto flash = FlashViewNew::initWithFlashName(playerDictionary.value("prefix", ""),
                                                 std::filesystem::path(playerDictionary.value("img", "")));
    if (!flash) return nullptr;
    const auto names = flash->animNames();
    if (names.empty()) return nullptr;
    flash->setFrame(host.bounds());
    flash->setScaleMode(0, {size("size_x"), size("size_y")});
    host.addSubview(flash);
    flash->play(names.front(), loops);
    if (!flash->isPlaying()) {
        flash->removeFromSuperview();
        return nullptr;
    }
    return flash;
}

}  // namespace vyx::FlashEffect
