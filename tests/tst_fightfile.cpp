// Fight files and links: a fight goes out and comes back as it was; whatever
// else arrives is refused with its own reason.
#include "fightfile/fightfile.h"
#include "replay/fightsending.h"
#include "replay/receivedfight.h"
#include "support/fightfixture.h"
#include "support/modalwindows.h"
#include "support/recordedwin.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

namespace {

// A fight's bytes with the checksum made anew, as a careful forger would.
QByteArray resealed(const QByteArray &bytes)
{
    // Drops the last four bytes and appends the first four bytes of the body's SHA-256. A file
    // altered this way passes the checksum, so it has to be refused for what it holds.
    const QByteArray body = bytes.chopped(4);
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256).left(4);
}

// A duel of some seconds: the pointer wanders at 125 Hz for 2.5 s before the hit.
struct WanderingWin : RecordedWin
{
    // Each of the 312 moves takes 8 ms, the 125 per second the comment above counts, so the
    // wandering lasts 2496 ms. The angle grows by 0.05 rad a step, 15.6 rad in all, tracing an
    // ellipse of half-axes 200 and 150 around (-150, -120) before the pointer goes to the origin
    // and clicks.
    WanderingWin()
    {
        options.soundEffects = false;
        options.messages = false;
        clock.now = 9000.5;
        fight.fightNow();
        for (int i = 0; i < 312; ++i) {
            const double angle = i * 0.05;
            move(QPoint(int(200 * std::cos(angle)) - 150, int(150 * std::sin(angle)) - 120), 8);
        }
        move({0, 0}, 8);
        click(12);
        tick(Fight::Tick::Death, 60);
        clock.now += 100;
        fight.leave();
    }
    // Every test takes the fight stored under 1 in the log; value() gives a default summary when
    // that entry is absent rather than failing.
    FightSummary row() const { return log.fights.value(1); }
};

} // namespace

class TestFightFile : public QObject
{
    Q_OBJECT
private slots:
    void aFileComesBackAsItWent();
    void aLinkComesBackAsItWent();
    void theNameGoesOnlyWhenGiven();
    void aCopiedLinkHoldsTheNameOnlyWhenTicked_data();
    void aCopiedLinkHoldsTheNameOnlyWhenTicked();
    void aFewSecondDuelFitsAChatMessage();
    void refused_data();
    void refused();
    void eachProblemHasItsOwnWords();
};

// Re-encoding the decoded file must give the very same bytes, so each fight has exactly one
// encoding.
void TestFightFile::aFileComesBackAsItWent()
{
    RecordedWin w;
    const QByteArray bytes = encodeFightFile(fightFileOf(w.row(), w.theme, QStringLiteral("Ana")));
    const FightFileDecode decoded = decodeFightFile(bytes);
    // QVERIFY2 prints the decoder's detail, so a failure tells which check refused the bytes.
    QVERIFY2(decoded.file, qPrintable(decoded.detail));
    QCOMPARE(encodeFightFile(*decoded.file), bytes);
    QCOMPARE(decoded.file->fight, w.row());
    QCOMPARE(decoded.file->gameVersion[0], TRIGOZA_VERSION_MAJOR);

    const ReceivedFightOpen opened = openReceivedFight(bytes, w.theme);
    QVERIFY2(opened.received, qPrintable(opened.detail));
    QCOMPARE(opened.received->senderName, QStringLiteral("Ana"));
    // The title rounds the measured time: 213.5 ms would read "Replay — Ana, 214 ms".
    QCOMPARE(receivedFightTitle(*opened.received),
             QStringLiteral("Replay — Ana, %1 ms").arg(qRound(*w.row().measuredMs)));
}

// The link must carry the trigoza: scheme and contain none of '=', '+' or '/', so its base64 has
// no padding and neither of those two characters. Decoding it and linking the result again must
// give the same text.
void TestFightFile::aLinkComesBackAsItWent()
{
    RecordedWin w;
    const QByteArray bytes = encodeFightFile(fightFileOf(w.row(), w.theme, QString()));
    const QString link = fightLink(bytes);
    QVERIFY(link.startsWith(QLatin1String("trigoza:")));
    QVERIFY(!link.contains(u'=') && !link.contains(u'+') && !link.contains(u'/'));
    const FightFileDecode decoded = decodeFightLink(link);
    QVERIFY2(decoded.file, qPrintable(decoded.detail));
    QCOMPARE(fightLink(encodeFightFile(*decoded.file)), link);
    const ReceivedFightOpen opened = openReceivedLink(link, w.theme);
    QVERIFY2(opened.received, qPrintable(opened.detail));
    QCOMPARE(opened.received->fight, w.row());
}

