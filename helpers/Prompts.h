#pragma once

#include <QString>
#include <QStringList>

// Appends every non-empty line of a prompt file's `text` to `prompts`, unchanged and in
// order. Lines end with `lineEnding` only; any other line break stays part of its line.
void AppendPromptLines(QStringList& prompts, const QString& text, const QString& lineEnding);
