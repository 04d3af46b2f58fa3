// zondal-update DATA AKTUAL PROGRAM: replaces the program file PROGRAM with the checked new one
// of the update folder AKTUAL once the program has ended, and starts it. The environment variable
// ZONDAL_UPDATE_PID names the process to wait for.
#include "updater/Aktualizator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 4) {
        std::fprintf(stderr, "usage: zondal-update DATA AKTUAL PROGRAM\n");
        return 1;
    }
    const QString data = a[1], aktual = a[2];
    QString program = a[3];
    // A bare name is the program beside the updater.
    if (!program.contains(QLatin1Char('/')))
        program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
    if (!zupdate::PockejNaKonec(qEnvironmentVariable("ZONDAL_UPDATE_PID").toLongLong(), 60000)) {
        std::fprintf(stderr, "zondal-update: the program is still running\n");
        return 3;
    }
    const zupdate::Vysledek v = zupdate::Nahrad(data, aktual, program);
    if (!v.Ok) {
        std::fprintf(stderr, "zondal-update: %s\n", qUtf8Printable(v.Zprava));
        return 2;
    }
    if (!QProcess::startDetached(program, {}, data))
        std::fprintf(stderr, "zondal-update: %s was replaced but could not be started\n", qUtf8Printable(program));
    return 0;
}
