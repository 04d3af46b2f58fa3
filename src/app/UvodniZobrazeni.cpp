// The main window's first showing and every activation, with the plain work they do.
#include "app/UvodniZobrazeni.h"
#include "app/Uvodni.h"

#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "ui/common/WindowPlacement.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Warn.h"
#include "platform/db/Error.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "app/Chranene.h"
#include "store/Session.h"
#include "ui/shell/Hints.h"
#include "ui/shell/OProgr.h"
#include "ui/shell/Okna.h"
#include "ui/shell/PoznDiar.h"
#include "ui/shell/SOken.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/tips/TipWindows.h"
#include "app/ddatum.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// Runs a SELECT and calls `f` on each row.
template <typename F>
void proKazdyRadek(zdb::Database& db, const QString& sql, F&& f)
{
    // The row function gets the live cursor. Callers that change the same table therefore only
    // collect rows in it and write after this function has closed the query.
    zdb::Query q(&db);
    q.setSql(sql);
    q.open();
    for (q.first(); !q.eof(); q.next())
        f(q);
    q.close();
}

int cele(zdb::Query& q, const char* pole) { return q.field(QString::fromLatin1(pole)).asInt(); }

// The fixed names of the vocabulary, in order; a leading '*' marks a special bet.
const char* const TypyPred[] = {
    "Dá gól", "1.set", "2.poločas", "2.třetina", "3.třetina", "1.p:2.p", "*G 0-5", "*G 6+", "*G 7+", "*G 0-6",
    "*G 0", "*G 1-2", "*G 3-4", "*G 5-6", "*G 5", "*G 6", "*G1>G2", "*G1=G2", "*G1<G2", "*G <= ?", "G = ?",
    "*G >= ?", "*Výsledek", "*+ +", "*+ =", "*+ -", "*= +", "*= =", "*= -", "*- +", "*- =", "*- -", "*Tým G",
    "*G 0-2", "*G 3+", "1 +", "1 =", "1 -", "Výhra", "G1-G2", "G -/+", "AH", "G 0-4|5-6|7+", "G 0-1|2-3|4+|4-5|6+",
    "1.čtvrtina", "G 0-5|6|7+", "Dá gól dom.", "Dá gól hos.", "*1.p:z", "Sudý/Lichý", "1.roh", "Výkop",
    "Dostane 1.g", "Dvojitá šance", "Gamů", "Game hand.",
};
// Kept apart from the first list because an old name has to be renamed before these are looked up;
// see ZalozTypyKurzu.
const char* const TypyOba[] = {"Dá gól oba", "Penalta", "Červená karta"};
// Written after the generated goal and handicap names, so in a new table these rows are inserted
// behind that block.
const char* const TypyPo[] = {
    "X No Bet", "1 No Bet", "2 No Bet", "1) G=1.5", "2) G=1.5", "3) G=1.5", "1) G=2.5", "2) G=2.5", "3) G=2.5",
    "1) G=3.5", "2) G=3.5", "3) G=3.5", "1) 1 / ?", "1) X / ?", "1) 2 / ?", "1) G1?", "1) G2?", "2) G1?",
    "2) G2?", "G1=1.5", "G2=1.5", "G1=2.5", "G2=2.5", "G1=3.5", "G2=3.5", "G 1) <?> 2)", "1) G?", "2) G?",
    "1)+2) G1?", "1)+2) G2?", "*1) výsledek", "1.G min. -27/28+/ -", "ŽK=3.5", "ŽK=2.5", "ŽK=4.5", "ŽK=5.5",
    "1.inning", "*2) výsledek", "1) 1.G?", "2) 1.G?", "1.G min. -30/31+", "1) G=0.5", "2) G=0.5", "3) G=0.5",
};
// Codes below this stay for the fixed vocabulary.
constexpr int PrvniGenerovanyKod = 79;

void zajisti(zdb::Database& db, const char* polozka)
{
    // The star is only a mark in the lists and is never stored: "*G 5" is written as "G 5" with
    // Special set, "G = ?" as it stands with Special clear.
    const bool special = polozka[0] == '*';
    ZajistiTypKurzu(db, QString::fromUtf8(special ? polozka + 1 : polozka), special);
}

