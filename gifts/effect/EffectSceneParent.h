#pragma once
// What an effect scene (MyScene, GIFTScene) asks of the effect player that shows it: whether
// effect music may play, and to hear that the scene's effect has ended. The scene holds its
// parent weakly.
//
// Threading: main thread only.

namespace vyx {

class EffectSceneParent {
public:
    virtual ~EffectSceneParent() = default;
    virtual bool isSwitchSoundOn() const = 0;
    // The scene's current effect has ended: played out, failed or stopped. Once per effect.
    virtual void sceneDidEndEffect() = 0;
};

}  // namespace vyx
