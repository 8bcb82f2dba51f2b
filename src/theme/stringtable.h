#pragma once

#include <QString>

// The program's string table: built-in defaults and the player-facing
// messages, addressed by number. The numbers are part of the theme format;
// id 20 is not defined and reads as empty text. The messages (ids 2 to 12)
// come in the player's language.
QString stringTableText(int id);
