#include "about/aboutdialog.h"

#include "about/dialogframe.h"
#include "about/placement.h"
#include "shell/twips.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

About_Trigoza::About_Trigoza(const QIcon &mainIcon, QWidget *mainWindow, std::function<void()> onClosed,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_mainIcon(mainIcon)
    , m_onClosed(std::move(onClosed))
{
    setUpGameDialog(this, QStringLiteral("About_Trigoza"), QStringLiteral("About Trigoza"), 4455, 2370);
    createControls();
    PlaceNearMainWindow(this, mainWindow);
}

QString About_Trigoza::webPageAddress()
{
    return QStringLiteral("https://trigoza.example.org");
}

QString About_Trigoza::emailAddress()
{
    return QStringLiteral("support@trigoza.example.org");
}

QString About_Trigoza::versionText()
{
    return QStringLiteral("Version %1.%2.%3\n%4\n%5")
        .arg(TRIGOZA_VERSION_MAJOR)
        .arg(TRIGOZA_VERSION_MINOR)
        .arg(TRIGOZA_VERSION_PATCH)
        .arg(QStringLiteral("\u00A9 2026 Trigoza developers"), QStringLiteral("Free to play and share."));
}

void About_Trigoza::createControls()
{
    Title = label(QStringLiteral("Trigoza"), "Title", this);
    QFont bold = font();
    bold.setBold(true);
    Title->setFont(bold);
    Title->adjustSize();
    Title->move(twipsToPixelsX(795), twipsToPixelsY(165));

    Version = label(versionText(), "Version", this);
    Version->setWordWrap(true);
    const int versionWidth = twipsToPixelsX(2220);
    Version->setGeometry(twipsToPixelsX(795), twipsToPixelsY(375), versionWidth, Version->heightForWidth(versionWidth));

    URL_Label = label(QStringLiteral("Web site: ") + webPageAddress(), "URL_Label", this);
    URL_Label->adjustSize();
    URL_Label->move(twipsToPixelsX(795), twipsToPixelsY(1170));
    URL_Label->setCursor(pointingHandCursor());
    URL_Label->installEventFilter(this);

    Email = label(QStringLiteral("Email: ") + emailAddress(), "Email", this);
    Email->adjustSize();
    Email->move(twipsToPixelsX(795), twipsToPixelsY(1395));

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(twipsRect(3360, 120, 975, 330));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);

    QWidget::setTabOrder(Version, OK);
    QWidget::setTabOrder(OK, URL_Label);
    QWidget::setTabOrder(URL_Label, Title);
    QWidget::setTabOrder(Title, Email);
}

void About_Trigoza::OpenWebPage()
{
    QDesktopServices::openUrl(QUrl(webPageAddress()));
}

void About_Trigoza::done(int result)
{
    QDialog::done(result);
    if (m_onClosed)
        m_onClosed();
}

void About_Trigoza::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    m_mainIcon.paint(&painter, QRect(twipsToPixelsX(120), twipsToPixelsY(120), 32, 32));
    DrawEtchedLine(this, painter, 795, 1650, 3495);
}

bool About_Trigoza::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == URL_Label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && URL_Label->rect().contains(mouse->position().toPoint())) {
            OpenWebPage();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DrawEtchedLine(const QWidget *window, QPainter &painter, int x, int y, int width)
{
    painter.save();
    painter.setPen(QPen(window->palette().color(QPalette::Dark), 0));
    painter.drawLine(twipsToPixelsX(x), twipsToPixelsY(y), twipsToPixelsX(x + width), twipsToPixelsY(y));
    painter.setPen(QPen(window->palette().color(QPalette::Light), 0));
    painter.drawLine(twipsToPixelsX(x - 20), twipsToPixelsY(y + 20), twipsToPixelsX(x + width - 20),
                     twipsToPixelsY(y + 20));
    painter.restore();
}

QCursor pointingHandCursor()
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(10, 1, 5, 17), 2.5, 2.5);  // index finger, tip at 12, 2
    hand.addRoundedRect(QRectF(14, 9, 5, 10), 2.5, 2.5);  // middle finger
    hand.addRoundedRect(QRectF(18, 10, 5, 10), 2.5, 2.5); // ring finger
    hand.addRoundedRect(QRectF(22, 12, 5, 9), 2.5, 2.5);  // little finger
    hand.addRoundedRect(QRectF(8, 15, 19, 15), 4, 4);     // palm
    QPainterPath thumb;
    thumb.moveTo(10, 16);
    thumb.lineTo(5, 12);
    thumb.lineTo(3, 14);
    thumb.lineTo(9, 24);
    thumb.closeSubpath();
    hand = hand.united(thumb).simplified();

    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    painter.drawLine(QPointF(14.5, 12), QPointF(14.5, 17)); // the knuckles' creases
    painter.drawLine(QPointF(18.5, 13), QPointF(18.5, 18));
    painter.drawLine(QPointF(22.5, 14), QPointF(22.5, 19));
    painter.end();
    return QCursor(picture, 12, 2);
}