// A URL without surrounding spaces, a leading "http://" and one trailing "/".
QString upravUrl(const QString& url)
{
    // Trimmed first, since a leading space would hide the prefix from the test below.
    QString u = url.trimmed();
    if (u.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        u = u.mid(7);
    // Only one slash goes: "abc//" becomes "abc/".
    if (u.endsWith(QLatin1Char('/')))
        u.chop(1);
    return u;
}

}  // namespace

// ---- plain work ----

void ZajistiTypKurzu(zdb::Database& db, const QString& nazev, bool special)
{
    // Looked up by name, so a row that already exists keeps its code whatever its position in the
    // lists.
    const QVariant kod = db.scalar(QStringLiteral("SELECT Kod FROM TypKurz WHERE TypKurzu = ?"), {nazev});
    if (!kod.isValid()) {
        db.exec(QStringLiteral("INSERT INTO TypKurz (TypKurzu, Special) VALUES (?, ?)"), {nazev, special});
        return;
    }
    // The last condition makes this write only on a real difference, with NULL counted as 0. The
    // vocabulary is checked at every start, and a correct row is left untouched.
    db.exec(QStringLiteral("UPDATE TypKurz SET Special = ? WHERE Kod = ? AND coalesce(Special, 0) <> ?"),
            {special, kod, special});
}

void ZalozTypyKurzu(zdb::Database& db)
{
    // One transaction for the whole vocabulary. "G=0.5" alone tells later starts that the
    // generated block exists, so it must never be stored without the rest of the block.
    zdb::Transaction tx(db);
    for (const char* p : TypyPred)
        zajisti(db, p);
    // The rename must precede the next list. Otherwise "Dá gól oba" would be inserted as a new row
    // beside the old one, and the rename would then make two rows of the same name. Renaming also
    // keeps the row's code.
    db.exec(QStringLiteral("UPDATE TypKurz SET TypKurzu = ? WHERE TypKurzu = ?"),
            {QStringLiteral("Dá gól oba"), QStringLiteral("1st OR 2nd HT")});
    for (const char* p : TypyOba)
        zajisti(db, p);
    if (!db.scalar(QStringLiteral("SELECT Kod FROM TypKurz WHERE TypKurzu = 'G=0.5'")).isValid()) {
        // Written once at the first free code from 79 on (the original appended and deleted it
        // until its code got there).
        const int nejvyssi = db.scalar(QStringLiteral("SELECT coalesce(max(Kod), 0) FROM TypKurz")).toInt();
        // With 59 as the highest code the block starts at 79; with 120 it starts at 121, so no
        // code in use is taken.
        int kod = std::max(PrvniGenerovanyKod, nejvyssi + 1);
        const QString sql = QStringLiteral("INSERT INTO TypKurz (Kod, TypKurzu, Special) VALUES (?, ?, 0)");
        db.exec(sql, {kod++, QStringLiteral("G=0.5")});
        // Each step writes a whole and a half line: G=1, G=1.5, G=2, G=2.5 and so on up to
        // G=250.5. From a start at 79 these take the codes 80 to 579.
        for (int i = 1; i <= 250; ++i) {
            db.exec(sql, {kod++, QStringLiteral("G=%1").arg(i)});
            db.exec(sql, {kod++, QStringLiteral("G=%1.5").arg(i)});
        }
        // For j = 1 this gives H +1, H +0.5, H -1, H -0.5, AH +0.25, AH +0.75, AH -0.25 and AH
        // -0.75. The order fixes the codes. The whole block has 1 + 500 + 400 = 901 names, so from
        // 79 it ends at 979.
        for (int j = 1; j <= 50; ++j) {
            for (const QString& n : {QStringLiteral("H +%1").arg(j), QStringLiteral("H +%1.5").arg(j - 1),
                                     QStringLiteral("H -%1").arg(j), QStringLiteral("H -%1.5").arg(j - 1),
                                     QStringLiteral("AH +%1.25").arg(j - 1), QStringLiteral("AH +%1.75").arg(j - 1),
                                     QStringLiteral("AH -%1.25").arg(j - 1), QStringLiteral("AH -%1.75").arg(j - 1)})
                db.exec(sql, {kod++, n});
        }
    }
    for (const char* p : TypyPo)
        zajisti(db, p);
    tx.commit();
}

