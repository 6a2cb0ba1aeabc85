#pragma once
// The effect scene of the older effect player (GIFTEffectView): MyScene under the names that
// player uses. Its parent hears each effect's end as playerStop, and is held weakly.
//
// Threading: main thread only.

#include <memory>

#include "gifts/effect/MyScene.h"

namespace vyx {

class GIFTScene : public MyScene {
public:
    static std::shared_ptr<GIFTScene> create(ui::Size size) { return std::make_shared<GIFTScene>(size); }
    using MyScene::MyScene;

    void showSVGAParserWithURL(const core::Json& playerDictionary) { showSVGAParserWithUrl(playerDictionary); }
    void showCPPGIFT(const core::Json& playerDictionary) { showCPPGift(playerDictionary); }
};

}  // namespace vyx
