/*
 * Runs stored search tasks one after another over the offer and reports what each found.
 * SpustUkoly loads the tasks, sets the offer up for each chosen one, applies the filter and saves
 * an analysis when matches come back; it reaches the windows only through TNabidkaUkolu.
 * TUvod::ZkontrolujUkoly is the caller with real windows: it wraps them in TOknaUkolu, starts the
 * run and hands the results to the result window. A run changes the current bookmaker and the
 * session's silent flag, so the caller puts both back afterwards, also after an error.
 */
#include "app/UvodniUkoly.h"

#include "ui/FormRegistry.h"
#include "store/Odds.h"
#include "store/Progress.h"
#include "ui/common/Prubeh.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Warn.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "app/Uvodni.h"
#include "app/UvodniDavky.h"
#include "domain/filters/UlozAnal.h"
#include "platform/ui/WaitCursor.h"
#include "ui/offer/OfferWindows.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

const QString Q(const char* s) { return QString::fromUtf8(s); }

struct TUkol {
    int Kod = 0;
    QString ID, Filtr, Souteze;
    int TypK = 0, Analyza = 0, Kancelar = 0, JakyUkol = 0;
    bool Chci = false, SKursy = false;
};

// The whole table is copied into memory, so the run can update Ukol later without a read still
// open on it.
std::vector<TUkol> nactiUkoly(zdb::Database& db)
{
    std::vector<TUkol> v;
    // The table's primary order: by name.
    sqlite3_stmt* st = db.prepare(QStringLiteral(
        "SELECT KodUkol, ID, Filtr, Souteze, TypK, Analyza, Kancelar, JakyUkol, Chci, SKursy FROM Ukol ORDER BY ID, KodUkol"));
    // A NULL column comes as a null pointer, which fromUtf8 turns into an empty string.
    auto text = [st](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
    while (db.stepRow(st, QStringLiteral("Ukol"))) {
        TUkol u;
        u.Kod = sqlite3_column_int(st, 0);
        u.ID = text(1);
        // Trimmed because the run takes an empty string as "no file"; a field of spaces would
        // otherwise be looked up as a file name.
        u.Filtr = text(2).trimmed();
        u.Souteze = text(3).trimmed();
        u.TypK = sqlite3_column_int(st, 4);
        u.Analyza = sqlite3_column_int(st, 5);
        u.Kancelar = sqlite3_column_int(st, 6);
        u.JakyUkol = sqlite3_column_int(st, 7);
        u.Chci = sqlite3_column_int(st, 8) != 0;
        u.SKursy = sqlite3_column_int(st, 9) != 0;
        v.push_back(u);
    }
    sqlite3_reset(st);
    return v;
}

// Two independent tests, each applied only when switched on. The group test ignores letter case;
// the code range includes both ends, so with 10 to 19 a task with JakyUkol 19 passes and one with
// 20 does not.
bool projdeVyberem(const TUkol& u, const TVyberUkolu& vyber)
{
    if (vyber.PodleSkupiny && !vyber.Filtry.contains(u.Filtr, Qt::CaseInsensitive))
        return false;
    return !vyber.PodleKodu || (u.JakyUkol >= vyber.MinKod && u.JakyUkol <= vyber.MaxKod);
}

QString nazevTypu(int typK)
{
    // Without data or without a name for the kind its number is shown, so the caption is not left
    // empty.
    const QString n = Ses().Data ? Ses().Data->VratTypK(typK) : QString();
    return n.isEmpty() ? QString::number(typK) : n;
}

// The saved analysis' filter name: ".flt" and what follows it (up to 10 characters) cut out.
QString filtrAnalyzy(QString filtr)
{
    const int i = filtr.indexOf(QLatin1String(".flt"), 0, Qt::CaseInsensitive);
    // "Doma.flt" gives "Doma", as remove stops at the end of the text; "Doma.flt 12345xyz" gives
    // "Domaxyz", because exactly ten characters go.
    if (i >= 0)
        filtr.remove(i, 10);
    return filtr;
}

// Keeps what the offer found as the task's analysis; returns its code. One transaction: the
// previous analysis goes only together with the new one coming.
int ulozAnalyzu(zdb::Database& db, const TUkol& u, TNabidkaUkolu& nabidka, int typK, const QString& zacatek,
                double dnes)
{
    zdb::Transaction tx(db);
    // Zero means the task has no analysis yet. The match rows go together with their heading row,
    // both found by the same code.
    if (u.Analyza > 0) {
        db.exec(QStringLiteral("DELETE FROM TipVseA WHERE IDAnalyzy = ?"), {u.Analyza});
        db.exec(QStringLiteral("DELETE FROM UlozeneAnalyzy WHERE KodAnalyzy = ?"), {u.Analyza});
    }
    TZaznamAnalyzy a;
    a.UlozenaAnalyza = QStringLiteral("%1 (%2)").arg(zacatek, u.ID);
    a.Datum = dnes;
    a.Filtr = filtrAnalyzy(u.Filtr);
    a.Souteze = nabidka.SeznamSoutezi();
    a.OdKdy = nabidka.OdKdy();
    a.DoKdy = nabidka.DoKdy();
    a.TypK = typK;
    const int kod = UlozAnalyzu(db, a, true);
    // The task must hold the new code: the next successful run deletes the analysis by it, and
    // without this update the one just saved would stay behind.
    db.exec(QStringLiteral("UPDATE Ukol SET Analyza = ? WHERE KodUkol = ?"), {kod, u.Kod});
    tx.commit();
    return kod;
}

}  // namespace

