// The competitions editor's unpack driver: one pack file from the open dialog (or given), its
// .vys taken out of a .vsl, the approval dialog, the pack tables prepared, the pack window.
#include "ui/competitions/ZadSoute.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Pakovani.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/Odsouhla.h"
#include "ui/exchange/Pakovani.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The temporary .vys of a .vsl goes however the call ends.
struct DocasnySoubor {
    // Stays empty when the chosen pack needed no extraction, so the destructor removes nothing and
    // the user's own file is left alone.
    QString cesta;
    ~DocasnySoubor()
    {
        if (!cesta.isEmpty())
            QFile::remove(cesta);
    }
};

}  // namespace

// Returns true only when something was really loaded: for a .ten when NactiDatTen gives zero or
// more, otherwise when the pack window reports Rozbaleno. A cancelled dialog, a refused file or an
// unpack error gives false. With OdJinud set, Souteze is neither saved and closed before the work
// nor reopened after it.
bool TZadaniSoutezi::RozpakujSouteze(bool OdJinud)
{
    Session& S = Ses();
    QString soubor;
    // With UzMam set the path is taken from UzMamSoubor and no file dialog appears.
    if (UzMam) {
        soubor = UzMamSoubor;
    } else {
        soubor = OpenFileDialog(QStringLiteral("Wpisz nazwę pliku z którego chcesz wgrać wyniki"),
                                QDir(S.Folders.Update).exists() ? S.Folders.Update : QString(),
                                QStringLiteral("Zapakované výsledky|*.vys;*.vsl;update.dat|Detaily o tenistech|*.ten"));
        if (soubor.isEmpty())
            return false;
    }
    const TDruhRozbaleni druh = DruhRozbaleni(soubor);
    if (druh == TDruhRozbaleni::Nic) {
        SetDefaultCursor();
        return false;
    }
    // Declared outside the .vsl branch on purpose: the extracted file has to survive until the
    // unpacking below has read it, so it is tied to the whole call.
    DocasnySoubor docasny;
    if (druh == TDruhRozbaleni::Vsl) {
        const TRozbalenyVsl vsl = RozbalVsl(soubor, S.Folders.Update + QStringLiteral("/Docas"));
        // An empty Vys is the failure signal; Program only decides whether the text is shown as a
        // warning or as an error.
        if (vsl.Vys.isEmpty()) {
            MessageDlg(vsl.Chyba, vsl.Program ? mtWarning : mtError, {mbOK});
            return false;
        }
        soubor = docasny.cesta = vsl.Vys;
    }
    TDataPakovani& data = S.Cache<TDataPakovani>();
    data.ZavriTab();
    // A .ten goes straight to the pack window, with no approval dialog and with Souteze left as it
    // is.
    if (druh == TDruhRozbaleni::Ten) {
        auto* pak = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
        if (!pak)
            return false;
        // A file refused (told by the load) is not loaded.
        return pak->NactiDatTen(soubor) >= 0;
    }

    auto* dlg = EnsureFormAs<TOdsouhlasRozp>(OdsouhlasRozpFormNumber);
    auto* pak = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
    if (!dlg || !pak)
        return false;
    // Unregisters the dialog before deleting it, so the form registry is not left with a pointer
    // to a dead window. Locals are destroyed in reverse order: the pack tables first, then this
    // dialog, then the temporary file.
    struct Uvolni {
        TOdsouhlasRozp* d;
        ~Uvolni()
        {
            OdznacFormular(OdsouhlasRozpFormNumber);
            delete d;
        }
    } uvolni{dlg};
    // The pack's tables go when this call ends, unless the pack window goes on showing them.
    struct KonecPaku {
        TDataPakovani& d;
        TPakovaniS* w;
        ~KonecPaku()
        {
            if (!w->isVisible())
                d.UvolniPak();
        }
    } konecPaku{data, pak};
    dlg->PouzitFiltr->setChecked(S.Cache<TStavRozpakovani>().PouzitF);
    if (!OdJinud) {
        // The edited competition is written while its table is still open; the block at the end of
        // the method reopens the table and restores the display.
        zapisSoutez();
        Souteze.close();
    }
    dlg->Soubor = soubor;
    // The quick way, without the modal dialog, needs both the setting and NeukazujSeznam; with
    // either one off the user confirms by hand.
    const bool rychle = S.Settings.RychlaAktualizace && NeukazujSeznam;
    bool rozbalit = false, nacteno = false;
    if (rychle) {
        rozbalit = dlg->RychlePotvrzeni(pak->PridatVseNove);
        if (!rozbalit && !dlg->Chyba.isEmpty())
            MessageDlg(dlg->Chyba, mtError, {mbOK});
    } else {
        // LokalD is true just while the modal dialog runs.
        LokalD = true;
        const int vysledek = dlg->ShowModal();
        LokalD = false;
        rozbalit = vysledek == mrOk && dlg->MuzeRozbalit();
    }
    if (rozbalit) {
        JsouTamHraci = dlg->JsouTamHraci;
        SetWaitCursor();
        TRozbaleniPaku r(data);
        const bool ok = r.Rozbal(soubor, dlg->ZacatekSouboru);
        SetDefaultCursor();
        ChybaAkt = r.ChybaAkt;
        if (!ok)
            MessageDlg(r.Chyba, mtError, {mbOK});
        for (const QString& chyba : r.ChybyIdx)
            MessageDlg(chyba, mtError, {mbOK});
        // The pack window opens only if the unpacking succeeded and ChybaAkt is clear; index
        // errors alone are reported above but do not stop it.
        if (ok && !ChybaAkt) {
            pak->O_OdDat = dlg->OdDat;
            pak->O_DoDat = dlg->DoDat;
            pak->O_Soubor = soubor;
            pak->TedSoubor = QFileInfo(soubor).fileName();
            pak->ChciDal = S.Settings.RychlaAktualizace;
            pak->Zapakovat = false;
            pak->JsouTamHraci = JsouTamHraci;
            pak->Poprve = true;
            pak->Rozbaleno = false;
            // Showing the window and pumping events can activate it, so MamActivate stays off
            // until that is over and Aktivuj is then called once, directly.
            pak->MamActivate = false;
            QApplication::processEvents();
            pak->Show();
            QApplication::processEvents();
            pak->MamActivate = true;
            pak->Aktivuj();
            // Read before the quick mode closes the window below.
            nacteno = pak->Rozbaleno;
            if (S.Settings.RychlaAktualizace) {
                // Closed again at once; its activation must not prepare it anew meanwhile.
                pak->MamActivate = false;
                pak->Close();
                pak->MamActivate = true;
            }
        }
    }
    if (!OdJinud) {
        Souteze.open();
        OmezSouteze();
        ZobrazSoutez();
    }
    return nacteno;
}
