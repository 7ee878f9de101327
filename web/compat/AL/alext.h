// The browser build's <AL/alext.h>: the browser's OpenAL has no extension header. The game's
// sound output asks for the loopback extension by name at run time (the tests' devices) and
// plays through the default device where it is missing, as in the browser; these are the
// loopback extension's names it refers to. Used only by the browser build.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_SOFT_loopback
#define ALC_SOFT_loopback 1
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif
