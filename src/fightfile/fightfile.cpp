/*
 * Turns a fight summary into a self-checking binary fight file and back, and carries those bytes
 * in text links and on disk. A file is a three-byte tag, a format version, the length of what
 * follows, a body, and a checksum of everything before the checksum. The body holds flags,
 * outcome, times, bullets, start, game version, theme digest, an optional sender name and the
 * recording. Decoding checks the header, then the checksum, then every field through a Reader that
 * keeps only the first fault. Last, it decodes the recording to fill in the summary fields the
 * body does not store.
 */
#include "fightfile/fightfile.h"

#include "fight/fightrecording.h"
#include "platform/savefailure.h"
#include "settings/options.h"
#include "theme/theme.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The three bytes every fight file starts with.
constexpr char Tag[3] = {'T', 'g', 'F'};
// The only flag bit a file may set; it says a sender name follows the theme digest.
constexpr quint8 HasName = 0x01;
// The checksum is the first four bytes of a SHA-256 hash.
constexpr int ChecksumBytes = 4;
// Each of the game version's three parts must fit in 16 bits.
constexpr quint64 LargestVersionPart = 0xffff;
// The last millisecond of the year 9999.
constexpr quint64 LatestStart = 253402300799999ULL;
// A day, in milliseconds: more than any time a duel can measure.
constexpr double LongestTimeMs = 86400000.0;
// Case is ignored when a link is recognized; after the prefix comes the file in URL-safe base64
// without padding.
const QLatin1String LinkPrefix("trigoza:");

QByteArray checksumOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).left(ChecksumBytes);
}

// Writes v in groups of seven bits, lowest first, with the top bit set on every byte but the last;
// 300 is written as 0xAC then 0x02. Only the shortest form is written, which Reader::number
// insists on.
void writeNumber(QByteArray &out, quint64 v)
{
    while (v >= 0x80) {
        out.append(char(quint8(v | 0x80)));
        v >>= 7;
    }
    out.append(char(quint8(v)));
}

// Stores the double's bit pattern as eight little-endian bytes, so a file reads the same on any
// byte order.
void writeDouble(QByteArray &out, double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char raw[8];
    qToLittleEndian(bits, raw);
    out.append(raw, 8);
}

// A byte string is written as its length, as a number, followed by the bytes.
void writeBytes(QByteArray &out, const QByteArray &bytes)
{
    writeNumber(out, quint64(bytes.size()));
    out.append(bytes);
}

// Reads until the first fault, which it keeps with its problem; later reads
// then give 0.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool failed() const { return m_problem != FightFileProblem::None; }
    FightFileProblem problem() const { return m_problem; }
    const QString &detail() const { return m_detail; }
    qsizetype position() const { return m_pos; }
    qsizetype left() const { return m_bytes.size() - m_pos; }

    // Later faults are ignored; the detail ends with the position where the first fault was found.
    void fail(FightFileProblem problem, const QString &why)
    {
        if (failed())
            return;
        m_problem = problem;
        m_detail = why + QStringLiteral(" (at byte %1)").arg(m_pos);
    }
    void damaged(const char *why) { fail(FightFileProblem::Damaged, QLatin1String(why)); }

    // Running past the end fails as Truncated; decodeFightFile turns that into Damaged when it
    // happens inside the checked length.
    quint8 byte()
    {
        if (failed())
            return 0;
        if (left() < 1) {
            fail(FightFileProblem::Truncated, QStringLiteral("the fight file ends too soon"));
            return 0;
        }
        return quint8(m_bytes[m_pos++]);
    }

    // Reads a number as writeNumber writes it and accepts only the shortest form within largest.
    // At shift 63 only one bit is left, so any byte above 1 cannot fit. A last byte of 0 after
    // others adds nothing: 0x80 0x00 spells 0 in two bytes and is refused. A failed byte() ends
    // the loop and gives 0.
    quint64 number(quint64 largest, const char *what)
    {
        quint64 v = 0;
        for (int shift = 0; !failed(); shift += 7) {
            const quint8 b = byte();
            if (shift == 63 && b > 1) {
                damaged("a number is too large");
                return 0;
            }
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                if (b == 0 && shift > 0)
                    damaged("a number is written with needless bytes");
                else if (v > largest)
                    fail(FightFileProblem::Damaged, QStringLiteral("%1 is out of range").arg(QLatin1String(what)));
                return failed() ? 0 : v;
            }
        }
        return 0;
    }

    // Returns a view into the bytes given to the constructor, so it is valid only while they are.
    // A short read takes nothing and leaves the position where it was.
    QByteArrayView take(qsizetype count)
    {
        if (failed())
            return {};
        if (left() < count) {
            fail(FightFileProblem::Truncated, QStringLiteral("the fight file ends too soon"));
            return {};
        }
        const QByteArrayView part = m_bytes.sliced(m_pos, count);
        m_pos += count;
        return part;
    }

    // A time in milliseconds: finite, not negative, at most a day.
    double time(const char *what)
    {
        const QByteArrayView raw = take(8);
        if (failed())
            return 0;
        const quint64 bits = qFromLittleEndian<quint64>(raw.data());
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        // signbit refuses -0.0 as well; isfinite refuses NaN and the infinities.
        if (!std::isfinite(v) || std::signbit(v) || v > LongestTimeMs)
            fail(FightFileProblem::Damaged, QStringLiteral("%1 is out of range").arg(QLatin1String(what)));
        return failed() ? 0 : v;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    FightFileProblem m_problem = FightFileProblem::None;
    QString m_detail;
};

