// The offer window's success statistics over the shown matches and the commands that lead to
// the success window and to the odds of a match.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendStats.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/tips/Uspprog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace S = SloupecNabidky;

namespace {

// The shown rows as the statistics count them.
std::vector<TRadekStatistiky> radkyStatistik(zdb::Query& q)
{
    // Walks the query from its first row to its end and leaves it there, so the caller has to put
    // the selection back; ProjedStats does so in its scope guard.
    std::vector<TRadekStatistiky> radky;
    // The empty slot 0 lets outcome numbers 1 to 6 index the names directly, matching the slots
    // filled in r.K.
    static const char* const kurzy[7] = {nullptr, "K1", "K10", "K0", "K02", "K2", "K12"};
    auto text = [&q](const char* c) {
        zdb::Field* f = q.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString() : QString();
    };
    // A column the query does not have counts as 0 here and as an empty string in the text reader,
    // so a query with fewer columns can still be counted.
    auto cislo = [&q](const char* c) {
        zdb::Field* f = q.findField(QString::fromLatin1(c));
        return f ? f->asFloat() : 0.0;
    };
    radky.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        TRadekStatistiky r;
        r.Pom = int(cislo("Pom"));
        r.KodZapasu = int(cislo("KodZapasu"));
        r.Datum = cislo("Datum");
        r.G1D = text("G1D");
        r.G1H = text("G1H");
        r.GoluDOmaci = int(cislo("GoluDOmaci"));
        r.GoluH = int(cislo("GoluH"));
        for (int t = 1; t <= 6; ++t)
            r.K[t] = cislo(kurzy[t]);
        r.Tip = text("Tip");
        r.Prohozeno = cislo("Prohozeno") != 0;
        radky.push_back(std::move(r));
    }
    return radky;
}

}  // namespace

// Recounts the statistics from the rows of the offer query. The query is borrowed for the walk,
// possibly in another order, and everything changed on the way is put back by the guard on each
// path that gets past the first check.
void TTipyNaVikend::ProjedStats()
{
    Session& ses = Ses();
    // With no data or a closed query the old totals would be misleading, so they are reset and the
    // request for a recount is dropped.
    if (!ses.Data || !dotaz_->active()) {
        StatistikyNabidky.Vynuluj();
        ZnovuStats = false;
        return;
    }
    // The match is remembered by its code, not by its row number, because the walk moves the query
    // and reopening it may place rows differently.
    const int kod = kodZapasuRadku();
    KalkQ = false;
    model_->KalkQ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString puvodni = dotaz_->sql();
    // Set before the SQL is replaced, so the guard restores the original text even if opening the
    // reordered query throws.
    bool zmena = false;
    // Whatever happens, the query, its calculated fields and the cursor come back.
    auto obnov = qScopeGuard([&] {
        if (zmena) {
            dotaz_->setSql(puvodni);
            // The guard runs from a destructor, which an exception must not leave, so a failed
            // reopening ends with a closed query instead.
            try {
                dotaz_->open();
            } catch (const std::exception&) {
                dotaz_->close();
            }
        }
        // The calculated fields are switched on before the model is refreshed, so the refresh
        // already sees them enabled; the match is selected again after that.
        KalkQ = true;
        model_->KalkQ = true;
        model_->Obnov();
        Mrizka->RozprostriNadpisy();
        postavNaZapas(kod);
        ZnovuStats = false;
        QApplication::restoreOverrideCursor();
    });
    TNastaveniStatistik n;
    n.DruhKurzu = druhKurzu();
    n.JakyChciKurs = JakyChciKurs;
    n.KouskujStats = KouskujStats;
    n.PoMesicich = PoMesicich;
    // Called by the statistics for a finished portion, with its description. It does nothing while
    // the period window does not exist; the odds row comes from the success window, or is 0
    // without it.
    n.Kousek = [this](const QString& popis) {
        if (!UspesnostPrognozObdobi)
            return;
        const int kurz = UspesnostPrognoz ? UspesnostPrognoz->ObjektRadku(StatsRadek) : 0;
        UspesnostPrognozObdobi->ZobrazNavratnostKousek(popis, kurz);
    };
    try {
        // Statistics by portions take the rows in date order. The query is rerun just when its
        // current sorting differs, which saves a second reading otherwise.
        if (KouskujStats) {
            const QString podleData = RazeniPodleData(puvodni);
            if (podleData != puvodni) {
                zmena = true;
                dotaz_->setSql(podleData);
                dotaz_->open();
            }
        }
        ProjedStatistiky(ses, StatistikyNabidky, radkyStatistik(*dotaz_), n);
    } catch (const std::exception& e) {
        nahlasChybu(QStringLiteral("Nie udało się policzyć statystyk."), QString::fromUtf8(e.what()));
    }
}

