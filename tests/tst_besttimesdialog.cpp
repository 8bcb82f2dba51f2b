/*
 * Tests BestTimesDialog over a SettingsStore in a temporary directory, with a plain 300×40 widget
 * at (200, 150) as its main window. Each test writes a table, opens the dialog through open(),
 * whose close callback counts into m_closed, and checks its window, its two text columns or its
 * buttons. Reset is tested by answering the confirmation box with BoxAnswer, which must be armed
 * before the click that opens the box; the result is checked in the labels, the dialog's position
 * and a copy of the file on disk.
 */
#include "ui/placement.h"
#include "besttimes/besttimesdialog.h"
#include "settings/settingsstore.h"
#include "support/modalwindows.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString Scores = QStringLiteral("Scores");
// Each rank is its number, a full stop and two blanks, then the name; every line ends in a
// newline, the last one too.
const QString DefaultNames = QStringLiteral("1.  Anonymous\n2.  Anonymous\n3.  Anonymous\n4.  Anonymous\n5.  Anonymous\n");
// Each score is shown as stored, followed by " ms".
const QString DefaultScores = QStringLiteral("999999 ms\n999999 ms\n999999 ms\n999999 ms\n999999 ms\n");

// Ten values Name1, Score1, ... Name5, Score5; a null text leaves the key out.
void writeTable(SettingsStore &store, const QStringList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        // Even index i gives a Name key and odd i a Score key, rank i/2 + 1, e.g. i = 9 gives
        // Score5; a shorter list only writes its own keys.
        const QString key = (i % 2 ? QStringLiteral("Score%1") : QStringLiteral("Name%1")).arg(i / 2 + 1);
        if (!values.at(i).isNull())
            store.setValue(Scores, key, values.at(i));
    }
    store.sync();
}

QStringList defaultTable()
{
    QStringList values;
    for (int rank = 1; rank <= 5; ++rank)
        values << QStringLiteral("Anonymous") << QStringLiteral("999999");
    return values;
}

QPoint placeBeside(const QWidget &mainWindow, const QWidget &dialog)
{
    // The expected position comes from the same placeNear call with the main window's frame, the
    // dialog's frame size and the primary screen's free area.
    return placeNear(mainWindow.frameGeometry(), dialog.frameGeometry().size(),
                     QGuiApplication::primaryScreen()->availableGeometry());
}

// Answers the next modal box with key once it shows; records what it showed.
struct BoxAnswer
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

    // Takes down title, text, icon and default button before answering, since the box is gone
    // after the answer. Y clicks the Yes button; any other key is sent to the box as a key press.
    void arm(Qt::Key key)
    {
        whenModalShows<QMessageBox>([this, key](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            defaultButton = box->standardButton(box->defaultButton());
            if (key == Qt::Key_Y)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, key);
        });
    }
};

} // namespace

class TestBestTimesDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout();
    void columns_data();
    void columns();
    void showsWhatAnotherCopyWrote();
    void reset_data();
    void reset();
    void closing_data();
    void closing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<QWidget> m_main;
    // Counts calls of the close callback that open() hands to the dialog.
    int m_closed = 0;
    std::unique_ptr<BestTimesDialog> open();
};

void TestBestTimesDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("Trigoza.ini")));
    m_main = std::make_unique<QWidget>();
    // A fixed main window makes placeBeside give the same result on every run.
    m_main->setGeometry(200, 150, 300, 40);
    m_closed = 0;
}

void TestBestTimesDialog::cleanup()
{
    // Torn down in reverse order of creation, so the store is gone before its directory is
    // deleted.
    m_main.reset();
    m_store.reset();
    m_dir.reset();
}

std::unique_ptr<BestTimesDialog> TestBestTimesDialog::open()
{
    return std::make_unique<BestTimesDialog>(*m_store, m_main.get(), [this] { ++m_closed; });
}

void TestBestTimesDialog::layout()
{
    writeTable(*m_store, defaultTable());
    const auto window = open();

    QCOMPARE(window->windowTitle(), QStringLiteral("Best Times"));
    // Size is fixed at 4215 by 2130 twips; equal minimum and maximum mean it cannot be resized.
    QCOMPARE(window->size(), QSize(twipsToPixelsX(4215), twipsToPixelsY(2130)));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->pos(), placeBeside(*m_main, *window));
    const auto *captions = window->findChild<QLabel *>(QStringLiteral("CaptionsLabel"));
    QVERIFY(captions);
    // The captions line is 6 blanks, "Name", 35 blanks and "Time".
    QCOMPARE(captions->text(), QString(6, u' ') + "Name" + QString(35, u' ') + "Time");
    QVERIFY(captions->font().bold());
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("NamesLabel"))->font().bold());
    const auto *frame = window->findChild<QFrame *>(QStringLiteral("ScoresFrame"));
    QVERIFY(frame);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("ScoresLabel"))->parentWidget(), frame);
    const auto *ok = window->findChild<QPushButton *>(QStringLiteral("OK"));
    const auto *reset = window->findChild<QPushButton *>(QStringLiteral("ResetScoresButton"));
    QVERIFY(ok && reset);
    QVERIFY(ok->isDefault());
    QCOMPARE(reset->text(), QStringLiteral("&Reset Scores"));
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // OK has focus first and Tab moves it to Reset Scores.
    QCOMPARE(window->focusWidget(), ok);
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QCOMPARE(window->focusWidget(), reset);
}

