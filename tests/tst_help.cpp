/*
 * Checks the help file format and the viewer built on it. parseHelpFile turns text with fenced
 * "=== number title ===" lines into numbered topics, and a broken text gives no topics and a
 * message naming the line. loadHelpFile does the same from a path. QtHelpViewer loads one file and
 * opens either a contents window (list, search field and text browser) or a small popup for one
 * topic. On a missing or broken file it shows a single message box however often it is asked, and
 * quit() closes whatever is open.
 */
#include "help/helpfile.h"
#include "help/helppopup.h"
#include "help/helpviewer.h"
#include "help/helpwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTextBrowser>
#include <QtTest>

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void topicBodies();
    void shippedFileHasEveryTopicTheGameAsksFor();
    void missingFile();
    void contentsWindowListsAndSearches();
    void popupShowsTopicAndClosesOnKey();
    void popupForUnknownTopicSaysSo();
    void brokenFileGivesOneMessage_data();
    void brokenFileGivesOneMessage();
    void quitClosesEverything();

private:
    static QList<QMessageBox *> visibleMessageBoxes();
};

// Each row gives a text, its topic numbers in file order and a piece of the expected message. A
// broken text yields no topics at all, not even those read before the error.
void TestHelp::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers"); // in file order; empty when broken
    QTest::addColumn<QString>("error");      // a part of the expected message

    // Text before the first topic line is a comment, and topics keep file order: 14 comes before
    // 1.
    QTest::newRow("two topics after a comment")
        << "comment\n=== 14 How to play ===\nbody\n=== 1 Sound effects ===\nsound\n" << QList<int>{14, 1} << "";
    // A leading byte order mark and CRLF line ends are accepted.
    QTest::newRow("CRLF and BOM") << QString(QChar(0xFEFF)) + "=== 3 Aim ===\r\nAim body\r\n" << QList<int>{3} << "";
    // Lines made only of equals signs, as Markdown puts under a heading, stay in the body instead
    // of opening a topic.
    QTest::newRow("underline of equals signs is Markdown")
        << "=== 5 Clear ===\nHeading\n=======\n===\ntext\n" << QList<int>{5} << "";
    QTest::newRow("blanks around the fences") << "  ===   7   Animation  ===  \nx\n" << QList<int>{7} << "";
    QTest::newRow("empty text") << "" << QList<int>{} << "no topics";
    QTest::newRow("comments only") << "just words\nno topics here\n" << QList<int>{} << "no topics";
    // Lines are counted from 1. A line that opens with the fence but lacks the closing one is an
    // error, not body text.
    QTest::newRow("no closing fence") << "=== 1 Sound\nx\n" << QList<int>{} << "Line 1: a topic line must read";
    QTest::newRow("number not numeric") << "=== 1 A ===\n\n=== two Two ===\n" << QList<int>{} << "Line 3: the topic number \"two\"";
    // Only plain digits count: a sign, zero and 123456 are each refused, and the message quotes
    // the number as written.
    QTest::newRow("number with sign") << "=== +4 Aim ===\n" << QList<int>{} << "Line 1: the topic number \"+4\"";
    QTest::newRow("number zero") << "=== 0 Zero ===\n" << QList<int>{} << "Line 1: the topic number \"0\"";
    QTest::newRow("number too large") << "=== 123456 Big ===\n" << QList<int>{} << "Line 1: the topic number \"123456\"";
    QTest::newRow("no number") << "=== ===\n" << QList<int>{} << "Line 1: the topic line has no topic number";
    QTest::newRow("title missing") << "text\n=== 5 ===\n" << QList<int>{} << "Line 2: topic 5 has no title";
    QTest::newRow("duplicate number")
        << "=== 1 One ===\na\n=== 2 Two ===\n=== 1 Again ===\n" << QList<int>{} << "Line 4: topic 1 appears a second time; the first is on line 1";
}

void TestHelp::parse()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, error);

    // The message starts out non-empty, so a clean parse has to clear it and not merely leave it
    // alone.
    QString message = QStringLiteral("not cleared");
    const HelpFile file = parseHelpFile(text, &message);
    QList<int> found;
    for (const HelpTopic &topic : file.topics())
        found.append(topic.number);
    QCOMPARE(found, numbers);
    if (error.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.contains(error), qPrintable(message));
}

// Titles keep their inner spaces. A body loses its surrounding blank lines and its CR characters
// but keeps leading indentation and inner blank lines. A topic with nothing under it has an empty
// body, and an unknown number gives nullptr. A null message pointer is accepted.
void TestHelp::topicBodies()
{
    const HelpFile file = parseHelpFile(QStringLiteral("=== 3 Aim  lines ===\r\n\r\n  indented\r\n\r\nlast\r\n\r\n"
                                                       "=== 4 Next ===\n"),
                                        nullptr);
    QVERIFY(file.topic(3));
    QCOMPARE(file.topic(3)->title, QStringLiteral("Aim  lines"));
    QCOMPARE(file.topic(3)->markdown, QStringLiteral("  indented\n\nlast"));
    QCOMPARE(file.topic(4)->markdown, QString());
    QCOMPARE(file.topic(9), nullptr);
}

void TestHelp::shippedFileHasEveryTopicTheGameAsksFor()
{
    // TRIGOZA_APPDIR is joined to the file name as it stands, so it must end with a separator. The
    // game asks for topics 1 to 17, and each needs a body that is more than whitespace.
    const QString path = qEnvironmentVariable("TRIGOZA_APPDIR") + QStringLiteral("Trigoza.hlp");
    QString error;
    const HelpFile file = loadHelpFile(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(path + QStringLiteral(": ") + error));
    for (int topic : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
        QVERIFY2(file.topic(topic), qPrintable(QStringLiteral("topic %1").arg(topic)));
        QVERIFY(!file.topic(topic)->markdown.trimmed().isEmpty());
    }
}