// The name is trimmed on the way out, and an empty name leaves no trace in the bytes.
void TestFightFile::theNameGoesOnlyWhenGiven()
{
    RecordedWin w;
    const QByteArray without = encodeFightFile(fightFileOf(w.row(), w.theme, QString()));
    const QByteArray with = encodeFightFile(fightFileOf(w.row(), w.theme, QStringLiteral("  Zoë Quickhand ")));
    QVERIFY(decodeFightFile(without).file->senderName.isEmpty());
    QCOMPARE(decodeFightFile(with).file->senderName, QStringLiteral("Zoë Quickhand"));
    // Only "Zo" is searched for, because those bytes stay the same however the ë is encoded.
    QVERIFY(!without.contains("Zo"));
    // Nothing of the theme's folders goes out.
    QVERIFY(!with.contains("/game/") && !with.contains(".wav"));
}

// The tick in the name box decides whether the copied link holds the proposed name or none at all.
void TestFightFile::aCopiedLinkHoldsTheNameOnlyWhenTicked_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("sent");
    QTest::newRow("unticked") << false << QString();
    QTest::newRow("ticked") << true << QStringLiteral("Ana");
}

void TestFightFile::aCopiedLinkHoldsTheNameOnlyWhenTicked()
{
    QFETCH(bool, ticked);
    QFETCH(QString, sent);
    RecordedWin w;
    // Clearing the clipboard first means the text decoded below can only come from this copy.
    QApplication::clipboard()->clear();
    QString proposed;
    // The handler is registered before copyFightLink because the dialog runs modally inside that
    // call. It reads the name the dialog proposes, sets the tick and accepts.
    whenModalShows<QDialog>([&](QDialog *box) {
        proposed = box->findChild<QLineEdit *>(QStringLiteral("senderNameEdit"))->text();
        box->findChild<QCheckBox *>(QStringLiteral("includeNameCheck"))->setChecked(ticked);
        box->accept();
    });
    QVERIFY(copyFightLink(nullptr, w.row(), w.theme, QStringLiteral("Ana")));
    QCOMPARE(proposed, QStringLiteral("Ana"));
    const FightFileDecode copied = decodeFightLink(QApplication::clipboard()->text());
    QVERIFY2(copied.file, qPrintable(copied.detail));
    QCOMPARE(copied.file->senderName, sent);
}

// Prints the sizes of the recording, the file and the link for this 2.5 s duel. The link must
// still open as a replay and stay within 4000 characters.
void TestFightFile::aFewSecondDuelFitsAChatMessage()
{
    WanderingWin w;
    // An empty recording would make the size bound prove nothing.
    QVERIFY(w.row().replay.size() > 0);
    const QByteArray bytes = encodeFightFile(fightFileOf(w.row(), w.theme, QStringLiteral("Ana")));
    const QString link = fightLink(bytes);
    qInfo("A 2.5 s duel, the pointer moving at 125 Hz: a recording of %lld bytes, a file of %lld bytes, "
          "a link of %lld characters",
          qlonglong(w.row().replay.size()), qlonglong(bytes.size()), qlonglong(link.size()));
    QVERIFY2(openReceivedLink(link, w.theme).received, "the wandering duel replays");
    QVERIFY(link.size() <= 4000);
}

