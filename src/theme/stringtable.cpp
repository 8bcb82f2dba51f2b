/*
 * Looks texts up by number in a fixed table. Ids up to LastMessage are player messages, marked for
 * translation in the "StringTable" context. Higher ids are the default theme's file names, counts
 * and hit box, returned as Latin-1. An id with no entry reads as empty text.
 */
#include "theme/stringtable.h"

#include <QCoreApplication>
#include <array>

namespace {

// Ids up to this one are messages to the player, in the player's language;
// the rest are file names and numbers of the default theme.
constexpr int LastMessage = 12;

struct StringEntry
{
    int id;
    const char *text;
};

// The array size must equal the number of entries. Ids 1 and 20 have no entry. The lookup scans
// the whole table, so the order of entries does not matter.
constexpr std::array<StringEntry, 23> kStringTable{{
    {2, QT_TRANSLATE_NOOP("StringTable", "The fastest finger I've ever seen!")},
    {3, QT_TRANSLATE_NOOP("StringTable", "You are fast!")},
    {4, QT_TRANSLATE_NOOP("StringTable", "Rather good.")},
    {5, QT_TRANSLATE_NOOP("StringTable", "Not too bad.")},
    {6, QT_TRANSLATE_NOOP("StringTable", "Everyone can do it.")},
    {7, QT_TRANSLATE_NOOP("StringTable", "You are one pathetic loser.")},
    {8, QT_TRANSLATE_NOOP("StringTable", "Don't even think about it.")},
    {9, QT_TRANSLATE_NOOP("StringTable", "Maybe next time.")},
    {10, QT_TRANSLATE_NOOP("StringTable", "Rest in peace.")},
    {11, QT_TRANSLATE_NOOP("StringTable", "Try again.")},
    {12, QT_TRANSLATE_NOOP("StringTable", "This is cowardice.")},
    {13, "enmy_atk.dib"},
    {14, "enmy_die.dib"},
    {15, "7"},
    {16, "6"},
    {17, "3,13,22,68"},
    {18, "enmy_apr.wav"},
    {19, "enmy_die.wav"},
    {21, "enmy_sht.wav"},
    {22, "user_die.wav"},
    {23, "user_msg.wav"},
    {24, "user_blt.wav"},
    {25, "user_sht.wav"},
}};

} // namespace

QString stringTableText(int id)
{
    for (const StringEntry &entry : kStringTable) {
        // QT_TRANSLATE_NOOP only marks the texts, so the translation into the current language
        // happens here, at each lookup; the first entry with the id wins.
        if (entry.id == id)
            return id <= LastMessage ? QCoreApplication::translate("StringTable", entry.text)
                                     : QString::fromLatin1(entry.text);
    }
    return QString();
}
