// Season parts in the match entry: the part of a match, moving part-less matches into a part,
// recomputing and deleting period results.
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Progress.h"
#include "store/TableUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>

using namespace zapaspole;

// Walks the cursor from the current match to its end, so matches before the current one keep their
// state. With part 3 chosen, rows holding parts 0, 2, 0 end up as 3, 2, 3.
void TFormZadaniZap::PresunDoCasti()
{
    if (MessageDlg(QStringLiteral("Tato funkce přesune všechny zápasy (od vybraného), u kterých není zadána část, pod "
                                  "určenou část. Pokračovat?"),
                   mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;
    if (CBCasti->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Je třeba určit část, kam se zápasy přesunou."), mtError, {mbOK});
        return;
    }
    const int cast = CBCasti->currentData().toInt();
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    SetWaitCursor();
    // The rules' mode and kalkuluj are changed only for the loop. The catch below does not
    // rethrow, so the lines that put them back run after a failure as well.
    const auto mod = u->Mod;
    u->Mod = TUkladaniZapasu::Rezim::Tichy;
    kalkuluj = false;
    Mriz->disableControls();
    // The loop moves the window's own cursor, so the row id is kept to return to the match the
    // user started from.
    const qint64 start = Zapasy.rowId();
    try {
        zdb::Transaction tx(*Zapasy.database());
        for (; !Zapasy.eof() && Zapasy.hasRow(); Zapasy.next()) {
            // Zero means the match has no part; a part already assigned is never overwritten.
            if (PackedByte(Zapasy.field(fCasti)) != 0)
                continue;
            Zapasy.edit();
            SetPackedByte(Zapasy.field(fCasti), static_cast<uint8_t>(cast));
            Zapasy.post();
        }
        tx.commit();
    } catch (...) {
        Zapasy.cancel();
    }
    Zapasy.gotoRowId(start);
    u->Mod = mod;
    u->ByloEditovano = true;
    kalkuluj = true;
    Mriz->enableControls();
    Mriz->refresh();
    VyberNazvy();
    SetDefaultCursor();
}

// Clears the choice in the list, the edit buffer and, if the row is already being edited, its
// packed field. Nothing is posted here; the change is only marked.
void TFormZadaniZap::BezCasti()
{
    CBCasti->setCurrentIndex(-1);
    u->E.Cast = 0;
    u->OznacZmenu();
    if (Zapasy.editing())
        SetPackedByte(Zapasy.field(fCasti), 0);
}

int SpoctiVsechnyPolocasy(IProgress& prubeh)
{
    // Every match of Zapasy.DB, of all seasons; the tennis table kept apart is not covered.
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodZapasu FROM Zapasy ORDER BY KodZapasu"));
    q.open();
    // The codes are gathered and the query closed first, so no read cursor stays open on Zapasy
    // during the writes.
    std::vector<int> zapasy;
    for (; !q.eof(); q.next())
        zapasy.push_back(q.field(fKodZapasu).asInt());
    q.close();
    prubeh.setTexts(QStringLiteral("Výsledky částí zápasů"), QString(), QString(), static_cast<int>(zapasy.size()), 0);
    int hotovo = 0;
    zdb::Transaction tx(Ses().Data->DBZon);
    for (int kod : zapasy) {
        // Progress and the stop request are looked at before matches 0, 200, 400 and so on. A stop
        // noticed at 400 leaves the loop with 400 matches done, which the commit below keeps.
        if (hotovo % 200 == 0) {
            prubeh.setValues(hotovo);
            if (prubeh.interrupted())
                break;  // what is done so far stays
        }
        Ses().Data->UlozPolocas(kod);
        ++hotovo;
    }
    tx.commit();
    return hotovo;
}

// The leading :: picks the free function; without it the name would resolve to this method and
// recurse.
void TFormZadaniZap::SpoctiVsechnyPolocasy(IProgress& prubeh)
{
    SetWaitCursor();
    try {
        ::SpoctiVsechnyPolocasy(prubeh);
    } catch (...) {
        SetDefaultCursor();
        throw;
    }
    Close();
    SetDefaultCursor();
    MessageDlg(QStringLiteral("Výsledky částí zápasů byly přepočítány."), mtInformation, {mbOK});
}

void TFormZadaniZap::SmazVsechnyPolocasy()
{
    if (!Zapasy.active() || u->Sezona.Kod <= 0)
        return;
    // Deleting every match's period results is asked first.
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat výsledky částí všech zápasů soutěže?"), mtConfirmation,
                   {mbYes, mbNo})
        != mrYes)
        return;
    // The table name cannot be a bound parameter, so it is quoted into the text, while the season
    // code is bound. Only ROZSIR rows with Kod '1' go; other kinds stay.
    Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM ROZSIR WHERE Kod = '1' AND Zapas IN (SELECT KodZapasu FROM %1 WHERE Soutez = ?)")
                         .arg(zdb::Database::quoted(Zapasy.tableName())),
                     {u->Sezona.Kod});
    NactiCasti();
}
