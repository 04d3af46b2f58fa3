// The pack window in pack mode: its run and its opening with chosen seasons.
#include "ui/exchange/Pakovani.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/PakovaniZapak.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/common/Interv.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Writes the pack tables as the file the user named: a .vys, or a .vsl around one. `zmeny` gets
// the texts the pack could not hold as they are.
bool zapisSoubor(TDataPakovani& data, const QString& cesta, const QStringList& tabulky, const TZapisPaku& co0,
                 QString& chyba, zdb::px::TextChanges& zmeny)
{
    TZapisPaku co = co0;
    const QFileInfo fi(cesta);
    if (fi.suffix().compare(QLatin1String("vsl"), Qt::CaseInsensitive) != 0) {
        co.Vsl = false;
        return ZapisPak(data, cesta, tabulky, co, chyba, &zmeny);
    }
    // The .vys inside the archive is made in a folder of its own, so no file of the user's
    // next to the archive is replaced by it.
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        chyba = QStringLiteral("Dočasnou složku nelze vytvořit.");
        return false;
    }
    const QString vys = tmp.filePath(fi.completeBaseName() + QStringLiteral(".vys"));
    co.Vsl = true;
    if (!ZapisPak(data, vys, tabulky, co, chyba, &zmeny))
        return false;
    QFile::remove(cesta);
    if (!QFile::copy(CestaVsl(vys), cesta)) {
        chyba = QStringLiteral("Soubor \"") + fi.fileName() + QStringLiteral("\" nelze zapsat");
        return false;
    }
    return true;
}

// The message of a written pack: `hotovo`, then every text the pack holds otherwise than it is
// here, so that the user knows it before sending the file (a few a line each, many as one
// paragraph, so that the box stays within the screen).
void hlasZapsano(const QString& hotovo, const zdb::px::TextChanges& zmeny)
{
    if (zmeny.empty()) {
        MessageDlg(hotovo, mtInformation, {mbOK});
        return;
    }
    QStringList radky;
    for (const zdb::px::TextChange& z : zmeny.list())
        radky << z.text + QStringLiteral("\u00A0→\u00A0") + z.written;  // the arrow stays with the names
    MessageDlg(hotovo
                   + QStringLiteral("\n\nTyto texty nelze v souboru zapsat tak, jak jsou (znaková sada Windows-1250 "
                                    "nemá některá jejich písmena); soubor je obsahuje takto:\n")
                   + radky.join(radky.size() <= 20 ? QStringLiteral("\n") : QStringLiteral("; ")),
               mtWarning, {mbOK});
}

// Asks for the pack file; empty when cancelled. A name without .vys or .vsl becomes a .vys.
QString souborPaku(const QString& titulek, const QString& nabidka)
{
    QString cesta = SaveFileDialog(titulek, Ses().Folders.Update,
                                   QStringLiteral("Zapakované výsledky|*.vys|Zapakované výsledky (RAR)|*.vsl"), nabidka);
    if (cesta.isEmpty())
        return cesta;
    const QString pripona = QFileInfo(cesta).suffix().toLower();
    if (pripona != QLatin1String("vys") && pripona != QLatin1String("vsl"))
        cesta += QStringLiteral(".vys");
    return cesta;
}

}  // namespace

