/*
 * Reads and edits the portal's stored screenshot permission over D-Bus, with blocking calls of at
 * most two seconds each. read looks up the table's entry and decodes it into a map from
 * application to values. It then folds the answers of the applications in Applications into one.
 * lookup and forgetRefusal both go through read, and forgetRefusal deletes each stored "no" and
 * then reads again to check.
 */
#include "platform/wayland/permissionstore.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QMap>
#include <QStringList>

namespace {
const QString StoreService = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
const QString StorePath = QStringLiteral("/org/freedesktop/impl/portal/PermissionStore");
const QString Table = QStringLiteral("screenshot");
const QString Entry = QStringLiteral("screenshot");
const QStringList Applications = {QString(), QStringLiteral("io.github.trigoza.Trigoza")};
constexpr int StoreTimeoutMs = 2000;

QDBusMessage storeCall(const QString &method)
{
    return QDBusMessage::createMethodCall(StoreService, StorePath, StoreService, method);
}
} // namespace

ScreenshotPermissionStore::Answer ScreenshotPermissionStore::read(Permissions &permissions) const
{
    if (!m_bus.isConnected())
        return Answer::Unreachable;
    QDBusMessage call = storeCall(QStringLiteral("Lookup"));
    call << Table << Entry;
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, StoreTimeoutMs);
    // NotFound means the entry does not exist yet, so nothing was ever answered. Any other error
    // counts as Unreachable.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return reply.errorName() == QLatin1String("org.freedesktop.portal.Error.NotFound") ? Answer::None
                                                                                           : Answer::Unreachable;
    const QVariant table = reply.arguments().value(0);
    // A reply with no argument gives an invalid QVariant, which fails this test.
    if (!table.canConvert<QDBusArgument>())
        return Answer::Unreachable;
    table.value<QDBusArgument>() >> permissions;
    Answer answer = Answer::None;
    // A "no" for any listed application wins at once. Otherwise any "yes" gives Yes, and no answer
    // at all leaves None.
    for (const QString &application : Applications) {
        const QStringList values = permissions.value(application);
        if (values.contains(QLatin1String("no")))
            return Answer::No;
        if (values.contains(QLatin1String("yes")))
            answer = Answer::Yes;
    }
    return answer;
}

ScreenshotPermissionStore::Answer ScreenshotPermissionStore::lookup() const
{
    Permissions permissions;
    return read(permissions);
}

bool ScreenshotPermissionStore::forgetRefusal()
{
    Permissions permissions;
    // Anything but No, Unreachable included, counts as no refusal to delete.
    if (read(permissions) != Answer::No)
        return true;
    for (const QString &application : Applications) {
        if (!permissions.value(application).contains(QLatin1String("no")))
            continue;
        QDBusMessage call = storeCall(QStringLiteral("DeletePermission"));
        call << Table << Entry << application;
        // The reply is not checked; whether the refusal is gone is judged by the lookup
        // afterwards.
        m_bus.call(call, QDBus::Block, StoreTimeoutMs);
    }
    return lookup() != Answer::No;
}
