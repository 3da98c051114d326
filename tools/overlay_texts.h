// The overlay's dictionaries of the demo: the game's texts with their Chinese
// translations, held here in UTF-8 and written as ".res" files in GBK.
#pragma once

#include <string>

// Writes the three dictionaries into the folder, with the battle messages of
// the campaign read through the game's file system (map.dat and every
// location's script); false with a message on the standard error stream when
// a file cannot be read or written or a text has no translation or GBK code.
bool WriteOverlayDictionaries(const std::string& folder);

// UTF-8 text in GBK; false when a character has no GBK code.
bool ToGbk(const std::string& utf8, std::string& gbk);
