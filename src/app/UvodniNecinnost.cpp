// The idle pass of the main window: the short, bounded work that runs whenever the event loop
// is about to wait (the program's timers are never started).
#include "app/Uvodni.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "platform/text/Warn.h"
#include "platform/text/Clock.h"
#include "app/Chranene.h"
#include "store/Session.h"
#include "ui/shell/OProgr.h"
#include "ui/shell/Okna.h"
#include "ui/shell/SOken.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/offer/OfferWindows.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <set>

namespace {

bool BeziNecinnost = false;   // a pass runs
bool BeziWebKontrola = false; // the service check runs
double PosledniOdpocet = 0;   // last countdown refresh (day number)

// Clears the flag when the scope ends, also on an exception.
struct Priznak {
    explicit Priznak(bool& b) : b_(b) { b_ = true; }
    ~Priznak() { b_ = false; }
    bool& b_;
};

bool skryteNeboZadne(int n)
{
    QWidget* w = ExistingForm(n);
    return !w || !w->isVisible();
}

constexpr double Sekunda = 1.0 / 86400.0;

}  // namespace

void TUvod::InstalujNecinnost()
{
    auto* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (!dispatcher)
        return;
    // aboutToBlock comes once each time the queue has run empty.
    QPointer<TUvod> ja(this);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [ja] {
        if (ja)
            ja->UseIdle();
    });
}

void TUvod::UseIdle()
{
    if (Ses().Run.Closing || Ses().Run.FirstStart || BeziNecinnost || Ses().Run.Neautomatizuj)
        return;
    Priznak beh(BeziNecinnost);
    const double ted = Now();

    // The offer window after an update.
    if (SkoncenaAkt && skryteNeboZadne(AktualizaceVysledkuFormNumber)) {
        SkoncenaAkt = false;
        chranene([] {
            auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(22);
            auto* w = dynamic_cast<QWidget*>(nabidka);
            if (!nabidka || !w || w->isWindow())
                return;
            w->setEnabled(true);
            nabidka->UkazMrizku(true);
            w->show();
        });
    }

    // Cached writes made durable; a transaction left open by a running command is not cut.
    if (Ses().Data && Ses().Data->Connected()) {
        std::set<zdb::Database*> hotove;
        for (zdb::Table* t : {&Ses().Data->TabRozp, &Fotky, &Ses().Data->TabSest, &Ses().Data->TabTen, &Ses().Data->TabStrel, &Souteze,
                              &Ses().Data->TabCisUd, &Ses().Data->TabCU, &Ses().Data->TabKursy, &Ses().Data->TabKurzy1, &Ses().Data->TabKursZap}) {
            zdb::Database* db = t->database();
            if (!t->active() || !db || db->inTransaction() || t->editing() || !hotove.insert(db).second)
                continue;
            chranene([t] { t->flush(); });
        }
    }
    if (Ses().Run.Neautomatizuj)
        return;

    // Countdown to the next match, at most every two seconds.
    constexpr int CountdownPeriodSecs = 2;  // least time between two countdown refreshes
    if (CountdownActive && ted - CountdownPeriodSecs * Sekunda > PosledniOdpocet && ted > NowXML) {
        chranene([this, ted] {
            PosledniOdpocet = ted;
            UkazCasZapasu();
            if (!Ses().Settings.SpustenyDuplicity && Ses().Data)
                Ses().Data->VymazDuplicitniZapasy();
        });
    }

    chranene([this, ted] {
        ObnovSeznamOken();
        if (SledujuLimitAktualizace && ted > LimitAktualizace && !Ses().Run.Closing && !Ses().Run.Neautomatizuj &&
            skryteNeboZadne(2)) {
            SledujuLimitAktualizace = false;
            MamZkusitWeb = true;
        }
        if (ZavritAbout && ted > LimitZavri && AboutBox && AboutBox->isVisible()) {
            AboutBox->hide();
            ZavritAbout = false;
        }
        if (MamZkusitWeb && !BeziWebKontrola && !Ses().Run.Closing && !NedelejOnline) {
            {
                Priznak web(BeziWebKontrola);
                MamZkusitWeb = false;
                if (SluzbaAktualizaci.KdyPoslAkt)
                    SluzbaAktualizaci.KdyPoslAkt();
            }
            // A loaded scheduled update arms the next check itself.
            if (Ses().Settings.KontrolovatWEB && !Automatika()) {
                // Minutes, whatever their number (the original took them as minutes of a time of day).
                LimitAktualizace = Now() + std::max(1, Ses().Settings.AktZjistovani) / 1440.0;
                SledujuLimitAktualizace = true;
            }
        }
        if (!HotovaNabidka && Ses().Data && Ses().Data->Connected()) {
            HotovaNabidka = true;
            Ses().Data->JsouSpecKursy();
            Ses().Data->JsouSpN(false);
        }
    });

    // The nearest ticket event, once a minute.
    if (ted > NowLTikety && !NedelejOnline && skryteNeboZadne(AktualizaceVysledkuFormNumber) && Ses().Data &&
        Ses().Data->Connected()) {
        chranene([this, ted] {
            QString rada;
            LTikety->setText(Ses().Data->NejblizsiNaTiketu(XS, XT, rada));
            LTikety->setToolTip(rada.isEmpty() ? QStringLiteral("Spotkanie na kupon.\r\nPodw.kliknięcie=okno Kupony")
                                               : rada);
        });
        NowLTikety = ted + 60 * Sekunda;
    }
}