void TestBestTimesDialog::columns_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("scores");

    QTest::newRow("default table") << defaultTable() << DefaultNames << DefaultScores;
    // Scores are not parsed or reformatted and names are not escaped: leading zeros and blanks,
    // non-numbers and markup show exactly as stored.
    QTest::newRow("times shown as stored")
        << QStringList{"Ann", "187.3456", "Bob", "0200.50", "Cy", " 300", "  Di", "fast", "<b>Ed</b>", "999999"}
        << "1.  Ann\n2.  Bob\n3.  Cy\n4.    Di\n5.  <b>Ed</b>\n"
        << "187.3456 ms\n0200.50 ms\n 300 ms\nfast ms\n999999 ms\n";
    // A missing name leaves the bare "2.  " prefix, and a missing score leaves a bare " ms".
    QStringList missing = defaultTable();
    missing[2] = QString();
    missing[9] = QString();
    QTest::newRow("missing keys show bare prefixes")
        << missing << "1.  Anonymous\n2.  \n3.  Anonymous\n4.  Anonymous\n5.  Anonymous\n"
        << "999999 ms\n999999 ms\n999999 ms\n999999 ms\n ms\n";
    // An empty list writes no keys, so every rank shows only its prefix and every score only "
    // ms".
    QTest::newRow("no table at all") << QStringList() << "1.  \n2.  \n3.  \n4.  \n5.  \n"
                                     << " ms\n ms\n ms\n ms\n ms\n";
}

void TestBestTimesDialog::columns()
{
    QFETCH(QStringList, table);
    QFETCH(QString, names);
    QFETCH(QString, scores);
    writeTable(*m_store, table);

    const auto window = open();

    QCOMPARE(labelText(*window, "NamesLabel"), names);
    QCOMPARE(labelText(*window, "ScoresLabel"), scores);
}

void TestBestTimesDialog::showsWhatAnotherCopyWrote()
{
    writeTable(*m_store, defaultTable());
    // The store reads the file before the test writes it over behind the store's back.
    QCOMPARE(m_store->value(Scores, QStringLiteral("Name1")), QStringLiteral("Anonymous"));
    QFile file(m_store->fileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Scores]\nName1=Other\nScore1=123.5\n");
    file.close();

    const auto window = open();

    // Other and 123.5 show that the dialog reads what is on disk now; rank 2 has no keys left in
    // the new file.
    QVERIFY(labelText(*window, "NamesLabel").startsWith(QStringLiteral("1.  Other\n2.  \n")));
    QVERIFY(labelText(*window, "ScoresLabel").startsWith(QStringLiteral("123.5 ms\n ms\n")));
}

void TestBestTimesDialog::reset_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("No") << int(Qt::Key_N) << false;
    // Enter gives No because No is the box's default button.
    QTest::newRow("Enter takes No") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("Yes") << int(Qt::Key_Y) << true;
}

void TestBestTimesDialog::reset()
{
    QFETCH(int, key);
    QFETCH(bool, cleared);
    const QStringList table = {"Ann", "100.25", "Bob", "200", "Cy", "300", "Di", "400", "Ed", "500"};
    writeTable(*m_store, table);
    const auto window = open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString names = labelText(*window, "NamesLabel");
    // Moving the dialog away shows whether a reset places it beside the main window again: it
    // moves only when the table is cleared.
    const QPoint dragged = window->pos() + QPoint(37, 23);
    window->move(dragged);

    BoxAnswer answer;
    answer.arm(static_cast<Qt::Key>(key));
    window->findChild<QPushButton *>(QStringLiteral("ResetScoresButton"))->click();

    QCOMPARE(answer.title, QStringLiteral("Reset Scores"));
    QCOMPARE(answer.text, QStringLiteral("Are you sure you want to clear all high scores?"));
    QCOMPARE(answer.icon, QMessageBox::Question);
    QCOMPARE(answer.defaultButton, QMessageBox::No);
    QVERIFY(window->isVisible());
    QCOMPARE(labelText(*window, "NamesLabel"), cleared ? DefaultNames : names);
    QCOMPARE(window->pos(), cleared ? placeBeside(*m_main, *window) : dragged);
    // A separate store on a copy of the file shows what is on disk and not what m_store may hold
    // in memory.
    SettingsStore onDisk(m_store->fileName() + QStringLiteral(".x"));
    QVERIFY(QFile::copy(m_store->fileName(), onDisk.fileName()));
    onDisk.sync();
    QCOMPARE(onDisk.value(Scores, QStringLiteral("Score1")), cleared ? "999999" : "100.25");
    QCOMPARE(onDisk.value(Scores, QStringLiteral("Name5")), cleared ? "Anonymous" : "Ed");
    // Resetting, confirmed or not, never closes the dialog.
    QCOMPARE(m_closed, 0);
}

void TestBestTimesDialog::closing_data()
{
    // 0 stands for closing the window the way its title bar button does.
    QTest::addColumn<int>("key"); // 0: the title bar's close button

    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("close button") << 0;
}

void TestBestTimesDialog::closing()
{
    QFETCH(int, key);
    writeTable(*m_store, defaultTable());
    const auto window = open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    if (key)
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key));
    else
        window->close();

    QVERIFY(!window->isVisible());
    // Each way of closing calls the close callback exactly once.
    QCOMPARE(m_closed, 1);
}

QTEST_MAIN(TestBestTimesDialog)
#include "tst_besttimesdialog.moc"
