// Boxes shown inside a full-screen window that hosts them: over it, centred,
// with the keyboard, the window below taking no input meanwhile, and titled
// as the box while it is open; a window that hosts none leaves the box a
// window of its own.
#include "ui/dialoginset.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// A window that counts the mouse presses and key presses reaching its own handlers, so a test can
// show that none got past the box.
class Host : public QWidget
{
public:
    int presses = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

// Runs check once dialog shows, from the event loop it runs.
template <class Check>
void whenShown(QDialog &dialog, Check check)
{
    // Posted with the dialog as its context, it runs inside the event loop that exec() starts.
    // While the dialog is not yet visible it posts itself again for the next turn. The dialog is
    // captured by reference and must outlive every posted call.
    QTimer::singleShot(0, &dialog, [&dialog, check] {
        if (dialog.isVisible())
            check();
        else
            whenShown(dialog, check);
    });
}
} // namespace

class TestDialogInset : public QObject
{
    Q_OBJECT
private slots:
    void boxInsideTheHost();
    void inputBoxTakesTheKeyboard();
    void windowThatHostsNone();
};

void TestDialogInset::boxInsideTheHost()
{
    Host host;
    host.setWindowTitle(QStringLiteral("Trigoza"));
    host.setGeometry(0, 0, 800, 600);
    setHostsDialogs(&host, true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QMessageBox box(QMessageBox::Information, QStringLiteral("Results"), QStringLiteral("You are fast!"),
                    QMessageBox::Ok, &host);
    insetDialog(box);
    bool checked = false;
    whenShown(box, [&] {
        QVERIFY(!box.isWindow());
        QCOMPARE(box.window(), &host);
        // The box's centre must lie within 2 px of the host's centre across and within 20 px down
        // or up.
        const QPoint offCentre = box.mapTo(&host, box.rect().center()) - host.rect().center();
        QVERIFY2(qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 20, qPrintable(QStringLiteral("%1,%2")
                                                                                 .arg(offCentre.x())
                                                                                 .arg(offCentre.y())));
        QCOMPARE(host.windowTitle(), QStringLiteral("Results"));
        QVERIFY(box.isAncestorOf(QApplication::focusWidget()));
        // Clicks with both buttons near the host's top-left corner, on whatever child covers that
        // point. Neither press may reach the host's own handler.
        QTest::mouseClick(host.childAt(10, 10), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(host.childAt(10, 10), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(host.presses, 0);
        checked = true;
        // Return on the focused button accepts the box with Ok, which ends exec() below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(box.exec(), int(QMessageBox::Ok));
    QVERIFY(checked);
    // Once the box has closed, the host has its own title back and no key press reached it.
    QCOMPARE(host.windowTitle(), QStringLiteral("Trigoza"));
    QCOMPARE(host.keys, 0);
}

void TestDialogInset::inputBoxTakesTheKeyboard()
{
    Host host;
    host.setGeometry(0, 0, 640, 480);
    setHostsDialogs(&host, true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.setFocus();

    QInputDialog box(&host);
    box.setWindowTitle(QStringLiteral("Congratulations"));
    box.setTextValue(QStringLiteral("Anonymous"));
    insetDialog(box);
    whenShown(box, [&] {
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kid"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    // The check uses endsWith rather than equality, so it holds whether the typed text replaced
    // the preset value or followed it.
    QVERIFY2(box.textValue().endsWith(QStringLiteral("Kid")), qPrintable(box.textValue()));
    QCOMPARE(host.keys, 0);
}

void TestDialogInset::windowThatHostsNone()
{
    Host host;
    host.show();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Trigoza"), QStringLiteral("x"), QMessageBox::Ok,
                    &host);
    insetDialog(box);
    whenShown(box, [&] {
        // Without setHostsDialogs the box stays a window of its own. accept() ends exec() so the
        // test does not wait forever.
        QVERIFY(box.isWindow());
        box.accept();
    });
    box.exec();
}

QTEST_MAIN(TestDialogInset)
#include "tst_dialoginset.moc"
