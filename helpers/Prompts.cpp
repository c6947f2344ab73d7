/*
 * Splits prompt text at one line ending, appending non-empty lines and yielding after each.
 */
#include "helpers/Prompts.h"

#include "framework/TextRoutines.h"
#include "framework/YieldPoint.h"

void AppendPromptLines(QStringList& prompts, const QString& text, const QString& lineEnding) {
  for (const QString& line : Split(text, lineEnding)) {
    if (!line.isEmpty()) prompts.append(line);
    YieldToBackgroundTasks();
  }
}