void TPakovaniS::SpustZapakovani(const QList<TPolozkaSeznamu>& Souteze)
{
    if (Souteze.isEmpty()) {
        MessageDlg(QStringLiteral("Vyberte soutěže, které chcete spakovat."), mtInformation, {mbOK});
        return;
    }
    const QString cesta = souborPaku(QStringLiteral("Spakovat soutěže do souboru"), QStringLiteral("souteze.vys"));
    if (cesta.isEmpty())
        return;

    TNastaveniZapakovani n;
    for (const TPolozkaSeznamu& s : Souteze)
        n.Souteze << s.Kod;
    n.IHrace = IHrace->isChecked();
    n.Zebricky = CBZebricky->isChecked();
    n.Omezit = Interval->Omez();
    n.OdKdy = Interval->OdKdy();
    n.DoKdy = Interval->DoKdy();

    TPrubehZapakovani p;
    p.Info = [this](const QString& text, int pozice, int celkem) {
        LInfo->setText(text);
        Prubeh->setRange(0, celkem);
        Prubeh->setValue(pozice);
        QApplication::processEvents();
    };
    p.Prerusit = [this] {
        QApplication::processEvents();
        return Prerusit;
    };
    Tlacitko->setText(QStringLiteral("Zastavit"));
    InfoPakovani->show();
    SetWaitCursor();
    // The pack tables served this run alone: they go however it ends.
    struct Konec {
        TPakovaniS* w;
        ~Konec()
        {
            SetDefaultCursor();
            w->InfoPakovani->hide();
            w->Data().UvolniPak();
        }
    } konec{this};

    TVysledekZapakovani v;
    QString chyba;
    zdb::px::TextChanges zmeny;
    bool ok = false;
    try {
        v = Zapakuj(Ses(), Data(), n, p);
        if (!v.Preruseno) {
            TZapisPaku co;
            co.Nazvy = v.Nazvy;
            co.Omezit = n.Omezit;
            co.OdDat = n.OdKdy;
            co.DoDat = n.DoKdy;
            co.SHraci = n.IHrace;
            ok = zapisSoubor(Data(), cesta, v.Tabulky, co, chyba, zmeny);
        }
    } catch (const zdb::DbError& e) {
        chyba = e.message();
    }
    SetDefaultCursor();
    if (v.Preruseno)
        return;
    if (!ok) {
        MessageDlg(chyba, mtError, {mbOK});
        return;
    }
    hlasZapsano(QStringLiteral("Do souboru \"%1\" bylo spakováno soutěží: %2, zápasů: %3.")
                    .arg(QFileInfo(cesta).fileName())
                    .arg(v.Soutezi)
                    .arg(v.Zapasu),
                zmeny);
}

void TPakovaniS::ZapakujSnimky(const QList<int>& Serie)
{
    if (Bezim || Serie.isEmpty())
        return;
    const QString cesta = souborPaku(QStringLiteral("Spakovat data žebříčku do souboru"), QStringLiteral("zebricek.vys"));
    if (cesta.isEmpty())
        return;
    const TUvolneniPaku uvolni(Data());
    SetWaitCursor();
    TVysledekZapakovani v;
    QString chyba;
    zdb::px::TextChanges zmeny;
    bool ok = false;
    try {
        v = ::ZapakujSnimky(Ses(), Data(), Serie);
        if (v.Snimku == 0) {
            chyba = QStringLiteral("Vybraná data žebříčku už v databázi nejsou.");
        } else {
            TZapisPaku co;
            co.Nazvy = v.Nazvy;
            ok = zapisSoubor(Data(), cesta, v.Tabulky, co, chyba, zmeny);
        }
    } catch (const zdb::DbError& e) {
        chyba = e.message();
    }
    SetDefaultCursor();
    if (!ok) {
        MessageDlg(chyba, mtError, {mbOK});
        return;
    }
    hlasZapsano(QStringLiteral("Do souboru \"%1\" bylo spakováno dat žebříčku: %2.").arg(QFileInfo(cesta).fileName()).arg(v.Snimku),
                zmeny);
}

void TPakovaniS::OtevriZapakovani(const QList<int>& Souteze, bool Zebricky)
{
    if (Bezim)
        return;
    if (!Zapakovat)
        Poprve = true;  // the sport list of the other mode goes
    Zapakovat = true;
    ChciDal = false;  // a quick unpack's pending start must not press the pack run
    MamActivate = false;
    Show();
    MamActivate = true;
    Aktivuj();
    CBZebricky->setChecked(Zebricky);
    if (Souteze.isEmpty())
        return;
    // The chosen seasons go to the selected list, those outside the listed years as well.
    for (int kod : Souteze) {
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < DostSout->count() && !item; ++i)
            if (DostSout->item(i)->data(Qt::UserRole).toInt() == kod)
                item = DostSout->takeItem(i);
        if (!item) {
            const QList<TPolozkaSeznamu> jina = Vybrane();
            bool uz = false;
            for (const TPolozkaSeznamu& s : jina)
                uz = uz || s.Kod == kod;
            if (uz || !Ses().Data)
                continue;
            zdb::Database& db = Ses().Data->DBZon;
            const QString nazev = db.scalar(QStringLiteral("SELECT Nazev FROM Souteze WHERE \"Kod souteze\" = ?"), {kod}).toString();
            if (nazev.isEmpty())
                continue;
            const QString k =
                db.scalar(QStringLiteral("SELECT KNazvu FROM Souteze WHERE \"Kod souteze\" = ?"), {kod}).toString().trimmed();
            item = new QListWidgetItem(k.isEmpty() ? nazev : nazev + QLatin1Char(' ') + k);
            item->setData(Qt::UserRole, kod);
        }
        VybrSout->addItem(item);
    }
    ObnovTlacitka();
}
