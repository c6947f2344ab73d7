#pragma once

#include <QFont>
#include <QString>

#include "framework/BuildFlavour.h"

// The font that the stored font name `name` stands for: "System" is the design's interface
// font at the platform's standard size; any other name is that family.
QFont ResolveFont(const QString& name, BuildFlavour flavour = kThisBuild);
