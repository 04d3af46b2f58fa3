/*
 * Links a window to the session's change signals and gathers bursts of them into one queued
 * refresh. Each signal adds its bit to a mask; the first also posts a call to the event loop,
 * which hands the collected mask to the window's function.
 */
#include "ui/common/ObnovaOken.h"

#include "store/Changes.h"
#include "store/Session.h"
#include "store/WriteAnnouncer.h"

#include <QGuiApplication>
#include <QObject>

namespace {

// One window's link to the announcements: a refresh queued once however many arrive.
class TObnovaPoZmenach : public QObject {
public:
    TObnovaPoZmenach(QObject* okno, int co, std::function<void(int)> obnov)
        : QObject(okno), obnov_(std::move(obnov))
    {
        Changes& z = Ses().Changed;
        if (co & ZmenaZapasu)
            connect(&z, &Changes::matchesChanged, this, [this] { naplanuj(ZmenaZapasu); });
        if (co & ZmenaTipu)
            connect(&z, &Changes::tipsChanged, this, [this] { naplanuj(ZmenaTipu); });
        if (co & ZmenaTiketu)
            connect(&z, &Changes::ticketsChanged, this, [this] { naplanuj(ZmenaTiketu); });
        if (co & ZmenaKurzu)
            connect(&z, &Changes::oddsChanged, this, [this] { naplanuj(ZmenaKurzu); });
    }

private:
    // Matches (1) followed by odds (8) before the event loop runs give one call with 9.
    void naplanuj(int co)
    {
        prislo_ |= co;
        if (naplanovano_)
            return;
        naplanovano_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the refresh runs, so a change announced during it queues another
                // one instead of being lost.
                naplanovano_ = false;
                const int prislo = prislo_;
                prislo_ = 0;
                Session& S = Ses();
                if (S.Run.Closing)
                    return;
                WriteAnnouncer::Quiet tiche(S.Announcer);
                obnov_(prislo);
            },
            Qt::QueuedConnection);
    }

    std::function<void(int)> obnov_;
    bool naplanovano_ = false;
    int prislo_ = 0;
};

}  // namespace

void ObnovujPoZmenach(QObject* okno, int co, std::function<void(int)> obnov)
{
    // Owned by okno through Qt's parent link, so okno must not be null.
    new TObnovaPoZmenach(okno, co, std::move(obnov));
}

void OznamujMimoDlouhouPraci(Session& S)
{
    S.Announcer.Busy = [] { return QGuiApplication::overrideCursor() != nullptr; };
}
