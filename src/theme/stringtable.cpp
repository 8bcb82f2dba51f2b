#include "theme/stringtable.h"

#include <array>

namespace {

struct StringEntry
{
    int id;
    const char *text;
};

constexpr std::array<StringEntry, 23> kStringTable{{
    {2, "The fastest finger I've ever seen!"},
    {3, "You are fast!"},
    {4, "Rather good."},
    {5, "Not too bad."},
    {6, "Everyone can do it."},
    {7, "You are one pathetic loser."},
    {8, "Don't even think about it."},
    {9, "Maybe next time."},
    {10, "Rest in peace."},
    {11, "Try again."},
    {12, "This is cowardice."},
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
        if (entry.id == id)
            return QString::fromLatin1(entry.text);
    }
    return QString();
}
