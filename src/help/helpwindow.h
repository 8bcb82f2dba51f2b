#pragma once

#include "help/helpfile.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

// The help window "Trigoza Help": the contents on the left with a search
// field that filters them by title and text, the chosen topic on the right.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(HelpFile file, QWidget *parent = nullptr);

    // Shows the topic and selects it in the contents; false if there is none.
    bool showTopic(int number);
    int currentTopic() const { return m_current; }

private:
    void filter(const QString &text);
    void showFirstListed();
    void followLink(const QUrl &url);

    HelpFile m_file;
    QStringList m_plainText; // each topic's text without markup, for the search
    QLineEdit *m_search = nullptr;
    QListWidget *m_contents = nullptr;
    QTextBrowser *m_text = nullptr;
    int m_current = 0;
};

// The Markdown of a topic with its title as the heading.
QString topicMarkdown(const HelpTopic &topic);
