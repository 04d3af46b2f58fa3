// Entry point of the zondal program; the start-up logic lives in shell/Start.
#include "shell/Aplikace.h"
#include "shell/Start.h"
#include "shell/Uvodni.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    TAplikace app(argc, argv);
    // The user's data folder (used when the program folder cannot be written) is ~/.local/share/zondal.
    QCoreApplication::setApplicationName(QStringLiteral("zondal"));

    ProgramStart start(ResolveProgramFolder(QCoreApplication::applicationDirPath()));
    if (start.Prepare() == ProgramStart::Outcome::End)
        return 0;
    std::unique_ptr<TUvod> uvod = start.CreateMainWindow();
    if (!uvod)
        return 0;
    uvod->Show();
    return app.exec();
}