// Returns the open window if there is one, else creates it. The result is null when no factory is
// registered for it, so callers must test it.
TUspesnostPrognoz* TTipyNaVikend::VytvorUspesnostPrognoz()
{
    if (auto* w = ExistingFormAs<TUspesnostPrognoz>(UspesnostPrognozFormNumber))
        return w;
    if (!FormFactoryRegistered(UspesnostPrognozFormNumber))
        return nullptr;
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::VytvorUspesnostPrognoz();
}

void TTipyNaVikend::MNavratnostClick()
{
    // MamStats set means the totals are stale. It is cleared before the walk, so the next command
    // reuses the new totals.
    if (MamStats) {
        MamStats = false;
        ProjedStats();
    }
    TUspesnostPrognoz* u = VytvorUspesnostPrognoz();
    if (!u)
        return;
    u->BCasem->show();
    u->BTydny->show();
    u->ZobrazNavratnost();
    u->show();
}

namespace {
enum class Tabulka { Kursy, Kurstip, Kursuivatel, Prognozy, ProgVysl };
}

// The items of MStats: walk when the store is stale, the success window, its period buttons,
// the odds outcome it evaluates, the table.
static void zobrazTabulku(TTipyNaVikend& n, Tabulka t)
{
    if (n.MamStats) {
        n.MamStats = false;
        n.ProjedStats();
    }
    TUspesnostPrognoz* u = n.VytvorUspesnostPrognoz();
    if (!u)
        return;
    // The period buttons belong to the three odds tables; for the two prediction tables they are
    // hidden.
    const bool kurzy = t == Tabulka::Kursy || t == Tabulka::Kurstip || t == Tabulka::Kursuivatel;
    u->BCasem->setVisible(kurzy);
    u->BTydny->setVisible(kurzy);
    if (kurzy)
        n.JakyChciKurs = u->CBPodleKursu->currentIndex();
    switch (t) {
    case Tabulka::Kursy: u->ZobrazVysleKurzy(); break;
    case Tabulka::Kurstip: u->ZobrazMojeKurzy(); break;
    case Tabulka::Kursuivatel: u->ZobrazUzKurzy(); break;
    case Tabulka::Prognozy: u->ZobrazPrognozy(); break;
    case Tabulka::ProgVysl: u->ZobrazProgVysl(); break;
    }
    u->show();
}

void TTipyNaVikend::Kursy1Click() { zobrazTabulku(*this, Tabulka::Kursy); }
void TTipyNaVikend::Kurstip1Click() { zobrazTabulku(*this, Tabulka::Kurstip); }
void TTipyNaVikend::Kursuivatel1Click() { zobrazTabulku(*this, Tabulka::Kursuivatel); }
void TTipyNaVikend::Prognzy1Click() { zobrazTabulku(*this, Tabulka::Prognozy); }
void TTipyNaVikend::Prognzavsledek1Click() { zobrazTabulku(*this, Tabulka::ProgVysl); }

// ---- the odds of a match ------------------------------------------------------------------------