// Turns links to a season (Co 2) into links to its competition (Co 4) and tidies the URLs. Returns
// the number of season links handled, converted and deleted together; changed URLs are not
// counted.
int UpravOdkazy(zdb::Database& db)
{
    struct Odkaz {
        qint64 rowid;
        int kod;
    };
    std::vector<Odkaz> sezony;
    // Collected first and changed later, so the table is not altered under an open cursor.
    proKazdyRadek(db, QStringLiteral("SELECT rowid AS RID, Kod FROM Odkazy WHERE Co = 2"),
                  [&](zdb::Query& q) { sezony.push_back({q.field(QStringLiteral("RID")).asInt64(), cele(q, "Kod")}); });
    // No season links means the work was done before. The URLs are then not looked at either,
    // which keeps this cheap at every start.
    if (sezony.empty())
        return 0;
    zdb::Transaction tx(db);
    for (const Odkaz& o : sezony) {
        // A season that no longer exists leads to no competition, and its link is deleted.
        const QVariant sout =
            db.scalar(QStringLiteral("SELECT Sout FROM Souteze WHERE \"Kod souteze\" = ?"), {o.kod});
        if (sout.isValid())
            db.exec(QStringLiteral("UPDATE Odkazy SET Co = 4, Kod = ? WHERE rowid = ?"), {sout.toInt(), o.rowid});
        else
            db.exec(QStringLiteral("DELETE FROM Odkazy WHERE rowid = ?"), {o.rowid});
    }
    std::vector<std::pair<qint64, QString>> zmeny;
    proKazdyRadek(db, QStringLiteral("SELECT rowid AS RID, URL FROM Odkazy"), [&](zdb::Query& q) {
        const QString url = q.field(QStringLiteral("URL")).asString();
        const QString nova = upravUrl(url);
        // Only URLs that really change are written back.
        if (nova != url)
            zmeny.emplace_back(q.field(QStringLiteral("RID")).asInt64(), nova);
    });
    for (const auto& [rowid, url] : zmeny)
        db.exec(QStringLiteral("UPDATE Odkazy SET URL = ? WHERE rowid = ?"), {url, rowid});
    tx.commit();
    return static_cast<int>(sezony.size());
}

// Reads the translation of old codes to new ones from the database in the folder: the key is the
// kind of code with the old code, the value is the new code. A missing table is an error and not
// an empty map, because an empty map would make the conversion drop the user's rows.
QHash<QPair<int, int>, int> NactiMapuKodu(const QString& slozka)
{
    zdb::Database stara;
    stara.open(slozka);
    if (!stara.tableExists(QStringLiteral("Rozp")))
        throw zdb::DbError(zdb::DbError::NoSuchTable, QStringLiteral("Tabulka Rozp chybí."));
    QHash<QPair<int, int>, int> mapa;
    proKazdyRadek(stara, QStringLiteral("SELECT Co, Kod, PakKod FROM Rozp"), [&](zdb::Query& q) {
        // If a pair occurs twice, the row read last wins.
        mapa.insert({cele(q, "Co"), cele(q, "Kod")}, cele(q, "PakKod"));
    });
    return mapa;
}

