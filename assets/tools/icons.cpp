/*
 * Draws the two program icons and packs them into icon files. renderIcon reads the 16-pixel size
 * from pixel art and paints every larger size from shapes laid out in a 256 by 256 design space,
 * scaled to the requested size. The timed-fight icon adds a clock over the revolver and sight it
 * shares with the main icon. encodeIco writes a header, one directory entry per PNG and then the
 * PNGs in order, and decodeIco reads that layout back for comparison.
 */
#include "icons.h"

#include "pixelart.h"

#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace {

// Dark stroke colour shared by all three drawings.
const QColor Outline(0x1c, 0x12, 0x0e);

// The revolver, in a 256 x 256 design space, pointing right.
void paintRevolver(QPainter &p)
{
    // Order matters: each shape covers the ones drawn before it, so the frame and cylinder sit
    // over the hammer and the grip.
    QPen outline(Outline, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);

    QPainterPath grip;
    grip.moveTo(62, 118);
    grip.lineTo(116, 118);
    grip.cubicTo(112, 150, 108, 182, 100, 214);
    grip.cubicTo(86, 224, 60, 222, 44, 212);
    grip.cubicTo(48, 178, 54, 146, 62, 118);
    QLinearGradient wood(44, 120, 116, 214);
    wood.setColorAt(0, QColor(0xc0, 0x7a, 0x42));
    wood.setColorAt(1, QColor(0x6e, 0x3c, 0x1c));
    p.setBrush(wood);
    p.drawPath(grip);

    // A vertical gradient from y 60 to 140 in design space, shared by the barrel, sight, hammer,
    // frame and cylinder.
    QLinearGradient steel(0, 60, 0, 140);
    steel.setColorAt(0, QColor(0xe4, 0xe8, 0xee));
    steel.setColorAt(0.45, QColor(0x96, 0x9c, 0xa8));
    steel.setColorAt(1, QColor(0x4a, 0x4e, 0x58));
    p.setBrush(steel);
    p.drawRect(QRectF(140, 78, 100, 26));                       // barrel
    p.drawRect(QRectF(226, 64, 10, 14));                        // front sight
    QPainterPath hammer;
    hammer.moveTo(70, 92);
    hammer.lineTo(40, 60);
    hammer.lineTo(56, 54);
    hammer.lineTo(92, 80);
    p.drawPath(hammer);
    p.drawRoundedRect(QRectF(62, 72, 86, 56), 10, 10);         // frame
    p.drawRoundedRect(QRectF(92, 66, 54, 66), 14, 14);         // cylinder
    // The trigger guard is drawn as an outline only.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(112, 148), 20, 18);                   // trigger guard
    p.setPen(QPen(QColor(0x3a, 0x3e, 0x48), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(108, 82), QPointF(108, 118));            // cylinder flutes
    p.drawLine(QPointF(126, 82), QPointF(126, 118));
}

void paintSight(QPainter &p)
{
    const QPointF c(150, 112);
    const QColor red(0xe0, 0x24, 0x1c);
    // Draws the ring and its four ticks twice: first a 20-wide dark stroke, then an 11-wide red
    // one on top, which leaves a dark border of 4.5 design units on each side.
    for (const auto &[colour, width] : {std::pair{Outline, 20.0}, std::pair{red, 11.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 66, 66);
        // The ticks run from radius 38 to radius 92, so they cross the ring at radius 66.
        p.drawLine(c + QPointF(0, -92), c + QPointF(0, -38));
        p.drawLine(c + QPointF(0, 38), c + QPointF(0, 92));
        p.drawLine(c + QPointF(-92, 0), c + QPointF(-38, 0));
        p.drawLine(c + QPointF(38, 0), c + QPointF(92, 0));
    }
    p.setPen(QPen(Outline, 4));
    p.setBrush(red);
    p.drawEllipse(c, 9, 9);
}

void paintClock(QPainter &p)
{
    // Centred in the lower-right corner: radius 54 plus half the 8-wide pen reaches 196 + 58 =
    // 254, just inside the 256 edge.
    const QPointF c(196, 196);
    p.setPen(QPen(Outline, 8));
    p.setBrush(QColor(0xf4, 0xee, 0xdc));
    p.drawEllipse(c, 54, 54);
    p.setPen(QPen(QColor(0x2a, 0x5c, 0xc8), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 44, 44);
    p.setPen(QPen(Outline, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -32));
    p.drawLine(c, c + QPointF(24, 0));
}

QImage paintIcon(IconKind kind, int size)
{
    // Painting happens in the premultiplied format, and the result is converted to plain ARGB32,
    // the same format readPixelArt gives.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the design space onto the image; at size 32 one design unit is 0.125 pixels.
    p.scale(size / 256.0, size / 256.0);
    paintRevolver(p);
    paintSight(p);
    if (kind == IconKind::TimedFight)
        paintClock(p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

const QList<int> &iconSizes()
{
    static const QList<int> sizes{16, 32, 48, 64, 128, 256};
    return sizes;
}

QString iconStem(IconKind kind)
{
    return kind == IconKind::Main ? QStringLiteral("main") : QStringLiteral("timed");
}

QImage renderIcon(IconKind kind, int size, const QString &assetsDir, QString *error)
{
    // Only size 16 comes from pixel art, and error is set on that path alone, to empty on success.
    if (size > 16)
        return paintIcon(kind, size);
    const PixelArt art = readPixelArt(assetsDir + QStringLiteral("/icons/%1_16.txt").arg(iconStem(kind)), {16, 16});
    *error = art.error;
    return art.image;
}

QByteArray encodeIco(const QList<QByteArray> &pngs, const QList<int> &sizes)
{
    // The header and the directory start zero-filled, so their reserved fields and colour counts
    // stay 0. The first image begins right after the directory, for example at 6 + 16 * 6 = 102
    // for six sizes.
    QByteArray out(6 + 16 * pngs.size(), '\0');
    char *h = out.data();
    qToLittleEndian<uint16_t>(1, h + 2); // type: icon
    qToLittleEndian<uint16_t>(uint16_t(pngs.size()), h + 4);
    uint32_t offset = uint32_t(out.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        char *e = out.data() + 6 + 16 * i;
        // A size byte holds only 0..255, so 256 is written as 0. Icons are square, so width and
        // height take the same value.
        e[0] = char(sizes.at(i) >= 256 ? 0 : sizes.at(i)); // 0 means 256
        e[1] = e[0];
        qToLittleEndian<uint16_t>(1, e + 4);  // planes
        qToLittleEndian<uint16_t>(32, e + 6); // bits per pixel
        qToLittleEndian<uint32_t>(uint32_t(pngs.at(i).size()), e + 8);
        qToLittleEndian<uint32_t>(offset, e + 12);
        // Each image starts where the one before it ends, in the same order as the PNGs appended
        // below.
        offset += uint32_t(pngs.at(i).size());
    }
    for (const QByteArray &png : pngs)
        out.append(png);
    return out;
}

QList<QByteArray> decodeIco(const QByteArray &ico)
{
    // Rejects input shorter than the header or with a type other than 1, then a directory that
    // runs past the end, then any entry whose data does; every fault gives an empty list.
    if (ico.size() < 6 || qFromLittleEndian<uint16_t>(ico.constData() + 2) != 1)
        return {};
    const int count = qFromLittleEndian<uint16_t>(ico.constData() + 4);
    if (ico.size() < 6 + 16 * count)
        return {};
    QList<QByteArray> pngs;
    for (int i = 0; i < count; ++i) {
        const char *e = ico.constData() + 6 + 16 * i;
        const uint32_t size = qFromLittleEndian<uint32_t>(e + 8);
        const uint32_t offset = qFromLittleEndian<uint32_t>(e + 12);
        if (qsizetype(offset) + qsizetype(size) > ico.size())
            return {};
        pngs.append(ico.mid(offset, size));
    }
    return pngs;
}
