#pragma once

// Makes the application's style give the menu bar's overflow button its arrow without
// making Qt load every image plug-in: Qt's common style reads the arrow's file with its format
// found from the content, which loads each plug-in to ask it (some 3 ms of the start-up). The
// same picture is read here as the PNG it is. Idempotent; changes nothing else of the style.
void UseLightMenuBarIcons();
