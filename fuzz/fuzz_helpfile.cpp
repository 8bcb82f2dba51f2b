// The help file as a person may edit it: either one error and no topics, or
// topics numbered 1 to 99999, each once, each found by its number.
#include "fuzzcheck.h"
#include "help/helpfile.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(inputBytes(data, size));
    QString error = QStringLiteral("not cleared");
    const HelpFile file = parseHelpFile(text, &error);
    if (!error.isEmpty()) {
        check(file.isEmpty() && file.topics().isEmpty(), "a broken file has no topics", error);
        return 0;
    }
    check(!file.isEmpty(), "a good file has topics");
    QSet<int> seen;
    for (const HelpTopic &topic : file.topics()) {
        const QString number = QString::number(topic.number);
        check(topic.number >= 1 && topic.number <= 99999, "topic numbers are 1 to 99999", number);
        check(!seen.contains(topic.number), "each topic number once", number);
        seen.insert(topic.number);
        const HelpTopic *found = file.topic(topic.number);
        check(found && found->number == topic.number && found->title == topic.title, "a topic is found by its number",
              number);
        check(!topic.title.isEmpty() && !topic.title.contains(u'\n'), "a title is one line", topic.title);
    }
    check(!file.topic(0) && !file.topic(100000), "no topic beyond the numbers");
    return 0;
}