void VyberTypKurzu(QComboBox& box, int typK)
{
    // The default entry has to be at index 0, because kinds up to 1 select that index without a
    // search.
    if (box.count() == 0)
        box.addItem(Q("- kurs na zápas -"), VychoziTypKurzu);
    if (typK <= 1) {
        box.setCurrentIndex(0);
        return;
    }
    // Searched by the stored kind, not by the caption. An added kind stays in the box, so a later
    // task of the same kind finds it and adds no second entry.
    int i = box.findData(typK);
    if (i < 0) {
        box.addItem(nazevTypu(typK), typK);
        i = box.count() - 1;
    }
    box.setCurrentIndex(i);
}

TBehUkolu SpustUkoly(zdb::Database& db, int jaky, const TVyberUkolu& vyber, IProgress& progress,
                     TNabidkaUkolu& nabidka, int kancelar, const QString& zacatek, double dnes)
{
    TBehUkolu r;
    const std::vector<TUkol> ukoly = nactiUkoly(db);
    // A task named by its code runs even when it is not marked as wanted, but it still has to pass
    // the selection below.
    auto chce = [&](const TUkol& u) { return (jaky == -1 && u.Chci) || u.Kod == jaky; };
    // Counted beforehand with the same conditions as the loop, so Ted ends equal to Kolik when
    // nothing stops the run. For a single task Kolik stays 0.
    if (jaky == -1)
        for (const TUkol& u : ukoly)
            if (u.Chci && projdeVyberem(u, vyber))
                ++r.Kolik;
    // Outside the try below: an error here belongs to no task and goes to the caller.
    nabidka.Priprav();
    for (const TUkol& u : ukoly) {
        if (!chce(u) || !projdeVyberem(u, vyber))
            continue;
        if (progress.interrupted()) {
            r.Preruseno = true;
            break;
        }
        ++r.Ted;
        nabidka.Pozice(r.Ted, r.Kolik);
        try {
            const QString filtr = u.Filtr.isEmpty() ? QString() : Ses().Folders.Filters + QLatin1Char('/') + u.Filtr + QStringLiteral(".flt");
            if (!filtr.isEmpty() && !QFileInfo(filtr).isFile())
                throw std::runtime_error(Q("Soubor filtru %1 nebyl nalezen.").arg(filtr).toStdString());
            const QString seznam =
                u.Souteze.isEmpty() ? QString() : Ses().Folders.Filters + QLatin1Char('/') + u.Souteze + QStringLiteral(".sout");
            if (!seznam.isEmpty() && !QFileInfo(seznam).isFile())
                throw std::runtime_error(Q("Seznam soutěží %1 nebyl nalezen.").arg(seznam).toStdString());
            // Set for each task anew, so a task without a bookmaker gets the starting one and not
            // that of the task before it.
            nabidka.VyberKancelar(u.Kancelar >= 1 ? u.Kancelar : kancelar);
            int typK = u.TypK > 1 ? u.TypK : VychoziTypKurzu;
            // When there is a box, its current entry decides which kind is saved; the value
            // computed above serves only without one.
            if (QComboBox* box = nabidka.TypyKurzu()) {
                VyberTypKurzu(*box, u.TypK);
                typK = box->currentData().toInt();
            }
            nabidka.NastavUkol(filtr, u.Souteze, u.SKursy);
            const int k = nabidka.Pouzij();
            // Nothing found: the task's previous analysis stays as it is and no result line is
            // added.
            if (k <= 0)
                continue;
            nabidka.UlozVyslFiltru();
            ulozAnalyzu(db, u, nabidka, typK, zacatek, dnes);
            QString text = QStringLiteral("%1 - %2").arg(u.ID).arg(k);
            // A task "Doma" with 12 matches reads "Doma - 12"; with a kind above 1 the kind's name
            // and " ... " come first.
            if (u.TypK > 1)
                text = nazevTypu(u.TypK) + QStringLiteral(" ... ") + text;
            r.Vysledky.append({text, u.Kod});
        } catch (const std::exception& e) {
            // Results gathered before the error stay in r, and their analyses are already
            // committed.
            r.Chyba = Q("Úkol \"%1\" se nepodařilo provést:\n%2").arg(u.ID, QString::fromUtf8(e.what()));
            break;
        }
    }
    return r;
}

