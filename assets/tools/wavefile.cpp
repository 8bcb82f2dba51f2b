/*
 * Writes and reads RIFF wave files of 16-bit mono PCM at SampleRate, little-endian throughout.
 * decodeWav accepts only the exact header encodeWav writes, by comparing against the header of an
 * encoded empty sample list.
 */
#include "wavefile.h"

#include <QtEndian>

namespace {

void put32(QByteArray *out, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out->append(b, 4);
}

void put16(QByteArray *out, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out->append(b, 2);
}

// The RIFF tag and size, WAVEfmt, the fmt chunk size, 16 bytes of fmt fields, then the data tag
// and size: 4+4+8+4+16+4+4 = 44.
constexpr int HeaderSize = 44;

} // namespace

QByteArray encodeWav(const std::vector<int16_t> &samples)
{
    const auto dataSize = uint32_t(samples.size() * 2);
    QByteArray out;
    out.reserve(HeaderSize + int(dataSize));
    out.append("RIFF", 4);
    // The RIFF size counts everything after its own first eight bytes: 44 - 8 = 36, plus the
    // samples.
    put32(&out, 36 + dataSize);
    out.append("WAVEfmt ", 8);
    put32(&out, 16);             // fmt chunk size
    put16(&out, 1);              // PCM
    put16(&out, 1);              // mono
    put32(&out, SampleRate);
    put32(&out, SampleRate * 2); // bytes per second
    put16(&out, 2);              // bytes per frame
    put16(&out, 16);             // bits per sample
    out.append("data", 4);
    put32(&out, dataSize);
    for (int16_t s : samples)
        put16(&out, uint16_t(s));
    return out;
}

bool decodeWav(const QByteArray &bytes, std::vector<int16_t> *samples, QString *error)
{
    if (bytes.size() < HeaderSize || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt ") {
        *error = QStringLiteral("not a RIFF wave file");
        return false;
    }
    // Bytes 12 to 35 of any header hold the fmt fields, which do not depend on the samples.
    const QByteArray expected = encodeWav({}).left(36).mid(12);
    if (bytes.mid(12, 24) != expected || bytes.mid(36, 4) != "data") {
        *error = QStringLiteral("not 16-bit PCM mono at 44100 Hz");
        return false;
    }
    const uint32_t dataSize = qFromLittleEndian<uint32_t>(bytes.constData() + 40);
    // An odd size, or one that differs from the bytes after the header, is refused.
    if (dataSize % 2 != 0 || qsizetype(dataSize) != bytes.size() - HeaderSize) {
        *error = QStringLiteral("data chunk size does not match the file");
        return false;
    }
    samples->resize(dataSize / 2);
    for (uint32_t i = 0; i < dataSize / 2; ++i)
        (*samples)[i] = qFromLittleEndian<int16_t>(bytes.constData() + HeaderSize + 2 * i);
    return true;
}
