/*
 * Shows the whole help file in a window with a searchable contents list on the left and the chosen
 * topic on the right. Each list row, each entry of m_file.topics() and each entry of m_plainText
 * share an index because the constructor fills all three in one loop, and filter relies on this.
 * Each list item stores its topic number, and a selection turns into showTopic(). Clicked links
 * arrive at followLink: "topic:" links open another topic here and all other links go to the
 * desktop.
 */
#include "help/helpwindow.h"

#include "theme/icons.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

// The same Markdown is used in this window and in popups.
QString topicMarkdown(const HelpTopic &topic)
{
    return QStringLiteral("## %1\n\n%2\n").arg(topic.title, topic.markdown);
}

HelpWindow::HelpWindow(HelpFile file, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_file(std::move(file))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Trigoza Help"));
    setWindowIcon(mainIcon());
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(tr("Search the help"));
    m_search->setClearButtonEnabled(true);
    m_contents = new QListWidget;
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_text = new QTextBrowser;
    m_text->setObjectName(QStringLiteral("HelpText"));
    // The browser does not follow links itself, so anchorClicked reaches followLink.
    m_text->setOpenLinks(false);

    // Plain text is made once here, so that a search does not parse the Markdown again on every
    // keystroke.
    for (const HelpTopic &topic : m_file.topics()) {
        auto *item = new QListWidgetItem(topic.title, m_contents);
        item->setData(Qt::UserRole, topic.number);
        QTextDocument doc;
        doc.setMarkdown(topic.markdown);
        m_plainText.append(doc.toPlainText());
    }

    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_search);
    leftLayout->addWidget(m_contents);
    auto *splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(m_text);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(760, 520);

    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::filter);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::showFirstListed);
    // currentItemChanged can pass null, for example when the list is emptied.
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            showTopic(item->data(Qt::UserRole).toInt());
    });
    connect(m_text, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    // An empty help file leaves the text pane blank and m_current at 0.
    if (!m_file.isEmpty())
        showTopic(m_file.topics().first().number);
}

bool HelpWindow::showTopic(int number)
{
    // For an unknown number nothing changes, and false is returned.
    const HelpTopic *topic = m_file.topic(number);
    if (!topic)
        return false;
    m_current = number;
    m_text->setMarkdown(topicMarkdown(*topic));
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem *item = m_contents->item(row);
        // Selecting only when the item differs stops a loop: setCurrentItem would fire
        // currentItemChanged, which calls showTopic again.
        if (item->data(Qt::UserRole).toInt() == number && m_contents->currentItem() != item)
            m_contents->setCurrentItem(item);
    }
    return true;
}

void HelpWindow::filter(const QString &text)
{
    const QString needle = text.trimmed();
    for (int row = 0; row < m_contents->count(); ++row) {
        // An empty or blank search shows every row. Otherwise the match ignores case, so "SOUND"
        // matches the title "Sound effects".
        const bool match = needle.isEmpty()
            || m_file.topics().at(row).title.contains(needle, Qt::CaseInsensitive)
            || m_plainText.at(row).contains(needle, Qt::CaseInsensitive);
        m_contents->item(row)->setHidden(!match);
    }
}

void HelpWindow::showFirstListed()
{
    // Return shows the first row the filter left visible; when none is left, nothing happens.
    for (int row = 0; row < m_contents->count(); ++row) {
        if (!m_contents->item(row)->isHidden()) {
            showTopic(m_contents->item(row)->data(Qt::UserRole).toInt());
            return;
        }
    }
}

void HelpWindow::followLink(const QUrl &url)
{
    // "topic:14" has the path "14", which gives 14. A path that is not a number gives 0, which no
    // topic has, so showTopic leaves the view unchanged.
    if (url.scheme() == QLatin1String("topic"))
        showTopic(url.path().toInt());
    else
        QDesktopServices::openUrl(url);
}
