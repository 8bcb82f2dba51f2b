/*
 * Calls answerInformationOptions before the QApplication exists, then returns runTrigoza's result.
 */
#include "shell/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    answerInformationOptions(argc, argv);
    QApplication app(argc, argv);
    return runTrigoza(app);
}