void TTipyNaVikend::Kurzynazpas1Click()
{
    const int kod = kodZapasuRadku();
    // Heading rows carry a negative code, so this test also rejects them.
    if (kod <= 0 || !Ses().Data)
        return;
    const TRadekMrizky& r = model_->Radek(Mrizka->RadekDotazu());
    const bool prohozeno = r.Texty[S::Prohozeno] == QLatin1String("True");
    QWidget* okno = dynamic_cast<QWidget*>(EnsureOddsFormCreated());
    if (!okno)
        return;
    // Visibility is read before ShowMatchOdds, which may show the window; a window already open
    // stays where the user put it.
    const bool videt = okno->isVisible();
    // For a swapped match the sides in the row are reversed, so the team passed is KodHos instead
    // of KodDom.
    ShowMatchOdds(Ses(), kod, prohozeno ? r.KodHos : r.KodDom);
    // A newly shown window is pulled back onto the screen.
    if (!videt && okno->screen()) {
        const QRect obrazovka = okno->screen()->availableGeometry();
        // On a screen spanning 0 to 1919, a window 800 wide that sticks out moves to x = 1119. One
        // wider than the screen is aligned to the left edge.
        if (okno->frameGeometry().right() > obrazovka.right())
            okno->move(std::max(obrazovka.left(), obrazovka.right() - okno->frameGeometry().width()), okno->y());
    }
}

void TTipyNaVikend::Detailyzpasu1Click()
{
    const int kod = kodZapasuRadku();
    if (kod <= 0 || !Ses().Data)
        return;
    const TRadekMrizky& r = model_->Radek(Mrizka->RadekDotazu());
    const bool prohozeno = r.Texty[S::Prohozeno] == QLatin1String("True");
    ShowMatchOdds(Ses(), kod, prohozeno ? r.KodHos : r.KodDom);
    // The details window is raised if it is already visible, but it is not created or shown from
    // here.
    if (QWidget* w = ExistingForm(ViceKursuFormNumber); w && w->isVisible())
        w->raise();
}

void TTipyNaVikend::MZKombiClick()
{
    Session& ses = Ses();
    // Both settings are stored before the check for a match, so a change made on a heading row is
    // kept too.
    ses.Settings.JenAktKancelar = MZVybraneK->isChecked();
    ses.Settings.ZKombi = MZKombi->isChecked();
    const int kod = kodZapasuRadku();
    if (kod <= 0 || !ses.Data)
        return;
    // The summary is recalculated first, then the model is refreshed to show it; the selection is
    // restored before the analysis is drawn for it.
    spoctiSouhrnKurzu(kod, model_->Radek(Mrizka->RadekDotazu()).Texty[S::Typ].toInt());
    model_->Obnov();
    postavNaZapas(kod);
    ZobrazAnalyzuKurzu();
}

// Recalculates the odds summary of one match for the shown analysis. JenHladinu is shared state of
// the data module, so it is turned off just for this call and restored by the guard, also after an
// exception.
void TTipyNaVikend::spoctiSouhrnKurzu(int Kod, int Typ)
{
    TData& d = *Ses().Data;
    const bool jenHladinu = d.JenHladinu;
    auto obnov = qScopeGuard([&] { d.JenHladinu = jenHladinu; });
    d.JenHladinu = false;
    try {
        const double datum = d.DBZon
                                 .scalar(QStringLiteral("SELECT Datum FROM TipVse WHERE KodZapasu = ? AND IDAnalyzy = ?"),
                                         {Kod, VybranaAnalyza})
                                 .toDouble();
        // KursyNaZapas runs just when the match was found, since JdiNaZapas positions the data on
        // it first.
        if (d.JdiNaZapas(Kod))
            d.KursyNaZapas(Typ, Kod, datum);
    } catch (const std::exception& e) {
        nahlasChybu(QStringLiteral("Nie udało się przeliczyć analizy kursów."), QString::fromUtf8(e.what()));
    }
}

void TTipyNaVikend::MVyskaClick()
{
    Mrizka->setColumnHidden(43, !MVyska->isChecked());
    Mrizka->setColumnHidden(44, !MVyska->isChecked());
}

void TTipyNaVikend::TBPoznamkaClose()
{
    if (MPoznamka)
        MPoznamka->setChecked(false);
}
