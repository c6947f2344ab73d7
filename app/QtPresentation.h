#pragma once

#include <QString>

// How Qt presents the program to the writer: by its name, and in German.

// Names the program "Kelvarin" in every dialog's title and in the desktop's task list, and
// ties its windows to the desktop entry "kelvarin".
void NameTheApplication();

// The folder Qt's own translations lie in: Qt's configured place (on Windows the deploy
// tool's "translations" folder beside the program, through its qt.conf).
QString QtTranslationsFolder();

// Makes Qt's standard dialogs and buttons speak German, with Qt's German catalogue from
// `folder`. Gives false, leaving them English, when the folder holds none.
bool LoadQtTranslation(const QString& folder = QtTranslationsFolder());
