// Entry point of the zondal program; the start-up logic lives in shell/Start.
#include "app/Aplikace.h"
#include "app/Start.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    TAplikace app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zondal"));
    // --home DIR or ZONDAL_HOME choose the program folder; by default ~/.local/share/zondal.
    ProgramStart start(ResolveProgramFolder(QCoreApplication::applicationDirPath(),
                                            HomeOption(QCoreApplication::arguments())));
    return start.Run();
}