// True only for a name that is not empty, is at most MaxNameLength UTF-16 units long, and has no
// control characters and no space at either end. Its UTF-8 must also convert back to the same
// bytes, which refuses malformed sequences.
bool nameIsCanonical(const QByteArray &utf8, const QString &name)
{
    if (name.isEmpty() || name.size() > FightFile::MaxNameLength || name.toUtf8() != utf8)
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return name.trimmed() == name;
}

// The recording's own version, when it is one of a newer game.
bool recordingIsNewer(QByteArrayView recording)
{
    // Looks only at the 'T','r' start and the number after it. A recording laid out otherwise, or
    // whose number runs off its end or past 63 bits, is left for decodeRecording to judge.
    if (recording.size() < 3 || recording[0] != 'T' || recording[1] != 'r')
        return false;
    quint64 version = 0;
    for (qsizetype i = 2, shift = 0; i < recording.size() && shift < 63; ++i, shift += 7) {
        version |= quint64(quint8(recording[i]) & 0x7f) << shift;
        if (!(quint8(recording[i]) & 0x80))
            return version > quint64(FightRecording::FormatVersion);
    }
    return false;
}

void readFight(Reader &in, FightFile &file)
{
    FightSummary &fight = file.fight;
    const quint8 flags = in.byte();
    // Any bit other than HasName is damage.
    if (flags & ~HasName)
        in.damaged("unknown flags are set");
    // Only 0 to 2 reach the cast. The two times are there only for a won fight, matching what
    // encodeFightFile writes.
    const quint64 outcome = in.number(2, "the outcome");
    fight.outcome = FightSummary::Outcome(outcome);
    if (fight.outcome == FightSummary::Outcome::Won) {
        fight.measuredMs = in.time("the measured time");
        fight.shownMs = in.time("the shown time");
    }
    // Bullets are bounded by the recording's event limit, the start by the end of year 9999 in
    // UTC, and each version part by 16 bits.
    fight.bulletsUsed = int(in.number(quint64(FightRecording::MaxEvents), "the bullets used"));
    fight.startedAt = QDateTime::fromMSecsSinceEpoch(qint64(in.number(LatestStart, "the start")), QTimeZone::utc());
    for (int &part : file.gameVersion)
        part = int(in.number(LargestVersionPart, "the game's version"));
    // The digest has a fixed size and no length before it.
    file.themeDigest = in.take(FightFile::ThemeDigestBytes).toByteArray();
    if (flags & HasName) {
        // The name's length is in UTF-8 bytes, at most MaxNameLength*4. The name is checked only
        // when every read so far has succeeded.
        const QByteArray utf8 =
            in.take(qsizetype(in.number(FightFile::MaxNameLength * 4, "the name's length"))).toByteArray();
        file.senderName = QString::fromUtf8(utf8);
        if (!in.failed() && !nameIsCanonical(utf8, file.senderName))
            in.damaged("the name is not one a game writes");
    }
    // The recording comes last; decodeFightFile then checks that no bytes are left over after it.
    fight.replay = in.take(qsizetype(in.number(quint64(FightFile::MaxBytes), "the recording's length"))).toByteArray();
}