// Rewrites the match, team and season codes in the user's tips, saved analyses and ticket items.
// `pak` gets a kind and an old code and gives the new one, with 0 for a code that has none. It
// must run only once over the same data, because new codes would otherwise be taken for old ones.
TPrevodKodu PrevedKody(zdb::Database& data, zdb::Database& tikety, const TPrekladKodu& pak)
{
    // The kinds have to agree with the column Co of the table Rozp, from which the caller's map is
    // built.
    constexpr int Zapas = 1, Tym = 2, Sezona = 3;
    TPrevodKodu p;
    // Both transactions stay open until the last row is done, so an error during the conversion
    // commits neither database.
    zdb::Transaction txData(data);
    zdb::Transaction txTikety(tikety);

    struct Radek {
        qint64 rowid;
        int a, b, c, d;
    };
    // Reads a table completely before its first update, so each row is translated exactly once.
    // The queries must name their columns RID and P1 to P4.
    auto nacti = [](zdb::Database& db, const QString& sql) {
        std::vector<Radek> r;
        proKazdyRadek(db, sql, [&](zdb::Query& q) {
            r.push_back({q.field(QStringLiteral("RID")).asInt64(), cele(q, "P1"), cele(q, "P2"), cele(q, "P3"),
                         cele(q, "P4")});
        });
        return r;
    };

    for (const Radek& r : nacti(data, QStringLiteral("SELECT rowid AS RID, Zapas AS P1, D AS P2, H AS P3, S AS P4 FROM UserT"))) {
        const int z = pak(Zapas, r.a), d = pak(Tym, r.b), h = pak(Tym, r.c), s = pak(Sezona, r.d);
        // A tip needs all four codes; if one has no translation, the whole row goes.
        if (z < 1 || d < 1 || h < 1 || s < 1) {
            data.exec(QStringLiteral("DELETE FROM UserT WHERE rowid = ?"), {r.rowid});
            ++p.TipuNe;
        } else {
            data.exec(QStringLiteral("UPDATE UserT SET Zapas = ?, D = ?, H = ?, S = ? WHERE rowid = ?"),
                      {z, d, h, s, r.rowid});
            ++p.Tipu;
        }
    }

    for (const Radek& r :
         nacti(data, QStringLiteral("SELECT rowid AS RID, KodZapasu AS P1, KodDom AS P2, KodHos AS P3, KodSouteze AS P4 FROM TipVseA"))) {
        // A negative match code holds a season with the sign turned: -57 is looked up as season
        // 57, and if that became 81, then -81 is stored. A season without translation gives 0,
        // like an unknown match.
        const int z = r.a >= 0 ? pak(Zapas, r.a) : -pak(Sezona, -r.a);
        // Zero means no team here and stays zero; it must not be confused with a team that failed
        // to translate.
        const int d = r.b != 0 ? pak(Tym, r.b) : 0;
        const int h = r.c != 0 ? pak(Tym, r.c) : 0;
        const int s = pak(Sezona, r.d);
        // Tested against 0 and not "below 1" as for the tips, because a valid z may be negative
        // here.
        if (z == 0 || (r.b != 0 && d == 0) || (r.c != 0 && h == 0) || s == 0) {
            data.exec(QStringLiteral("DELETE FROM TipVseA WHERE rowid = ?"), {r.rowid});
            ++p.AnalyzNe;
        } else {
            data.exec(QStringLiteral("UPDATE TipVseA SET KodZapasu = ?, KodDom = ?, KodHos = ?, KodSouteze = ? "
                                     "WHERE rowid = ?"),
                      {z, d, h, s, r.rowid});
            ++p.Analyz;
        }
    }

    // A ticket item keeps no old local code: one that does not translate becomes 0.
    for (const Radek& r : nacti(tikety, QStringLiteral("SELECT rowid AS RID, KODZAPASU AS P1, KodD AS P2, KodH AS P3, SOUTEZ AS P4 FROM TikZapas"))) {
        // Each code is treated alone: with an unknown match and known teams the item keeps the
        // translated teams and gets match 0. Ticket items are never deleted.
        const int z = std::max(0, pak(Zapas, r.a)), d = std::max(0, pak(Tym, r.b)), h = std::max(0, pak(Tym, r.c)),
                  s = std::max(0, pak(Sezona, r.d));
        tikety.exec(QStringLiteral("UPDATE TikZapas SET KODZAPASU = ?, KodD = ?, KodH = ?, SOUTEZ = ? WHERE rowid = ?"),
                    {z, d, h, s, r.rowid});
        // An item counts as converted only when all four codes are above zero.
        ++(z > 0 && d > 0 && h > 0 && s > 0 ? p.Polozek : p.PolozekNe);
    }
    txData.commit();
    txTikety.commit();
    return p;
}

// Reports tips and analyses only; the counts of ticket items do not appear in the text.
QString ZpravaPrevodu(const TPrevodKodu& p)
{
    return QStringLiteral("Update dat z internetu byl dokončen.\rBylo převedeno %1 tipů, %2 není možné převést.\r\r"
                          "Bylo převedeno %3 záznamů z uložených analýz, %4 není možné převést.\r\r"
                          "Data ve stavu před provedením update byla uložena do složky Zondal/update_old.\r"
                          "Data je možné obnovit, když při vypnutém Zondalu tuto složku zkopírujete do složky "
                          "Zondal/Data.")
        .arg(p.Tipu)
        .arg(p.TipuNe)
        .arg(p.Analyz)
        .arg(p.AnalyzNe);
}

