#include "theme/icons.h"

#include <QString>

// The icons live in the library's resources; a static library drops them
// unless something names their initialiser (this must be at global scope).
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

QIcon iconFromResources(const char *stem)
{
    static const bool ready = (initIconResources(), true);
    Q_UNUSED(ready);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1_%2.png").arg(QLatin1String(stem)).arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon mainIcon()
{
    return iconFromResources("main");
}

QIcon timedFightIcon()
{
    return iconFromResources("timed");
}
