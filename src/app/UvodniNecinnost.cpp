// The idle pass of the main window: the short, bounded work that runs whenever the event loop
// is about to wait (the program's timers are never started).
#include "app/Uvodni.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "platform/text/Warn.h"
#include "platform/text/Clock.h"
#include "app/Chranene.h"
#include "store/Globals.h"
#include "ui/shell/OProgr.h"
#include "ui/shell/Okna.h"
#include "ui/shell/SOken.h"
#include "ui/Sousede.h"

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
    if (ProgramClosing || FirstStartMode || BeziNecinnost || Neautomatizuj)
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
    if (Data && Data->Connected()) {
        std::set<zdb::Database*> hotove;
        for (zdb::Table* t : {&Data->TabRozp, &Fotky, &Data->TabSest, &Data->TabTen, &Data->TabStrel, &Souteze,
                              &Data->TabCisUd, &Data->TabCU, &Data->TabKursy, &Data->TabKurzy1, &Data->TabKursZap}) {
            zdb::Database* db = t->database();
            if (!t->active() || !db || db->inTransaction() || t->editing() || !hotove.insert(db).second)
                continue;
            chranene([t] { t->flush(); });
        }
    }
    if (Neautomatizuj)
        return;

    // Countdown to the next match, at most every two seconds.
    if (CountdownActive && ted - CountdownPeriodSecs * Sekunda > PosledniOdpocet && ted > NowXML) {
        chranene([this, ted] {
            PosledniOdpocet = ted;
            UkazCasZapasu();
            if (!GlobalSettings.SpustenyDuplicity && Data)
                Data->VymazDuplicitniZapasy();
        });
    }

    chranene([this, ted] {
        if (GlobalSettings.ListaMuzu) {
            if (GlobalSettings.Lista && SeznamOken)
                SeznamOken->Nacti();
            else if (!GlobalSettings.Lista && SezOken)
                SezOken->Nacti();
        }
        if (SledujuLimitAktualizace && ted > LimitAktualizace && !ProgramClosing && !Neautomatizuj &&
            skryteNeboZadne(2)) {
            SledujuLimitAktualizace = false;
            MamZkusitWeb = true;
        }
        if (ZavritAbout && ted > LimitZavri && AboutBox && AboutBox->isVisible()) {
            AboutBox->hide();
            ZavritAbout = false;
        }
        if (MamZkusitWeb && !BeziWebKontrola && !ProgramClosing && !NedelejOnline) {
            {
                Priznak web(BeziWebKontrola);
                MamZkusitWeb = false;
                if (SluzbaAktualizaci.KdyPoslAkt)
                    SluzbaAktualizaci.KdyPoslAkt();
            }
            if (GlobalSettings.KontrolovatWEB) {
                // Minutes, whatever their number (the original took them as minutes of a time of day).
                LimitAktualizace = Now() + std::max(1, GlobalSettings.AktZjistovani) / 1440.0;
                SledujuLimitAktualizace = true;
            }
        }
        if (!HotovaNabidka && Data && Data->Connected()) {
            HotovaNabidka = true;
            Data->JsouSpecKursy();
            Data->JsouSpN(false);
        }
    });

    // The nearest ticket event, once a minute.
    if (ted > NowLTikety && !NedelejOnline && skryteNeboZadne(AktualizaceVysledkuFormNumber) && Data &&
        Data->Connected()) {
        chranene([this, ted] {
            QString rada;
            LTikety->setText(Data->NejblizsiNaTiketu(XS, XT, rada));
            LTikety->setToolTip(rada.isEmpty() ? QStringLiteral("Spotkanie na kupon.\r\nPodw.kliknięcie=okno Kupony")
                                               : rada);
        });
        NowLTikety = ted + 60 * Sekunda;
    }
}
