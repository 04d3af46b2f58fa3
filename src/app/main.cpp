// Entry point of the zondal program; the start-up logic lives in app/Start.
#include "app/Aplikace.h"
#include "ui/common/ObnovaOken.h"
#include "app/Start.h"
#include "platform/web/WebView.h"
#include "store/Session.h"
#include "ui/common/SessionMessages.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // Before the application object, as the browser engine needs; the engine itself starts
    // only with the first web page.
    zweb::prepareApplication();
    TAplikace app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zondal"));
    // The one data folder of this run: everything the program keeps for it.
    Session session;
    session.MakeCurrent();
    ShowSessionMessages(session);
    OznamujMimoDlouhouPraci(session);
    // --home DIR or ZONDAL_HOME choose the program folder; by default ~/.local/share/zondal.
    ProgramStart start(ResolveProgramFolder(QCoreApplication::applicationDirPath(),
                                            HomeOption(QCoreApplication::arguments())));
    return start.Run();
}
