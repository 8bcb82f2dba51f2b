/*
 * Builds the About box from labels and an OK button placed in twips, paints the main icon and an
 * etched separator itself, and opens the web page when its label is clicked. The constructor sets
 * up the dialog frame, creates the controls, then widens and places the dialog, so widening sees
 * the finished controls. Clicks on the web page label reach the dialog through an event filter
 * installed on that label. The cursor and separator helpers are free functions that take the
 * window or painter they work on.
 */
#include "about/aboutdialog.h"

#include "theme/appdir.h"
#include "ui/dialogframe.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>

namespace {

// The label is owned by parent, and the object name lets findChild and style sheets find it.
QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

AboutDialog::AboutDialog(const QIcon &mainIcon, QWidget *mainWindow, std::function<void()> onClosed,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_mainIcon(mainIcon)
    , m_onClosed(std::move(onClosed))
{
    setUpGameDialog(this, QStringLiteral("AboutDialog"), tr("About Trigoza"), 4455, 2370);
    createControls();
    widenToFit(this);
    placeNearMainWindow(this, mainWindow);
}

QString AboutDialog::webPageAddress()
{
    return QStringLiteral("https://trigoza.example.org");
}

QString AboutDialog::emailAddress()
{
    return QStringLiteral("support@trigoza.example.org");
}

QString AboutDialog::versionText()
{
    // The three-argument arg fills %1, %2 and %3 in one pass, so a version text that itself holds
    // "%2" is not substituted again.
    return tr("Version %1\n%2\n%3")
        .arg(programVersion(), tr("\u00A9 2026 Trigoza developers"), tr("Free to play and share."));
}

void AboutDialog::createControls()
{
    m_title = label(QStringLiteral("Trigoza"), "title", this);
    QFont bold = font();
    bold.setBold(true);
    m_title->setFont(bold);
    // The bold font is set before adjustSize, so the label is sized for the bold text.
    m_title->adjustSize();
    m_title->move(twipsToPixelsX(795), twipsToPixelsY(165));

    m_version = label(versionText(), "version", this);
    m_version->setWordWrap(true);
    const int versionWidth = twipsToPixelsX(2220);
    // Word wrap is on before this, so the height comes from breaking the text at 2220 twips and
    // the label is as tall as its lines.
    m_version->setGeometry(twipsToPixelsX(795), twipsToPixelsY(375), versionWidth, m_version->heightForWidth(versionWidth));

    m_webPage = label(tr("Web site: ") + webPageAddress(), "webPage", this);
    m_webPage->adjustSize();
    m_webPage->move(twipsToPixelsX(795), twipsToPixelsY(1170));
    m_webPage->setCursor(pointingHandCursor());
    // Only this label is watched; its mouse releases reach eventFilter below.
    m_webPage->installEventFilter(this);

    m_email = label(tr("Email: ") + emailAddress(), "email", this);
    m_email->adjustSize();
    m_email->move(twipsToPixelsX(795), twipsToPixelsY(1395));

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(twipsRect(3360, 120, 975, 330));
    m_okButton->setDefault(true);
    // accept ends in done, so OK also runs the close callback.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // The chain sets the tab order version, OK, web page, title, email.
    QWidget::setTabOrder(m_version, m_okButton);
    QWidget::setTabOrder(m_okButton, m_webPage);
    QWidget::setTabOrder(m_webPage, m_title);
    QWidget::setTabOrder(m_title, m_email);
}

void AboutDialog::openWebPage()
{
    QDesktopServices::openUrl(QUrl(webPageAddress()));
}

void AboutDialog::done(int result)
{
    // The base class hides the dialog and records the result first, so the callback runs with the
    // dialog already closed.
    QDialog::done(result);
    if (m_onClosed)
        m_onClosed();
}

void AboutDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The icon's place is in twips but its size stays 32 by 32 pixels.
    m_mainIcon.paint(&painter, QRect(twipsToPixelsX(120), twipsToPixelsY(120), 32, 32));
    // The separator starts at 795 twips, the labels' left edge, and lies at 1650, below the email
    // line at 1395.
    drawEtchedLine(this, painter, 795, 1650, 3495);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_webPage && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must fall inside the label, so a press that is dragged off the label opens
        // nothing; returning true keeps the release from going on.
        if (mouse->button() == Qt::LeftButton && m_webPage->rect().contains(mouse->position().toPoint())) {
            openWebPage();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void drawEtchedLine(const QWidget *window, QPainter &painter, int x, int y, int width)
{
    painter.save();
    // A pen of width 0 is cosmetic: always one pixel wide, whatever the painter's transform.
    painter.setPen(QPen(window->palette().color(QPalette::Dark), 0));
    painter.drawLine(twipsToPixelsX(x), twipsToPixelsY(y), twipsToPixelsX(x + width), twipsToPixelsY(y));
    painter.setPen(QPen(window->palette().color(QPalette::Light), 0));
    // For 795, 1650, 3495 the dark line runs from 795 to 4290 twips at 1650, and the light one
    // from 775 to 4270 at 1670.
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
    // Uniting and simplifying turns the overlapping fingers, palm and thumb into one outline, so
    // no inner edges are stroked.
    hand = hand.united(thumb).simplified();

    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel shift puts the one-pixel strokes on pixel centres, so they stay sharp under
    // antialiasing.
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
