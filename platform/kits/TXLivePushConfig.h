#pragma once
// Stands in for the live-streaming SDK's pusher settings: a plain value the pusher copies
// when it is made or given one (TXLivePush::setConfig), and hands out as a copy
// (TXLivePush::config), so changing a copy changes nothing until it is given back.
//
//   auto config = pusher->config();
//   config.videoBitratePIN = 800;
//   pusher->setConfig(config);
//
// Threading: a plain value.

#include <string>

namespace vyx::kits {

struct TXLivePushConfig {
    int homeOrientation = 1;        // the home button's side: 1 below the picture
    int videoFPS = 15;
    bool frontCamera = true;
    int videoResolution = 0;        // the SDK's resolution preset
    bool enableAutoBitrate = false;
    int videoEncodeGop = 3;         // seconds between key frames
    int videoBitratePIN = 700;      // kbps while the bit rate is fixed
    std::string pauseImg;           // the app image published while paused
    int pauseFps = 5;
    int pauseTime = 300;            // seconds the pause picture may run

    bool operator==(const TXLivePushConfig&) const = default;
};

}  // namespace vyx::kits
