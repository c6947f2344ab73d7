#pragma once

#include <memory>

#include "framework/BuildFlavour.h"
#include "framework/Picture.h"

// The program's 64 × 64 logo, loaded at the first call that finds it and then kept; while
// no load succeeds, every call tries again and gives null.
std::shared_ptr<Picture> Kelvarin_Logo64x64();

// Loads the logo the way `flavour`'s build finds it: macOS by the picture's bare name,
// the others by its file name.
std::shared_ptr<Picture> LoadLogo(BuildFlavour flavour);