// ---- the main window ----------------------------------------------------------------------------

namespace {

constexpr int OknoNabidky = 22;

// The offer window and the filter window, unshown.
class TOknaUkolu final : public TNabidkaUkolu {
public:
    TOknaUkolu(TUvod& uvod, TTipyNaVikendOkno& nabidka, TFiltrZapasuOkno& filtr)
        : uvod_(uvod), nabidka_(nabidka), filtr_(filtr)
    {
    }
    void Priprav() override { nabidka_.UdelejIndexy(); }
    void Pozice(int Ted, int Kolik) override
    {
        uvod_.TedUkol = Ted;
        uvod_.KolikUkolu = Kolik;
    }
    void VyberKancelar(int Kancelar) override
    {
        uvod_.NastavTedKancl(Kancelar);
        // Zero only clears the choice; there is no item to click for it.
        if (Kancelar > 0)
            nabidka_.KanclClick(Kancelar);
    }
    QComboBox* TypyKurzu() override { return nabidka_.SKursu(); }
    void NastavUkol(const QString& SouborFiltru, const QString& Souteze, bool SKursy) override
    {
        // The switches are set after the file is loaded, so they hold whatever the loading did.
        // Without a file the offer is told so by the first argument.
        if (!SouborFiltru.isEmpty())
            filtr_.Nahraj(SouborFiltru);
        filtr_.NastavZmenaHodnot(false);
        filtr_.NastavZnovuTipovat(true);
        filtr_.NastavZmenitSouteze(true);
        nabidka_.NastavProUkol(!SouborFiltru.isEmpty(), Souteze, SKursy);
    }
    int Pouzij() override { return filtr_.Pouzij(); }
    void UlozVyslFiltru() override
    {
        // The question about competitions is off only for this save; it is switched on again on
        // the error path too, before the error goes on.
        filtr_.NastavNeptatSeNaSouteze(true);
        try {
            filtr_.UlozVyslFiltru();
        } catch (...) {
            filtr_.NastavNeptatSeNaSouteze(false);
            throw;
        }
        filtr_.NastavNeptatSeNaSouteze(false);
    }
    QString SeznamSoutezi() const override { return nabidka_.VyberSoutezi(); }
    double OdKdy() const override { return nabidka_.OdD(); }
    double DoKdy() const override { return nabidka_.DoD(); }

private:
    TUvod& uvod_;
    TTipyNaVikendOkno& nabidka_;
    TFiltrZapasuOkno& filtr_;
};

}  // namespace

void TUvod::ZkontrolujUkoly(int Jaky)
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    // The tasks run over the offer and its filter; without those windows there is nothing to run.
    auto* nabidka = EnsureFormAs<TTipyNaVikendOkno>(OknoNabidky);
    auto* filtr = EnsureFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber);
    if (!nabidka || !filtr)
        return;
    TUkazPrubeh& prubeh = ProgressWindow();
    // An interrupt left from an earlier run must not count for this one.
    prubeh.Preruseno = false;
    auto* vysledky = EnsureFormAs<TZUkoluOkno>(ZUkoluFormNumber);
    if (vysledky)
        vysledky->Vyprazdni();
    TVyberUkolu vyber;
    // The selection comes from the task window only if that already exists; it is not created for
    // this.
    if (auto* ukoly = ExistingFormAs<TUkolyOkno>(UkolyFormNumber))
        vyber = ukoly->Vyber();
    // Noted before the run, because each task may switch the bookmaker.
    const int kancelar = CurrentBookmaker(Ses());
    Ses().Run.SilentTaskRun = 1;
    // Taken once, so the analyses of one run share the same label.
    const QString zacatek = ztext::clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    SetWaitCursor();
    KolikUkolu = 0;
    TedUkol = 0;
    TOknaUkolu okna(*this, *nabidka, *filtr);
    TBehUkolu r;
    try {
        r = SpustUkoly(Ses().Data->DBZon, Jaky, vyber, prubeh, okna, kancelar, zacatek, Today());
    } catch (const std::exception& e) {
        r.Chyba = QString::fromUtf8(e.what());
    }
    // Whatever happened, the bookmaker, the silent mode and the progress window come back.
    SetDefaultCursor();
    Ses().Run.SilentTaskRun = 0;
    try {
        // A failure here is only logged, so that the progress window still closes and the results
        // are still shown.
        okna.VyberKancelar(kancelar);
    } catch (...) {
        WarnIgnored("ZkontrolujUkoly");
    }
    prubeh.Close();
    if (!r.Chyba.isEmpty())
        MessageDlg(r.Chyba, mtError, {mbOK});
    // Also filled after an error, with the tasks that finished before it.
    if (vysledky) {
        for (const TVysledekUkolu& v : r.Vysledky)
            vysledky->Pridej(v.Text, v.KodUkol);
        vysledky->Ukaz(Jaky == -1);
    }
}
