#include "theme/icons.h"

#include <QIconEngine>
#include <QString>

// The icons live in the library's resources; a static library drops them
// unless something names their initialiser (this must be at global scope).
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

QIcon iconFromResources(const QString &stem)
{
    static const bool ready = (initIconResources(), true);
    Q_UNUSED(ready);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1_%2.png").arg(stem).arg(size), QSize(size, size));
    return icon;
}

// Decodes the pictures when the icon is first used, not when it is made:
// decoding every size costs milliseconds of start-up, and the Timed Fight icon
// is not shown at all unless the player turns Timed Fight on. Copies of the
// icon share one engine, so the pictures are decoded once.
class ResourceIconEngine final : public QIconEngine
{
public:
    explicit ResourceIconEngine(QString stem) : m_stem(std::move(stem)) {}

    QIconEngine *clone() const override { return new ResourceIconEngine(*this); }
    QString key() const override { return QStringLiteral("ResourceIconEngine"); }
    bool isNull() override { return false; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon &icon()
    {
        if (m_icon.isNull())
            m_icon = iconFromResources(m_stem);
        return m_icon;
    }

    QString m_stem;
    QIcon m_icon;
};

} // namespace

QIcon mainIcon()
{
    return QIcon(new ResourceIconEngine(QStringLiteral("main")));
}

QIcon timedFightIcon()
{
    return QIcon(new ResourceIconEngine(QStringLiteral("timed")));
}