// Each row gives bytes, or a link or path in argument, and the one problem the refusal must name.
// otherTheme makes refused() open the bytes against a changed theme.
void TestFightFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("argument"); // a link or a path, tried in place of the bytes when given
    QTest::addColumn<bool>("otherTheme");
    QTest::addColumn<FightFileProblem>("problem");

    RecordedWin w;
    const FightFile file = fightFileOf(w.row(), w.theme, QStringLiteral("Ana"));
    const QByteArray good = encodeFightFile(file);
    using P = FightFileProblem;

    QByteArray flipped = good;
    // Toggling one bit in the middle keeps size and framing as they were, so only the checksum can
    // notice.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x20);
    QTest::newRow("a byte changed") << flipped << QString() << false << P::Damaged;
    // Replacing the first three bytes keeps the length but breaks the tag.
    QTest::newRow("another tag") << QByteArray("TgX" + good.mid(3)) << QString() << false << P::Damaged;
    QByteArray padded = good;
    padded[3] = char(0x81); // the version with a needless byte
    padded.insert(4, '\0');
    // Resealing makes the checksum fit again, so Damaged has to come from the form of the number.
    QTest::newRow("a number not canonical") << resealed(padded) << QString() << false << P::Damaged;
    // Seven bytes short is Truncated, not a checksum failure.
    QTest::newRow("the end cut off") << good.chopped(7) << QString() << false << P::Truncated;
    QTest::newRow("only the tag's start") << QByteArray("Tg") << QString() << false << P::Truncated;
    // The row wants Oversized, not Damaged, for bytes that are no fight at all, so the size limit
    // is judged ahead of the content.
    QTest::newRow("too large") << QByteArray(FightFile::MaxBytes + 1, 'T') << QString() << false << P::Oversized;
    // These bytes end right after the stated length, yet the row wants Oversized rather than
    // Truncated.
    QTest::newRow("a huge stated length")
        << QByteArray("TgF\x01\xff\xff\xff\x7f") << QString() << false << P::Oversized;
    // The rest is garbage, yet the row wants NewerVersion, so a newer format is named before its
    // body is judged.
    QTest::newRow("a newer format") << QByteArray("TgF\x02\x05garbage") << QString() << false << P::NewerVersion;
    // The bytes are good; refused() moves the theme's hit box by one.
    QTest::newRow("another theme") << good << QString() << true << P::OtherTheme;

    // Encoding the edited file afresh gives well-formed bytes with a valid checksum. The only
    // thing left to refuse is a stated result, here 40 ms faster, that disagrees with the fight
    // carried in the file.
    FightFile lying = file;
    lying.fight.measuredMs = *lying.fight.measuredMs - 40;
    QTest::newRow("a faster time than fought") << encodeFightFile(lying) << QString() << false << P::Unfaithful;
    lying = file;
    // A lost fight with no times is consistent in itself, but it is not what was fought, so it is
    // refused as well.
    lying.fight.outcome = FightSummary::Outcome::Lost;
    lying.fight.measuredMs.reset();
    lying.fight.shownMs.reset();
    QTest::newRow("another outcome than fought") << encodeFightFile(lying) << QString() << false << P::Unfaithful;

    const QString link = fightLink(good);
    // '*' is outside the link alphabet.
    QTest::newRow("link: not base64") << QByteArray() << QStringLiteral("trigoza:Tg*F") << false << P::Damaged;
    // A trailing '=' pads the link, and padding is refused.
    QTest::newRow("link: padded") << QByteArray() << QString(link + u'=') << false << P::Damaged;
    // Dropping twelve characters leaves a link that must be reported as Truncated.
    QTest::newRow("link: cut short") << QByteArray() << link.chopped(12) << false << P::Truncated;
    // 'A' is a valid character, so only the length, twice MaxBytes more, can refuse this link.
    QTest::newRow("link: too long") << QByteArray() << QString(link + QString(FightFile::MaxBytes * 2, u'A')) << false
                                    << P::Oversized;
    // A path given as argument goes through openReceivedArgument, which must report a file it
    // cannot read.
    QTest::newRow("a file that is not there")
        << QByteArray() << QStringLiteral("/nonexistent/fight.trigoza") << false << P::Unreadable;
}

// Opens the row's bytes, or its argument when one is given. Every refusal must leave received
// empty, give some detail and name the row's problem.
void TestFightFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, argument);
    QFETCH(bool, otherTheme);
    QFETCH(FightFileProblem, problem);
    RecordedWin w;
    // Moving the hit box by one unit is enough to make the theme differ.
    Theme theme = w.theme;
    if (otherTheme)
        theme.hitBox.left += 1;
    const ReceivedFightOpen opened =
        argument.isEmpty() ? openReceivedFight(bytes, theme) : openReceivedArgument(argument, theme);
    QVERIFY(!opened.received);
    QVERIFY(!opened.detail.isEmpty());
    QCOMPARE(opened.problem, problem);
}

// Seven problems must give seven different, non-empty texts. A problem added to the enum but
// missing from this list goes unchecked.
void TestFightFile::eachProblemHasItsOwnWords()
{
    using P = FightFileProblem;
    QSet<QString> texts;
    for (P p : {P::Unreadable, P::Damaged, P::Truncated, P::Oversized, P::NewerVersion, P::OtherTheme, P::Unfaithful})
        texts.insert(fightFileProblemText(p));
    QCOMPARE(texts.size(), 7);
    QVERIFY(!texts.contains(QString()));
}

QTEST_MAIN(TestFightFile)
#include "tst_fightfile.moc"
