#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QStringList>

// The desktop portal's permission store, where the portal keeps the player's
// answer to "may programs take screenshots?" (table and entry "screenshot";
// the programs outside a sandbox are the application "", a newer portal may
// know the game by its own application id).
class ScreenshotPermissionStore
{
public:
    enum class Answer { Yes, No, None, Unreachable };

    explicit ScreenshotPermissionStore(const QDBusConnection &bus) : m_bus(bus) {}
    Answer lookup() const;
    // Deletes a stored "no"; true when there is none left.
    bool forgetRefusal();

private:
    using Permissions = QMap<QString, QStringList>; // application → values
    Answer read(Permissions &permissions) const;

    QDBusConnection m_bus;
};