// Fills in what the history row takes from the recording itself.
void completeFromRecording(Reader &in, FightFile &file)
{
    // Skipped after any fault, so damaged bytes never reach decodeRecording.
    if (in.failed())
        return;
    // Checked before decoding, so a newer game's recording is reported as NewerVersion rather than
    // as damage.
    if (recordingIsNewer(file.fight.replay)) {
        in.fail(FightFileProblem::NewerVersion, QStringLiteral("the recording is of a newer game"));
        return;
    }
    const RecordingDecode decoded = decodeRecording(file.fight.replay);
    if (!decoded.recording) {
        in.fail(FightFileProblem::Damaged, QStringLiteral("the recording: ") + decoded.error);
        return;
    }
    const FightRecording &r = *decoded.recording;
    // Difficulty, Timed Fight and the two intervals are not in the body; they come from the
    // recording itself.
    file.fight.difficulty = levelName(r.options.level);
    file.fight.timed = r.timed;
    file.fight.attackIntervalMs = r.options.attackInterval;
    file.fight.deathIntervalMs = r.options.deathInterval;
}

FightFileDecode rejected(FightFileProblem problem, const QString &detail)
{
    return {std::nullopt, problem, detail};
}

// Hashes the width, the height and then exactly width*4 RGBA bytes per row. Any bytes a row holds
// beyond its pixels are left out, so only size and pixels count.
void hashImage(QCryptographicHash &hash, const QImage &image)
{
    const QImage bytes = image.convertToFormat(QImage::Format_RGBA8888);
    // The size is hashed first, so a 2×4 and a 4×2 image with the same pixel bytes give different
    // digests.
    const qint32 size[2] = {qToLittleEndian(qint32(bytes.width())), qToLittleEndian(qint32(bytes.height()))};
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(size), sizeof size));
    for (int y = 0; y < bytes.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char *>(bytes.constScanLine(y)), qsizetype(bytes.width()) * 4));
}

} // namespace

QString fightFileProblemText(FightFileProblem problem)
{
    // None has no text.
    switch (problem) {
    case FightFileProblem::None:
        return QString();
    case FightFileProblem::Unreadable:
        return QCoreApplication::translate("FightFile", "This fight file cannot be read.");
    case FightFileProblem::Damaged:
        return QCoreApplication::translate("FightFile", "This is not a fight of Trigoza, or it is damaged.");
    case FightFileProblem::Truncated:
        return QCoreApplication::translate("FightFile", "This fight is incomplete: its end is missing.");
    case FightFileProblem::Oversized:
        return QCoreApplication::translate("FightFile", "This fight is too large to be one of Trigoza.");
    case FightFileProblem::NewerVersion:
        return QCoreApplication::translate(
            "FightFile", "This fight comes from a newer version of Trigoza. Update the game to watch it.");
    case FightFileProblem::OtherTheme:
        return QCoreApplication::translate(
            "FightFile", "This fight was fought against another theme: its enemy or hit box differs from yours.");
    case FightFileProblem::Unfaithful:
        return QCoreApplication::translate(
            "FightFile", "This fight does not run again to the outcome it states, so it cannot be watched.");
    }
    return QString();
}

// Covers the frame counts and size, the hit box, and the attack, die and hole images, each number
// as two little-endian bytes. Nothing else in the theme changes it, and the first ThemeDigestBytes
// of the SHA-256 are kept.
QByteArray themeDigest(const Theme &theme)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const qint16 numbers[] = {theme.attackFrameCount, theme.dieFrameCount, theme.frameWidth,   theme.frameHeight,
                              theme.hitBox.left,      theme.hitBox.top,    theme.hitBox.right, theme.hitBox.bottom};
    for (const qint16 n : numbers) {
        const qint16 little = qToLittleEndian(n);
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&little), sizeof little));
    }
    for (const QImage *image : {&theme.attackStrip, &theme.dieStrip, &theme.holeImage, &theme.holeMask})
        hashImage(hash, *image);
    return hash.result().left(FightFile::ThemeDigestBytes);
}

