/*
 * Turns the text of a help file into numbered topics. parseHelpFile walks the lines once: a line
 * that starts with "===" and is not made only of "=" signs opens a new topic, and the lines after
 * it, until the next such line, become that topic's body. Lines before the first topic line are
 * dropped. Topics go into HelpFile in file order, and its index maps each number to a list
 * position for topic(). The first fault stops parsing and gives back an empty HelpFile with the
 * error text. loadHelpFile checks that the file exists, opens and is small enough before it hands
 * the UTF-8 text to the parser.
 */
#include "help/helpfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// Larger numbers are refused, so "=== 100000 Title ===" is an error.
constexpr int MaxTopicNumber = 99999;
// 8 MiB; a larger file is refused before any of it is read.
constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
const QString Fence = QStringLiteral("===");

// "=====" is not a topic line. "=== 1 A ===" is one, and so is "===x"; parseTopicLine then rejects
// the second.
bool isTopicLine(const QString &trimmed)
{
    if (!trimmed.startsWith(Fence))
        return false;
    // A line of "=" signs alone is a Markdown heading underline.
    for (QChar c : trimmed) {
        if (c != u'=')
            return true;
    }
    return false;
}

// The line number is 1-based, as the caller passes i + 1.
QString lineError(int line, const QString &what)
{
    return QCoreApplication::translate("HelpFile", "Line %1: %2").arg(line).arg(what);
}

// Reads "=== number title ===" into topic; returns an error text on a fault.
std::optional<QString> parseTopicLine(const QString &trimmed, int line, HelpTopic *topic)
{
    // A lone "=== ===" passes this check and fails below as having no number.
    if (trimmed.size() < 2 * Fence.size() || !trimmed.endsWith(Fence))
        return lineError(line, QCoreApplication::translate("HelpFile", "a topic line must read \"=== number title ===\"."));
    const QString inner = trimmed.mid(Fence.size(), trimmed.size() - 2 * Fence.size()).trimmed();
    if (inner.isEmpty())
        return lineError(line, QCoreApplication::translate("HelpFile", "the topic line has no topic number."));
    // The number is the text up to the first white space and the title is the rest; "14 How to
    // play" gives "14" and "How to play".
    qsizetype gap = 0;
    while (gap < inner.size() && !inner.at(gap).isSpace())
        ++gap;
    const QString numberText = inner.left(gap);
    bool ok = false;
    const int number = numberText.toInt(&ok);
    // The number must convert and also be made only of digits, and with the range check "0", "-3",
    // "1x" and "100000" all get the same message.
    const bool digitsOnly = !numberText.isEmpty()
        && std::all_of(numberText.cbegin(), numberText.cend(), [](QChar c) { return c.isDigit(); });
    if (!ok || !digitsOnly || number < 1 || number > MaxTopicNumber) {
        return lineError(line, QCoreApplication::translate("HelpFile", "the topic number \"%1\" is not a whole number from 1 to %2.")
                                   .arg(numberText).arg(MaxTopicNumber));
    }
    const QString title = inner.mid(gap).trimmed();
    if (title.isEmpty())
        return lineError(line, QCoreApplication::translate("HelpFile", "topic %1 has no title.").arg(number));
    // The topic is written only after every check has passed.
    topic->number = number;
    topic->title = title;
    return std::nullopt;
}

// Takes the list by value, so the caller's list is left as it was. Blank lines are dropped only at
// the ends, and the lines are joined with "\n" whatever their endings were.
QString bodyText(QStringList lines)
{
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace

// The pointer points into m_topics, so an add() after this call may leave it dangling.
const HelpTopic *HelpFile::topic(int number) const
{
    const auto it = m_index.constFind(number);
    return it == m_index.cend() ? nullptr : &m_topics.at(*it);
}

// The index gets the position the topic is about to take. A second topic with the same number
// would replace the index entry, which is why parseHelpFile refuses duplicates before it adds
// anything.
void HelpFile::add(HelpTopic topic)
{
    m_index.insert(topic.number, m_topics.size());
    m_topics.append(std::move(topic));
}

HelpFile parseHelpFile(const QString &text, QString *error)
{
    if (error)
        error->clear();
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);

    HelpFile file;
    // Kept only so that a duplicate's message can name the line of the first one.
    QMap<int, int> firstLine; // topic number -> line of its topic line
    std::optional<HelpTopic> current;
    QStringList body;
    // Returns a fresh HelpFile, so topics already collected are thrown away on a fault.
    const auto fail = [error](const QString &what) {
        if (error)
            *error = what;
        return HelpFile();
    };

    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // Body lines are kept untrimmed so that Markdown indentation survives.
        if (!isTopicLine(trimmed)) {
            if (current)
                body.append(line);
            continue;
        }
        HelpTopic next;
        if (const auto fault = parseTopicLine(trimmed, i + 1, &next))
            return fail(*fault);
        if (firstLine.contains(next.number)) {
            return fail(lineError(i + 1, QCoreApplication::translate("HelpFile", "topic %1 appears a second time; the first is on line %2.")
                                             .arg(next.number).arg(firstLine.value(next.number))));
        }
        firstLine.insert(next.number, i + 1);
        // A topic is finished only when the next topic line arrives; the last one is finished
        // after the loop.
        if (current) {
            current->markdown = bodyText(body);
            file.add(*current);
        }
        current = next;
        body.clear();
    }
    // Empty text, or text with no topic line, is a fault and not an empty help file.
    if (!current)
        return fail(QCoreApplication::translate("HelpFile", "the file holds no topics (a topic starts with a line such as \"=== 1 Sound effects ===\")."));
    current->markdown = bodyText(body);
    file.add(*current);
    return file;
}

HelpFile loadHelpFile(const QString &path, QString *error)
{
    QFile in(path);
    // Existence is checked apart from open() so that a missing file gets its own message.
    if (!in.exists()) {
        if (error)
            *error = QCoreApplication::translate("HelpFile", "the file does not exist.");
        return {};
    }
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("HelpFile", "the file cannot be read (%1).").arg(in.errorString());
        return {};
    }
    if (in.size() > MaxFileBytes) {
        if (error)
            *error = QCoreApplication::translate("HelpFile", "the file is too large for a help file (%1 bytes).").arg(in.size());
        return {};
    }
    // Parse errors pass straight through to error.
    return parseHelpFile(QString::fromUtf8(in.readAll()), error);
}
