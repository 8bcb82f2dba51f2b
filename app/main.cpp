#include "shell/application.h"
#include "shell/commandline.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (const auto exitCode = runCommandLine(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    return runTrigoza(app);
}