// Cleans the sender's name before it is stored: runs of white space become single spaces, control
// characters are removed, and the name is cut to MaxNameLength UTF-16 units.
FightFile fightFileOf(const FightSummary &fight, const Theme &theme, const QString &senderName)
{
    FightFile file;
    file.fight = fight;
    QString name = senderName.simplified();
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    name.truncate(FightFile::MaxNameLength);
    // The cut may split a surrogate pair, so a lone high half at the end is dropped.
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    // Trimmed again, since the cut may leave a space at the end.
    file.senderName = name.trimmed();
    file.gameVersion[0] = TRIGOZA_VERSION_MAJOR;
    file.gameVersion[1] = TRIGOZA_VERSION_MINOR;
    file.gameVersion[2] = TRIGOZA_VERSION_PATCH;
    file.themeDigest = themeDigest(theme);
    return file;
}

QByteArray encodeFightFile(const FightFile &file)
{
    const FightSummary &fight = file.fight;
    QByteArray body;
    // Only this flag byte tells whether a name follows.
    body.append(char(file.senderName.isEmpty() ? 0 : HasName));
    writeNumber(body, quint64(fight.outcome));
    if (fight.outcome == FightSummary::Outcome::Won) {
        // A won fight's missing times are written as 0; other outcomes write no times at all.
        writeDouble(body, fight.measuredMs.value_or(0));
        writeDouble(body, fight.shownMs.value_or(0));
    }
    writeNumber(body, quint64(fight.bulletsUsed));
    writeNumber(body, quint64(fight.startedAt.toMSecsSinceEpoch()));
    for (const int part : file.gameVersion)
        writeNumber(body, quint64(part));
    // Padded with zero bytes or cut, so the digest is exactly ThemeDigestBytes long, the fixed
    // size readFight takes.
    body.append(file.themeDigest.leftJustified(FightFile::ThemeDigestBytes, '\0', true));
    if (!file.senderName.isEmpty())
        writeBytes(body, file.senderName.toUtf8());
    writeBytes(body, fight.replay);

    QByteArray bytes(Tag, sizeof Tag);
    writeNumber(bytes, FightFile::FormatVersion);
    // The length counts the body plus the checksum, which is every byte after the length field.
    writeNumber(bytes, quint64(body.size() + ChecksumBytes));
    bytes.append(body);
    // The checksum covers the tag, version, length and body.
    bytes.append(checksumOf(bytes));
    return bytes;
}

FightFileDecode decodeFightFile(const QByteArray &bytes)
{
    // The size cap is checked before any byte is looked at.
    if (bytes.size() > FightFile::MaxBytes)
        return rejected(FightFileProblem::Oversized, QStringLiteral("the file holds %1 bytes").arg(bytes.size()));
    const QByteArrayView tag(Tag, sizeof Tag);
    // With fewer bytes than the tag, a start of the tag counts as a cut file and anything else as
    // no fight file; "Tg" alone is Truncated.
    if (bytes.size() < tag.size())
        return rejected(tag.startsWith(bytes) ? FightFileProblem::Truncated : FightFileProblem::Damaged,
                        QStringLiteral("the fight file is too short"));
    if (!QByteArrayView(bytes).startsWith(tag))
        return rejected(FightFileProblem::Damaged, QStringLiteral("the tag is missing"));
    Reader in(bytes);
    in.take(tag.size());
    const quint64 version = in.number(std::numeric_limits<quint64>::max(), "the version");
    // A version above the current one is NewerVersion, and any other version that differs is
    // damage. Since the first failure wins, a newer version is not then also called damaged.
    if (!in.failed() && version > quint64(FightFile::FormatVersion))
        in.fail(FightFileProblem::NewerVersion, QStringLiteral("format version %1").arg(version));
    if (!in.failed() && version != quint64(FightFile::FormatVersion))
        in.damaged("the version is 0");
    const quint64 length = in.number(std::numeric_limits<quint64>::max(), "the length");
    // The length must fit within MaxBytes after the header and then match the bytes left exactly.
    // Fewer bytes is Truncated, more bytes is damage, and a length below the checksum's four bytes
    // is damage too.
    if (!in.failed() && length > quint64(FightFile::MaxBytes - in.position()))
        in.fail(FightFileProblem::Oversized, QStringLiteral("the length %1").arg(length));
    if (!in.failed() && quint64(in.left()) < length)
        in.fail(FightFileProblem::Truncated, QStringLiteral("%1 of %2 bytes").arg(in.left()).arg(length));
    if (!in.failed() && quint64(in.left()) > length)
        in.damaged("bytes follow the fight file's end");
    if (!in.failed() && length < quint64(ChecksumBytes))
        in.damaged("the length is too short");
    if (in.failed())
        return rejected(in.problem(), in.detail());
    // Everything except the last four bytes is checksummed, header included.
    const QByteArrayView checked = QByteArrayView(bytes).chopped(ChecksumBytes);
    if (checksumOf(checked) != QByteArrayView(bytes).last(ChecksumBytes))
        return rejected(FightFileProblem::Damaged, QStringLiteral("the checksum does not match"));

    // The body is read from a Reader over the checked bytes only, moved past the header, so no
    // read can reach the checksum.
    Reader body(checked);
    body.take(in.position());
    FightFile file;
    readFight(body, file);
    // The recording must end exactly where the body ends.
    if (!body.failed() && body.left() > 0)
        body.damaged("bytes follow the recording");
    completeFromRecording(body, file);
    if (body.failed()) {
        // Within the checked bytes, a short field is damage, not a cut.
        const FightFileProblem problem =
            body.problem() == FightFileProblem::Truncated ? FightFileProblem::Damaged : body.problem();
        return rejected(problem, body.detail());
    }
    return {std::move(file), FightFileProblem::None, QString()};
}

