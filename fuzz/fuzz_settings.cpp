// The settings values as a person may type them. Each line of the input goes
// through every value parser; the whole input, under "[Settings]", is the
// settings file of a start-up. Every value read is in its range.
#include "fight/fight.h"
#include "fuzzcheck.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"
#include "shell/shell.h"
#include "theme/themefolders.h"
#include "support/fakes.h"
#include "theme/theme.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A factory that hands the fight no battlefield view at all; start-up only reads and writes
// settings, so nothing is ever drawn.
class NoBattlefields : public BattlefieldFactory
{
public:
    std::unique_ptr<BattlefieldView> create(const QRect &) override { return nullptr; }
};

// Checks roundHalfEven against its rules: infinities come back unchanged and NaN stays NaN; a
// finite value goes to a whole number at most 0.5 away, and an exact half goes to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
void checkRounding(double value)
{
    const double rounded = roundHalfEven(value);
    if (!std::isfinite(value)) {
        check(std::isnan(value) ? std::isnan(rounded) : rounded == value, "no number rounds to itself");
        return;
    }
    // Seventeen significant digits print the double exactly, so a failure names the very value
    // that broke.
    const QString text = QString::number(value, 'g', 17);
    check(rounded == std::nearbyint(rounded), "rounds to a whole number", text);
    const double distance = std::fabs(rounded - value);
    check(distance <= 0.5, "rounds to the nearest", text);
    // At a distance of exactly 0.5 the result must be even; fmod of -2 by 2 is -0.0, which
    // compares equal to 0.0.
    check(distance < 0.5 || std::fmod(rounded, 2.0) == 0.0, "a half goes to the even", text);
}

void checkValue(const QString &text)
{
    const auto number = toNumber(text);
    check(!number || std::isfinite(*number), "numbers are finite", text);
    if (number)
        checkRounding(*number);

    // toInteger16 must succeed exactly when the text is a number whose half-even rounding fits 16
    // bits, and then it may differ from that number by at most 0.5.
    const auto integer = toInteger16(text);
    check(integer.has_value() == (number && fitInteger16(roundHalfEven(*number)).has_value()),
          "an integer is a number that fits 16 bits once rounded", text);
    if (integer)
        check(std::fabs(*integer - *number) <= 0.5, "an integer is its number rounded", text);

    const auto boolean = toBoolean(text);
    // Trimming and lowering first lets " TRUE " count as the word; any other number is true unless
    // it is zero.
    const QString word = text.trimmed().toLower();
    if (word == u"true" || word == u"false")
        check(boolean == (word == u"true"), "True and False in any case", text);
    else if (number)
        check(boolean == (*number != 0.0), "a number is true unless 0", text);
    else
        check(!boolean, "nothing else is a Boolean", text);

    // Only a pair that parses is checked; both of its intervals must be at least 1.
    if (const auto pair = toIntervalPair(text))
        check(pair->attack >= 1 && pair->death >= 1, "intervals are 1 to 32767", text);

    // The box starts with four distinct values, so a failed parse that wrote any field would show
    // as a change.
    TargetBox box{1, 2, 3, 4};
    const TargetBox untouched = box;
    if (!parseTargetSize(text, &box)) {
        check(box == untouched, "an unreadable hit box changes nothing", text);
    } else {
        // On success the first three comma fields must read as left, top and right; the fourth is
        // not compared.
        const QStringList fields = text.split(u',');
        check(fields.size() >= 4, "a hit box has four fields", text);
        check(toInteger16(fields.at(0)) == box.left && toInteger16(fields.at(1)) == box.top
                  && toInteger16(fields.at(2)) == box.right,
              "a hit box reads its fields", text);
    }
}

// The start-up on a settings file made of the input.
void checkStartUp(const QByteArray &input)
{
    // One temporary directory serves every input, so a run does not create its own.
    static QTemporaryDir dir;
    const SettingsFile file(dir);
    file.write("[Settings]\n" + input);
    SettingsStore store(file.path());
    // The difficulty is read before start-up, as the input wrote it, with Intermediate when the
    // key is absent.
    const QString difficulty = store.value(QStringLiteral("Settings"), QStringLiteral("Difficulty"),
                                           QStringLiteral("Intermediate"));
    Options options;
    Theme theme;
    FakeClock clock;
    FakeRandom random;
    FakeSeeds seeds;
    FakeDesktop desktop;
    FakeSound sound;
    FakeDialogs dialogs;
    FakeLog log;
    NoBattlefields battlefields;
    Fight fight(options, theme, {clock, random, seeds, desktop, sound, dialogs, log, store, battlefields});
    Shell shell(options, theme, store, fight, sound);
    const QString appDir = QStringLiteral(TRIGOZA_SOURCE_DIR "/assets/appdir/");
    // The default theme in the source tree must load whatever the settings hold, or the failure
    // message is reported.
    check(shell.startUp(ThemeFolders({appDir}), appDir), "the game starts with the default theme", shell.fatalMessage());

    check(options.customDelay >= 1, "Custom is at least 1 ms");
    check(options.attackInterval >= 1 && options.deathInterval >= 1, "intervals are at least 1 ms");
    // After start-up, Animation Speed in the store must parse to the very intervals the options
    // use.
    const auto written = toIntervalPair(store.value(QStringLiteral("Settings"), QStringLiteral("Animation Speed")));
    check(written && written->attack == options.attackInterval && written->death == options.deathInterval,
          "Animation Speed is stored as used");
    bool named = false;
    // A level counts as named only on an exact, case-sensitive match with one of the level names.
    for (const LevelInfo &info : difficultyLevels())
        named = named || difficulty == QLatin1String(info.name);
    if (named) {
        check(levelName(options.level) == difficulty, "the stored level is chosen", difficulty);
        check(options.difficultyDelay >= 1, "a chosen level has a delay", difficulty);
    } else {
        check(options.level == Level::Intermediate && options.difficultyDelay == 0,
              "an unknown level chooses none", difficulty);
    }

    // Both window sizes are checked: one fits the screen, and one is wider than it, so the max
    // with 0 forces its x to 0.
    const QSizeF screen(28800, 16200); // 1920x1080 at 96 dpi, in twips
    for (const QSizeF window : {QSizeF(6000, 4500), QSizeF(30000, 9000)}) {
        const QPointF at = shell.storedWindowPosition(screen, window);
        const QString where = QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
        check(at.x() >= 0 && at.y() >= 0, "the window's corner stays on the screen", where);
        check(at.x() <= std::max(0.0, screen.width() - window.width())
                  && at.y() <= std::max(0.0, screen.height() - window.height()),
              "the window stays on the screen", where);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = inputBytes(data, size);
    // The first eight bytes taken as a double reach any bit pattern, NaN and infinities included,
    // which parsed text may never produce.
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        checkRounding(raw);
    }
    // Each line is checked whole and, when it has one, by the part after its first '=', so
    // key=value lines test their value alone.
    for (const QByteArray &line : input.split('\n')) {
        const QString text = QString::fromUtf8(line);
        checkValue(text);
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0)
            checkValue(text.mid(eq + 1));
    }
    checkStartUp(input);
    return 0;
}
