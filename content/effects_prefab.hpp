#pragma once
// The effects a level shows around play: the boost and slow-motion overlays, photographers'
// flashes along the barriers, sparks over the start gantry, and the frame-rate counter; and
// the menu's title glow, button shine and hint clips.
#include "engine/scene.hpp"

namespace qv {

struct LevelData;

void buildLevelEffects(Scene& s, const LevelData& level);

// The frame-rate counter, for any scene, its window centred on `spot` (reference pixels from
// the bottom left of a canvas that keeps the reference width): a place clear of the banners and
// of everything the scene's screens show there.
GameObject& buildFrameRateCounter(Scene& s, Vec2 spot);

// A light that sweeps across `button` every few seconds.
void addButtonShine(Scene& s, GameObject& button);
// A button whose press sweeps a light right and then back left across it.
void addHintClips(Scene& s, GameObject& button);

}  // namespace qv
