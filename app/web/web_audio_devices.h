#pragma once

#include "platform/sdl/sdl_audio_devices.h"

// SDL's playback devices in a web page, each started only once the page's
// AudioContext runs. A browser may create the context suspended and start it
// when its sound device is up (Firefox does, and its first sound of a visit
// takes up to a second or more); SDL meanwhile calls the callback into a
// buffer it throws away, so the start of the music would be lost unheard.
platform::AudioDevices& WebAudioDevices();
