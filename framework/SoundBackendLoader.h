#pragma once

#include <QString>
#include <memory>

#include "framework/SoundBackend.h"

// A player for the file at `path` from the sound library, or null when that library cannot
// be found or loaded. The library is looked for once a run, at the first call.
std::unique_ptr<SoundPlayback> OpenSoundPlayback(const QString& path);