// ---- the main window ----

void TUvod::UpravOdkazy()
{
    // The call below needs the leading "::", since inside the class this method hides the function
    // of the same name.
    if (Ses().Data && Ses().Data->Connected())
        ::UpravOdkazy(Ses().Data->DBZon);
}

// Converts the user's data after a data update, using the old database kept in update_old. The
// setting NactenUpdateDat is the request for it and is cleared only when there is nothing to
// convert or the conversion succeeded.
void TUvod::PrevedPoUpdatu()
{
    const QString stara = Ses().Folders.Data + QStringLiteral("/update_old");
    // Without the old database no translation can be had, so the request is dropped instead of
    // failing at every start.
    if (!QFileInfo::exists(ztext::joinPath(stara, QString::fromLatin1(zdb::Database::FileName)))) {
        Ses().Settings.NactenUpdateDat = false;
        return;
    }
    TPrevodKodu p;
    try {
        const QHash<QPair<int, int>, int> mapa = NactiMapuKodu(stara);
        // A pair missing from the map gives 0, which PrevedKody takes as "cannot be translated".
        p = PrevedKody(Ses().Data->DBZon, Ses().Data->DBTikety,
                       [&mapa](int co, int kod) { return mapa.value({co, kod}, 0); });
    } catch (const std::exception& e) {
        // Nothing was changed; the next start tries again.
        MessageDlg(QStringLiteral("Převod uživatelských dat po update se nepodařil, nic nebylo změněno.\r%1\r"
                                  "Převod se zopakuje při příštím spuštění.")
                       .arg(QString::fromUtf8(e.what())),
                   mtError, {mbOK});
        // The request stays set here, which is what brings the retry.
        return;
    }
    // Cleared before the message, because a second pass would translate codes that are already
    // new.
    Ses().Settings.NactenUpdateDat = false;
    // Converted ticket items alone bring no message, as its text does not mention them.
    if (p.Tipu + p.TipuNe + p.Analyz + p.AnalyzNe > 0)
        MessageDlg(ZpravaPrevodu(p), mtInformation, {mbOK});
}

