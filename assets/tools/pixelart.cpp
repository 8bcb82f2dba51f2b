/*
 * Turns a text picture into an ARGB32 image of a fixed size. readPixelArt splits the file into
 * lines, drops trailing empty lines and carriage returns, and hands the lines to Parser. Parser
 * reads palette lines until "pixels:", then exactly one row per image line, checking each line as
 * it goes. Only after parsing succeeds does image build the picture from the stored rows and
 * palette. The first fault stops parsing with a message that names the file and line.
 */
#include "pixelart.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Parser
{
    QString path;
    QSize size;
    QHash<QChar, QRgb> palette;
    QStringList rows;
    QString error;

    bool fail(int line, const QString &what)
    {
        // Stores the message and returns false, so callers can return its result directly.
        error = QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what);
        return false;
    }

    bool paletteLine(int line, const QString &text)
    {
        // Matches one character, one space, '#' with six hex digits, then optionally whitespace
        // and any name; "r #ff8000 rust" maps 'r' to (255,128,0).
        static const QRegularExpression entry(QStringLiteral("^(\\S) #([0-9a-fA-F]{6})(\\s.*)?$"));
        const auto m = entry.match(text);
        if (!m.hasMatch())
            return fail(line, QStringLiteral("expected \"c #rrggbb name\" or \"pixels:\""));
        const QChar c = m.captured(1).at(0);
        const QRgb rgb = qRgb(m.captured(2).left(2).toInt(nullptr, 16),
                              m.captured(2).mid(2, 2).toInt(nullptr, 16),
                              m.captured(2).right(2).toInt(nullptr, 16));
        // '.' stays reserved for the background, and each character may be defined only once.
        if (c == u'.' || palette.contains(c))
            return fail(line, QStringLiteral("'%1' is defined twice or is the background").arg(c));
        // A black figure pixel would break the rule in checkFrame that the strip image is black
        // exactly where the mask is white.
        if ((rgb & 0xffffff) == 0)
            return fail(line, QStringLiteral("black is reserved for the background"));
        palette.insert(c, rgb);
        return true;
    }

    bool pixelLine(int line, const QString &text)
    {
        // Width is checked before the characters, so a short row reports its length rather than a
        // character.
        if (text.size() != size.width())
            return fail(line, QStringLiteral("row has %1 pixels, expected %2").arg(text.size()).arg(size.width()));
        for (qsizetype x = 0; x < text.size(); ++x) {
            if (text.at(x) != u'.' && !palette.contains(text.at(x)))
                return fail(line, QStringLiteral("column %1: '%2' is not in the palette").arg(x + 1).arg(text.at(x)));
        }
        rows.append(text);
        return true;
    }

    bool parse(const QStringList &lines)
    {
        bool inPixels = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &text = lines.at(i);
            const int line = int(i) + 1;
            // Empty lines and '#' lines are skipped only before "pixels:"; after it every line,
            // even an empty one, is a pixel row.
            if (!inPixels && (text.isEmpty() || text.startsWith(u'#')))
                continue;
            if (!inPixels && text == QStringLiteral("pixels:")) {
                inPixels = true;
                continue;
            }
            if (!(inPixels ? pixelLine(line, text) : paletteLine(line, text)))
                return false;
        }
        // The row count is checked once, at the end, and the message cites the last line. A file
        // without "pixels:" reports 0 rows.
        if (rows.size() != size.height())
            return fail(int(lines.size()), QStringLiteral("%1 pixel rows, expected %2").arg(rows.size()).arg(size.height()));
        return true;
    }

    QImage image() const
    {
        QImage img(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QChar c = rows.at(y).at(x);
                // Palette colours come from qRgb and are therefore opaque; only '.' is
                // transparent.
                img.setPixel(x, y, c == u'.' ? qRgba(0, 0, 0, 0) : palette.value(c));
            }
        }
        return img;
    }
};

} // namespace

PixelArt readPixelArt(const QString &path, QSize size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {{}, QStringLiteral("%1: cannot read: %2").arg(path, file.errorString())};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Dropping trailing empty lines keeps a final newline from counting as an extra pixel row.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    Parser parser{path, size, {}, {}, {}};
    if (!parser.parse(lines))
        return {{}, parser.error};
    return {parser.image(), {}};
}
