// Stores an owner profile in the database of the application folder given, so the program
// starts without asking for one.
#include "AppFolder.h"
#include "Trap.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corvane::setApplicationFolder(QString::fromLocal8Bit(argv[1]));
    Trap trap;
    const bool added =
        trap.AddOwner({QStringLiteral("Lindqvist"), QStringLiteral("Maren"), QStringLiteral("14 Alder Road"),
                       QStringLiteral("Ely"), QStringLiteral("MN"), QStringLiteral("55731"), QString(),
                       QStringLiteral("Maren Lindqvist"), QStringLiteral("LindqvistMaren")});
    return added ? 0 : 1;
}
