#pragma once
// The sound every scene shares: the click of each button press (muted with the sound setting),
// an ear for the scenes that have no camera listening, and the menus' music.
#include "engine/scene.hpp"

namespace qv {

inline constexpr const char* kClickSoundObject = "UIClickSound";

// The same scenes, each finished by wireButtonSounds once everything else is built.
SceneCatalogue withSceneSound(const SceneCatalogue& scenes);

// Every button of the scene, the ones inside hidden panels and templates included, clicks
// through one ButtonSoundManager before it does anything else.
void wireButtonSounds(Scene& s);

// The menus' looping music: started as the scene starts, silent while "SOUND" is off.
GameObject& buildMenuMusic(Scene& s);

}  // namespace qv
