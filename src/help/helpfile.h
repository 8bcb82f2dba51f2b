#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The help file "Trigoza.hlp" is plain UTF-8 text that a person can edit:
//
//     Anything before the first topic is a comment.
//     === 14 How to play ===
//     The topic's body, in Markdown, up to the next topic line.
//
// A topic line starts with "===", then the topic number (a whole number from
// 1 to 99999), the title, and "===" again. A line made of "=" signs only is
// Markdown (a heading underline), not a topic line. In a body, a link to
// "topic:N" leads to topic N.

struct HelpTopic
{
    int number = 0;
    QString title;
    QString markdown;
};

class HelpFile
{
public:
    // Topics in the order in which the file gives them (the contents).
    const QList<HelpTopic> &topics() const { return m_topics; }
    const HelpTopic *topic(int number) const;
    bool isEmpty() const { return m_topics.isEmpty(); }

    void add(HelpTopic topic);

private:
    QList<HelpTopic> m_topics;
    QMap<int, qsizetype> m_index;
};

// Parses the text of a help file. On a fault the result is empty and *error
// (when given) names the fault and its line; a good file leaves *error empty.
HelpFile parseHelpFile(const QString &text, QString *error);

// Reads and parses the help file at path; a file that cannot be read is a
// fault like a broken one.
HelpFile loadHelpFile(const QString &path, QString *error);