void TestHelp::missingFile()
{
    QString error;
    // A missing file gives an empty HelpFile and a message saying it does not exist.
    const HelpFile file = loadHelpFile(QStringLiteral("/nonexistent/Trigoza.hlp"), &error);
    QVERIFY(file.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("does not exist")), qPrintable(error));
}

void TestHelp::contentsWindowListsAndSearches()
{
    // With the good data file the list holds two entries and starts on the first, topic 2, with
    // its body shown.
    QtHelpViewer viewer(QFINDTESTDATA("data/help/good.hlp"));
    viewer.showContents();
    HelpWindow *window = viewer.contentsWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Trigoza Help"));

    auto *contents = window->findChild<QListWidget *>(QStringLiteral("HelpContents"));
    auto *text = window->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    QCOMPARE(contents->count(), 2);
    QCOMPARE(contents->item(0)->text(), QStringLiteral("Second first"));
    QCOMPARE(window->currentTopic(), 2);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Body of two.")));

    // The search looks at the text as shown: "Move" is bold in the file.
    window->findChild<QLineEdit *>(QStringLiteral("HelpSearch"))->setText(QStringLiteral("move THE"));
    // The search ignores case: "move THE" keeps topic 14 and hides topic 2.
    QVERIFY(contents->item(0)->isHidden());
    QVERIFY(!contents->item(1)->isHidden());

    // Picking a row shows that row's topic.
    contents->setCurrentRow(1);
    QCOMPARE(window->currentTopic(), 14);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Your first duel")));

    // A topic: link moves the text and the list selection together.
    emit text->anchorClicked(QUrl(QStringLiteral("topic:2")));
    QCOMPARE(window->currentTopic(), 2);
    QCOMPARE(contents->currentRow(), 0);

    viewer.showContents(); // a second request raises the same window
    QCOMPARE(viewer.contentsWindow(), window);

    // The window must be active for the Escape press to reach the search field; Escape then hides
    // the window.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->findChild<QLineEdit *>(QStringLiteral("HelpSearch")), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void TestHelp::popupShowsTopicAndClosesOnKey()
{
    // The owner is shown so the popup opens over a visible window.
    QWidget owner;
    owner.show();
    QtHelpViewer viewer(QFINDTESTDATA("data/help/good.hlp"));
    viewer.showPopup(14, &owner);
    // A QPointer turns null once the popup is destroyed, which is how the checks below see it
    // close. QTRY_VERIFY keeps waiting in case the destruction happens in a later event loop turn.
    QPointer<HelpPopup> popup = viewer.popup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(popup->windowFlags().testFlag(Qt::Popup));
    QVERIFY(popup->text().contains(QStringLiteral("Move the mouse to draw.")));
    QVERIFY2(popup->height() < 150, "a short topic gets a small popup"); // three lines of text


    // A Space press closes and destroys the popup; a left click below does the same for another
    // topic.
    QTest::keyClick(popup, Qt::Key_Space);
    QTRY_VERIFY(!popup);

    viewer.showPopup(2, &owner);
    popup = viewer.popup();
    QTest::mouseClick(popup, Qt::LeftButton);
    QTRY_VERIFY(!popup);
}

// An unknown topic still opens a popup, here with no owner, saying the file has no such topic;
// quit() then closes it.
void TestHelp::popupForUnknownTopicSaysSo()
{
    QtHelpViewer viewer(QFINDTESTDATA("data/help/good.hlp"));
    viewer.showPopup(99, nullptr);
    QVERIFY(viewer.popup());
    QVERIFY(viewer.popup()->text().contains(QStringLiteral("has no topic 99")));
    viewer.quit();
}

void TestHelp::brokenFileGivesOneMessage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/Trigoza.hlp") << QStringLiteral("does not exist");
    QTest::newRow("broken") << QFINDTESTDATA("data/help/broken.hlp") << QStringLiteral("Line 5: topic 1 appears a second time");
}

void TestHelp::brokenFileGivesOneMessage()
{
    QFETCH(QString, path);
    QFETCH(QString, problem);
    {
        // Two contents requests and one popup request on a bad file give no window, no popup and
        // exactly one box. That box names the native path and the problem.
        QtHelpViewer viewer(path);
        viewer.showContents();
        viewer.showPopup(14, nullptr);
        viewer.showContents();
        QVERIFY(!viewer.contentsWindow());
        QVERIFY(!viewer.popup());
        const QList<QMessageBox *> boxes = visibleMessageBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first()->text().contains(QDir::toNativeSeparators(path)), qPrintable(boxes.first()->text()));
        QVERIFY2(boxes.first()->text().contains(problem), qPrintable(boxes.first()->text()));
    }
    // Once the viewer is gone its box closes too, which may take some event loop turns.
    QTRY_VERIFY(visibleMessageBoxes().isEmpty());
}

void TestHelp::quitClosesEverything()
{
    // quit() closes the contents window and the popup alike, and QTRY_VERIFY waits for both
    // pointers to turn null.
    QtHelpViewer viewer(QFINDTESTDATA("data/help/good.hlp"));
    viewer.showContents();
    viewer.showPopup(2, nullptr);
    QVERIFY(viewer.contentsWindow() && viewer.popup());
    viewer.quit();
    QTRY_VERIFY(!viewer.contentsWindow() && !viewer.popup());
}

// Gathers message boxes among the top-level widgets and keeps only visible ones, so a box that has
// closed but still exists is not counted.
QList<QMessageBox *> TestHelp::visibleMessageBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