QString fightLink(const QByteArray &bytes)
{
    // Three bytes become four characters; a shorter tail gives fewer characters, with no '='
    // padding.
    return LinkPrefix
           + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool isFightLink(const QString &text)
{
    return text.startsWith(LinkPrefix, Qt::CaseInsensitive);
}

FightFileDecode decodeFightLink(const QString &link)
{
    if (!isFightLink(link))
        return rejected(FightFileProblem::Damaged, QStringLiteral("not a fight link"));
    // Spaces around the base64 are dropped.
    const QString text = link.mid(LinkPrefix.size()).trimmed();
    // The link may hold no more characters than MaxBytes bytes need. Unpadded base64 of n bytes
    // takes (4n+2)/3 characters; for example, 4 bytes take 6.
    if (text.size() > (FightFile::MaxBytes * 4 + 2) / 3)
        return rejected(FightFileProblem::Oversized, QStringLiteral("the link holds %1 characters").arg(text.size()));
    const auto options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray base64 = text.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(base64, options | QByteArray::AbortOnBase64DecodingErrors);
    // Only the spelling fightLink produces is accepted. A length of 1 modulo 4 cannot hold a byte,
    // and re-encoding must give the same text, which refuses '=' padding and stray low bits in the
    // last character.
    if (!decoded || text.size() % 4 == 1 || decoded.decoded.toBase64(options) != base64)
        return rejected(FightFileProblem::Damaged, QStringLiteral("the link is not base64"));
    // The decoded bytes then go through every check of decodeFightFile.
    return decodeFightFile(decoded.decoded);
}

FightFileProblem checkTheme(const FightFile &file, const Theme &theme)
{
    // Compared with the digest of the theme in use; any difference is OtherTheme.
    return file.themeDigest == themeDigest(theme) ? FightFileProblem::None : FightFileProblem::OtherTheme;
}

// Returns an empty string on success. Otherwise it returns the reason, and the unfinished write is
// dropped; QSaveFile replaces the target only on commit.
QString writeFightFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile::commit() misses a write that fails as it closes the file
    // (seen with Qt 6.4): the flush tells it first.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return QString();
    const QString reason = writeFailureReason(path, file.errorString());
    file.cancelWriting();
    return reason;
}

FightFileDecode readFightFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rejected(FightFileProblem::Unreadable, file.errorString());
    // Reads one byte past the cap, so an oversized file reaches decodeFightFile with more than
    // MaxBytes and is refused as Oversized without reading the rest.
    const QByteArray bytes = file.read(FightFile::MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return rejected(FightFileProblem::Unreadable, file.errorString());
    return decodeFightFile(bytes);
}
