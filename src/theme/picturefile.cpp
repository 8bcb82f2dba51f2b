#include "theme/theme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtNumeric>
#include <QtEndian>
#include <cstdlib>

namespace {

// As much as Qt's image readers allocate for one picture by default.
constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Whether the pixel rows fit in `available` bytes; sizes typed into a header
// may be far beyond any file.
bool pixelRowsFit(qint64 width, qint64 height, qint64 bitsPerPixel, qint64 available)
{
    qint64 rowBits = 0;
    qint64 rows = 0;
    if (width < 0 || qMulOverflow(width, bitsPerPixel, &rowBits))
        return false;
    const qint64 stride = (rowBits + 31) / 32 * 4;
    return !qMulOverflow(stride, std::llabs(height), &rows) && rows <= available;
}

// Qt's bitmap reader fills in whatever pixels a cut-off file lacks; a strip
// that ends before its pixel rows end is broken, not a picture.
bool bitmapIsComplete(const QByteArray &bytes)
{
    constexpr qsizetype kCoreHeader = 12;
    constexpr qsizetype kInfoHeader = 40;
    if (bytes.size() < 14 + kCoreHeader)
        return false;
    const qint64 dataStart = le32(bytes, 10);
    const qint64 headerSize = le32(bytes, 14);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0;
    if (headerSize == kCoreHeader) {
        width = qFromLittleEndian<quint16>(bytes.constData() + 18);
        height = qFromLittleEndian<quint16>(bytes.constData() + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes.constData() + 24);
    } else if (headerSize >= kInfoHeader && bytes.size() >= 14 + kInfoHeader) {
        width = qFromLittleEndian<qint32>(bytes.constData() + 18);
        height = qFromLittleEndian<qint32>(bytes.constData() + 22);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes.constData() + 28);
        compression = le32(bytes, 30);
    } else {
        return false;
    }
    constexpr qint64 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    const bool packed = compression == kRgb || compression == kBitFields
        || compression == kAlphaBitFields;
    if (!packed) // run-length coded: the rows have no fixed size
        return dataStart < bytes.size();
    return pixelRowsFit(width, height, bitsPerPixel, bytes.size() - dataStart);
}

} // namespace

QImage loadPictureFile(const QString &path)
{
    // A device such as /dev/zero would be read for ever.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxPictureBytes)
        return QImage();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("BM") && !bitmapIsComplete(bytes))
        return QImage();

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Read by content: Qt takes a ".dib" name for a header-less bitmap.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    return image.convertToFormat(QImage::Format_RGB32);
}