// Prepares the window in a fixed order: data and upgrade first, then splash, tree and window
// lists, then work that needs the open database. Closing is tested again after steps during which
// the program may have been told to end.
void TUvod::FormShow()
{
    VejdiSeNaObrazovku();
    if (Ses().Run.FirstStart)
        return;
    chranene([this] { NactiKancl(); });
    // No teams are preselected for a special bet.
    SpSazkaIDDom = SpSazkaIDHos = 0;
    ZobrazChybuRAR = true;
    if (Ses().Run.Closing || !Ses().Data || !Ses().Data->Connected())
        return;
    MSoupisky->setText(QStringLiteral("Soupisky"));
    chranene([this] {
        if (!Souteze.active())
            Souteze.open();
    });
    // The data upgrade of older folders and the weekly reminder of the tables.
    ZkusPrvni();
    if (Ses().Run.Closing)
        return;

    // The about box as a splash; the idle pass closes it.
    ZavritAbout = true;
    if (AboutBox && !AboutBox->isVisible()) {
        AboutBox->UkazUvodni();
        // Painted at once, since the rest of this method runs before the event loop could draw it.
        AboutBox->repaint();
    }
    // Now() counts in days, so 2.5 seconds are divided by 86400. The timer below fires after 2.6
    // seconds, just past this limit, so that the idle pass finds it expired.
    LimitZavri = Now() + 2.5 / 86400.0;
    // The idle pass closes the splash, but it runs only when an event comes: without this wake
    // a start that leaves the user's hands still keeps the box up over the windows.
    QTimer::singleShot(2600, this, [this] { UseIdle(); });

    chranene([this] {
        UkazSporty();
        NaplnStromSoutezi();
    });
    MinuleUkoncen = true;
    JsemUcho = false;
    VytvorTymy.close();

    // Window lists.
    chranene([] {
        if (SezOken)
            NastavNaVrchu(SezOken, Ses().Settings.ListaNaVrchu);
        // ListaMuzu allows a window list at all; Lista then chooses which of the two is shown,
        // never both.
        if (Ses().Settings.ListaMuzu) {
            if (Ses().Settings.Lista && SeznamOken)
                SeznamOken->show();
            else if (!Ses().Settings.Lista && SezOken)
                SezOken->show();
        }
    });
    chranene([this] {
        if (Souteze.active())
            Ses().Run.SeasonPositioned = true;
        UkazPoznamkuDiare();
    });
    chranene([] {
        Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM Kancelare WHERE Kancelar = 'Z'"));
    });
    ZalozTypyKurzu(Ses().Data->DBZon);

    if (JTenis->isChecked() && Zobrazeni->isVisible()) {
        Zobrazeni->expandAll();
        // Row 1 is the second top item, hence the test for more than one row.
        if (ModelStromu->rowCount() > 1)
            Zobrazeni->setCurrentIndex(ModelStromu->index(1, 0));
    }

    // The service's functions may be unset, so each is tested before it is called.
    if (SluzbaAktualizaci.Connected && SluzbaAktualizaci.Connected(QStringLiteral("S"))) {
        auto* klient = EnsureFormAs<TVyslInternetOkno>(VyslInternetFormNumber);
        if (SluzbaAktualizaci.KdyPoslAkt)
            SluzbaAktualizaci.KdyPoslAkt();
        if (klient)
            BNovaVerze->setEnabled(klient->UpdateSoub(1));
    }
    if (Ses().Settings.ExecHint)
        chranene([] { UkazHint(); });
    EnsureForm(22);  // the offer window, made without being shown
    UpravOdkazy();
    // The flag is stored in the settings, so this evaluation is not repeated at later starts. It
    // is set after the call, so an error that leaves this method here does not mark it as done.
    if (!Ses().Settings.VyhodnocenyTipyUz) {
        MVyhodnotitClick(false);
        Ses().Settings.VyhodnocenyTipyUz = true;
    }
    // Pending events run here and may close the program or the data, so the conditions are tested
    // anew. PrevedPoUpdatu below uses the data without a test of its own.
    QApplication::processEvents();
    if (Ses().Run.Closing || !Ses().Data || !Ses().Data->Connected())
        return;
    if (Ses().Settings.NactenUpdateDat)
        PrevedPoUpdatu();
    if (Ses().Settings.KontrolovatWEB)
        MamZkusitWeb = true;
    chranene([this] { UplatniVzhled(); });
    SetDefaultCursor();
}

