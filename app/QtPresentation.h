#pragma once

#include <QStringList>

// How Qt presents the program to the writer: by its name, and in German.

// Names the program "Kelvarin" in every dialog's title and in the desktop's task list, and
// ties its windows to the desktop entry "kelvarin".
void NameTheApplication();

// The folders Qt's own translations may lie in, best first: Qt's configured place (for a
// Windows install, the deploy tool's folder named in its qt.conf), then a folder
// "translations" beside the program, where Windows' deploy tool puts them by default.
QStringList QtTranslationsFolders();

// Makes Qt's standard dialogs and buttons speak German, with Qt's German catalogue from the
// first of `folders` that holds one. Gives false, leaving them English, when none does.
bool LoadQtTranslation(const QStringList& folders = QtTranslationsFolders());
