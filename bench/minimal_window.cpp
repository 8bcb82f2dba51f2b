// The yardstick of the end-to-end figures: the least a Qt Widgets program does
// on the same display. A main window with a menu bar, the game's own kind of
// window, for start-up; its client area swaps colour at each press of the left
// button, the plainest repaint a click can bring, for the click -> drawn round
// trip; and one classic tick (55 ms, on a precise timer) after a press of the
// right button, as a hit brings the first death frame, for that round trip
// with a timer's wake-up in it.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Swatch : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton)
            QTimer::singleShot(55, Qt::PreciseTimer, this, &Swatch::swap);
        else
            swap();
    }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_dark ? Qt::darkGreen : Qt::white); }

private:
    void swap()
    {
        m_dark = !m_dark;
        update();
    }

    bool m_dark = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    for (const char *title : {"&Game", "&Options", "&Help"}) {
        QAction *close = window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("&Close"));
        QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
    }
    window.setCentralWidget(new Swatch);
    window.resize(480, 320);
    window.show();
    return app.exec();
}