// Runs at every activation of the window, not only the first. One-time work is therefore guarded
// by flags such as Poprve, Spoustim and UzAkt, and requests left by other code (ObnovitStrom,
// JinaSoutez, PresloSeNaJednu) are carried out and cleared here.
void TUvod::FormActivate()
{
    // Both branches set both colours, so switching the setting off takes effect at the next
    // activation.
    QPalette pal = Zobrazeni->palette();
    if (Ses().Settings.BarvyZondal) {
        pal.setColor(QPalette::Base, QColor(167, 222, 50));
        pal.setColor(QPalette::Text, QColor(51, 102, 0));
    } else {
        pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        pal.setColor(QPalette::Text, Qt::black);
    }
    Zobrazeni->setPalette(pal);
    if (Ses().Run.FirstStart || Ses().Run.Closing)
        return;
    setCaption(TitulekProgramu());
    const int rok = ztext::clockNow().date().year();
    // A limit at last year moves on to the current one; any other year is kept.
    if (DoRoku->value() == rok - 1)
        DoRoku->setValue(rok);

    try {
        // Missing data is thrown so that it ends in the same handler as a match table that does
        // not open.
        if (!Ses().Data || !Ses().Data->Connected())
            throw std::runtime_error("no data");
        Ses().Data->TabZapasy.open();
    } catch (...) {
        // The splash must not lie over the question that follows.
        if (AboutBox)
            chranene([] { AboutBox->hide(); });
        if (MessageDlg(QStringLiteral("Zondal se nepodařilo řádně spustit.\rProběhne kontrola souborů, pak se program "
                                      "ukončí.\rPokud nepomůže, spusťte ješte Obnovu indexů.\rMá se spustit kontrola "
                                      "souborů?"),
                       mtError, mbYesNo) == mrYes)
            chranene([this] { SpustOpravu(false); });
        // The program ends whatever the answer.
        Ses().Run.Closing = true;
        Ses().Run.CloseWithoutAsking = true;
        // Queued, so the window closes after this activation has returned and not in the middle of
        // it.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        SetDefaultCursor();
        return;
    }
    if (Poprve) {
        Poprve = false;
        chranene([this] { LoadFormPlacement(*this, QStringLiteral("Uvod")); });
        // The stored placement may not fit the present screen, so the fit is repeated after
        // loading it.
        VejdiSeNaObrazovku();
    }
    QFont pismo = Zobrazeni->font();
    // An empty name or a size of 0 leaves that part of the font as it is.
    if (!Ses().Settings.FontTabulky.Name.isEmpty())
        pismo.setFamily(Ses().Settings.FontTabulky.Name);
    if (Ses().Settings.FontTabulky.Size > 0)
        pismo.setPointSize(Ses().Settings.FontTabulky.Size);
    Zobrazeni->setFont(pismo);
    if (ObnovitStrom) {
        // Cleared before the refill, so a request raised while the tree is being filled is not
        // lost.
        ObnovitStrom = false;
        chranene([this] { NaplnStromSoutezi(); });
    }

    chranene([this] { JdiNaSout(); });
    if (JinaSoutez) {
        chranene([this] { ZmenaSouteze(); });
        JinaSoutez = false;
    }
    // The tipping windows work on the main window's own season query through a pointer. It is set
    // at each activation, so windows made since the last one get it too; none is created here.
    for (int n : {TipovaniFormNumber, Tipovani2FormNumber})
        if (auto* t = ExistingFormAs<TTipovaniOkno>(n))
            t->TSouteze = &Souteze;
    ZmenaOd = ZmenaDo = false;
    if (PresloSeNaJednu) {
        // The remembered sport is forgotten before the change runs, so the choice is not compared
        // with the old one.
        MinulyVyber.Sport.reset();
        ZmenaPodle = true;
        chranene([this] { ZmenaSouteze(); });
        PresloSeNaJednu = false;
    }
    chranene([this] {
        if (Ses().Teams && Souteze.active() && Souteze.hasRow()) {
            const int kod = Souteze.field(QStringLiteral("Kod souteze")).asInt();
            // Code 0 stands for no season, and then the teams already loaded stay.
            if (kod != 0)
                Ses().Teams->NactiTymy(kod);
        }
    });
    chranene([this] {
        if (Souteze.active())
            Ses().Run.SeasonPositioned = true;
    });
    if (Spoustim) {
        chranene([this] { ZmenaSouteze(); });
        Spoustim = false;
        chranene([this] {
            if (Souteze.active() && Souteze.hasRow())
                Souteze.refresh();
        });
    }
    // "dal" and a folder: the results update reads that folder once.
    if (!UzAkt && Argumenty.size() == 2 && Argumenty[0] == QLatin1String("dal") &&
        Argumenty[1] != QLatin1String("nic")) {
        // Set before the window is shown, since its closing activates this window again and would
        // start the reading a second time.
        UzAkt = true;
        MuzuZondalEXE = false;
        if (AboutBox)
            AboutBox->hide();
        if (QWidget* w = EnsureForm(AktualizaceVysledkuFormNumber)) {
            w->show();
            if (auto* a = dynamic_cast<TAktualizaceVysledkuOkno*>(w))
                a->NactiAdresar(Argumenty[1]);
        }
    }
    if (Jen1Sport->isChecked())
        CBSport->setVisible(true);
    // The splash is raised at most twice; later activations leave the window order alone.
    if (AboutBox && AboutBox->isVisible() && PrednichAbout < 2) {
        ++PrednichAbout;
        AboutBox->raise();
    }
    // Menus and commands come last, so they are set from the season and data settled above.
    NastavNabidku();
    PovolPrikazy();
    SetDefaultCursor();
}
