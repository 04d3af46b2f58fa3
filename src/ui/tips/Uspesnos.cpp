/*
 * Computes and shows how often match tips came true, per competition and per tip kind, and can tip
 * competitions again. The user's own tips are counted from UserT into UspSoutez under the reserved
 * setting NastaveniUzivatele, and the list is then read from UspSoutez for both the user and the
 * tipping settings. In the window, the controls are gathered into a filter, the filter becomes SQL
 * with parameters, and the opened query feeds the grid and the totals panel. A second view lists
 * the match results of competitions. Both grids borrow queries held by the window, so a grid is
 * detached before its query is closed or reopened.
 */
#include "ui/tips/Uspesnos.h"
#include "ui/common/ObnovaOken.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Progress.h"
#include "ui/common/Prubeh.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "domain/matches/ZapasTipy.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "domain/tips/TipKolo.h"
#include "ui/common/GridLook.h"
#include "platform/ui/WaitCursor.h"

#include <sqlite3.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace {

// The position in this array is the index of a tip kind throughout: in the counters, in the totals
// and in the parameter positions of the INSERT. The texts are also the endings of column names, so
// "10" leads to Usp10, NeUsp10 and Pro10. Changing the order means changing druhTipu and the
// INSERT with it.
const char* const DruhyTipu[TSouctyUspesnosti::Druhu] = {"1", "10", "0", "02", "2"};

// Maps a tip code to its index in DruhyTipu, or to -1 for a code that has no counters of its own.
int druhTipu(int kod)
{
    switch (kod) {
    case Tip1: return 0;
    case Tip10: return 1;
    case Tip0: return 2;
    case Tip02: return 3;
    case Tip2: return 4;
    default: return -1;
    }
}

}  // namespace

// ---------------------------------------------------------------- the user's rows

int SpoctiUspesnostUzivatele(zdb::Database& db, int sablona, int typKurzu, bool tenisSamost)
{
    // Replaces the user's rows in UspSoutez with fresh counts and returns the number of
    // competitions written. First all tips of played matches are read and summed in memory, then
    // the old rows are deleted and the new ones inserted in one transaction. A database error in
    // either part is thrown to the caller.
    QString sql = QStringLiteral(
        "SELECT z.Soutez, u.Tip, u.Vyslo FROM UserT u JOIN Zapasy z ON z.KodZapasu = u.Zapas"
        " WHERE u.U = 0 AND u.Sablona = ?1 AND u.Sazka = ?2 AND z.Odehrano = 1");
    // The tennis matches are added only when they are kept apart and their table exists, because
    // naming a missing table would make the prepare fail. Both halves use the numbered parameters
    // ?1 and ?2, so two binds serve the whole statement.
    if (tenisSamost && db.tableExists(QStringLiteral("ZapasT")))
        sql += QStringLiteral(
            " UNION ALL SELECT z.Soutez, u.Tip, u.Vyslo FROM UserT u JOIN ZapasT z ON z.KodZapasu = u.Zapas"
            " WHERE u.U = 0 AND u.Sablona = ?1 AND u.Sazka = ?2 AND z.Odehrano = 1");
    // Sorts the whole union by Soutez, not just its second half. The grouping below compares a row
    // only with the group before it and would split a competition into several rows without this
    // order.
    sql += QStringLiteral(" ORDER BY 1");

    // The counts of one competition: hits in usp and misses in neusp, both indexed as DruhyTipu.
    struct Radek {
        int soutez = 0;
        int usp[TSouctyUspesnosti::Druhu] = {}, neusp[TSouctyUspesnosti::Druhu] = {};
    };
    std::vector<Radek> radky;
    {
        sqlite3_stmt* st = db.prepare(sql);
        sqlite3_bind_int(st, 1, sablona);
        sqlite3_bind_int(st, 2, typKurzu);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const int s = sqlite3_column_int(st, 0);
            // A new group starts whenever the competition changes: rows for 5, 5, 7 give two
            // groups. It is opened before the tip kind is tested, so a competition with nothing
            // but uncounted tips still gets a row with zero counts and empty shares.
            if (radky.empty() || radky.back().soutez != s) {
                radky.emplace_back();
                radky.back().soutez = s;
            }
            // The text has to be fetched before its length, since this call is what converts the
            // value to UTF-16. The byte count is halved to get UTF-16 units. A NULL tip gives a
            // null pointer with length 0, which makes an empty view. The view points into SQLite's
            // memory and must not be kept past the next step.
            const auto* t = reinterpret_cast<const char16_t*>(sqlite3_column_text16(st, 1));
            const int n = sqlite3_column_bytes16(st, 1) / 2;
            const int druh = druhTipu(TipFromText(QStringView(t, n).trimmed()));
            if (druh < 0)
                continue;  // "12" and every other text are not counted
            // Any non-zero Vyslo counts as a hit; zero, and also NULL, which SQLite reads as 0,
            // counts as a miss.
            ++(sqlite3_column_int(st, 2) ? radky.back().usp : radky.back().neusp)[druh];
        }
        sqlite3_reset(st);
        // The loop ends on an error as well as at the end of the data. Without this check a failed
        // read would pass for a complete one and the stored rows would be replaced by partial
        // counts.
        if (rc != SQLITE_DONE)
            db.throwError(QStringLiteral("UserT"), rc);
    }

    // The delete and the inserts belong together: the commit is reached only when every row has
    // been written.
    zdb::Transaction tx(db);
    // Only the user's rows go; those of the tipping settings stay. Deleting first also drops
    // competitions in which the user no longer has a counted match.
    db.exec(QStringLiteral("DELETE FROM UspSoutez WHERE NastTip = ?"), {NastaveniUzivatele});
    sqlite3_stmt* ins = db.prepare(QStringLiteral(
        "INSERT INTO UspSoutez (Soutez, NastTip, Tipnuto, VseUsp, VseNeusp, VsePro, Usp1, NeUsp1, Pro1, Usp10, NeUsp10,"
        " Pro10, Usp0, NeUsp0, Pro0, Usp02, NeUsp02, Pro02, Usp2, NeUsp2, Pro2)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)"));
    // A kind without tips keeps an empty share rather than a made-up 100.
    auto podil = [ins](int i, int usp, int neusp) {
        // The part comes first and the total second: 3 hits and 1 miss are passed as (3, 4).
        if (usp + neusp > 0)
            sqlite3_bind_int(ins, i, PodilProcent(usp, usp + neusp));
        else
            sqlite3_bind_null(ins, i);
    };
    for (const Radek& r : radky) {
        int vse = 0, vseNe = 0;
        for (int k = 0; k < TSouctyUspesnosti::Druhu; ++k) {
            vse += r.usp[k];
            vseNe += r.neusp[k];
        }
        sqlite3_bind_int(ins, 1, r.soutez);
        sqlite3_bind_int(ins, 2, NastaveniUzivatele);
        sqlite3_bind_int(ins, 3, vse + vseNe);
        sqlite3_bind_int(ins, 4, vse);
        sqlite3_bind_int(ins, 5, vseNe);
        podil(6, vse, vseNe);
        for (int k = 0; k < TSouctyUspesnosti::Druhu; ++k) {
            // Three parameters per kind, starting at 7: for k = 1 they are 10, 11 and 12, that is
            // Usp10, NeUsp10 and Pro10, and the last kind ends at 21.
            sqlite3_bind_int(ins, 7 + 3 * k, r.usp[k]);
            sqlite3_bind_int(ins, 8 + 3 * k, r.neusp[k]);
            podil(9 + 3 * k, r.usp[k], r.neusp[k]);
        }
        const int rc = sqlite3_step(ins);
        // The statement is reset before the result is examined, so it is ready for the next
        // competition and is not left half-run when an error is thrown. The result code was saved
        // beforehand.
        sqlite3_reset(ins);
        sqlite3_clear_bindings(ins);
        if (rc != SQLITE_DONE)
            db.throwError(QStringLiteral("UspSoutez"), rc);
    }
    tx.commit();
    db.touch(QStringLiteral("UspSoutez"));
    return int(radky.size());
}

// ---------------------------------------------------------------- the list and its totals

QString SqlUspesnosti(const TFiltrUspesnosti& f, QVariantList& p)
{
    // Builds the list query for a filter and appends its values to p. The placeholders are
    // positional, so each condition must add its values at the same point at which it adds its
    // text; otherwise the values would land in the wrong conditions.
    QString sql = QStringLiteral(
        "SELECT s.Nazev AS Nazev, n.Nazev AS Nastaveni, u.Zapasu, u.Tipnuto, u.Pro, u.VseUsp, u.VseNeusp, u.VsePro,"
        " u.Usp1, u.NeUsp1, u.Pro1, u.Usp10, u.NeUsp10, u.Pro10, u.Usp0, u.NeUsp0, u.Pro0, u.Usp02, u.NeUsp02,"
        " u.Pro02, u.Usp2, u.NeUsp2, u.Pro2, u.Soutez, u.NastTip, s.KodSport, s.MaxDatum, s.Sezona"
        " FROM Souteze s JOIN UspSoutez u ON u.Soutez = s.\"Kod souteze\"");
    QStringList w;
    if (f.TipyUzivatele) {
        // An outer join, so the user's rows are listed even if NastTip has no record for their
        // reserved code; the setting name is then NULL. In this mode the setting chosen in the
        // filter is not used.
        sql += QStringLiteral(" LEFT JOIN NastTip n ON n.Kod = u.NastTip");
        w << QStringLiteral("u.NastTip = ?");
        p << NastaveniUzivatele;
    } else {
        sql += QStringLiteral(" JOIN NastTip n ON n.Kod = u.NastTip");
        // Without a chosen setting the rows of all settings are listed, so one competition can
        // appear several times.
        if (f.Nastaveni > 0) {
            w << QStringLiteral("u.NastTip = ?");
            p << f.Nastaveni;
        }
    }
    if (f.Sout > 0) {
        w << QStringLiteral("s.Sout = ?");
        p << f.Sout;
    }
    // Ordering by date, number 5, drops these limits and also shows competitions with no counted
    // tips. For the other orders coalesce matters: with a NULL in one of the counts the sum would
    // be NULL and the row would be lost even if the other count were positive.
    if (f.Razeni != 5) {
        w << QStringLiteral("s.ZadatDatum = 1 AND (coalesce(u.VseUsp, 0) + coalesce(u.VseNeusp, 0)) <> 0 AND s.Tipovat = 1");
        if (!f.Tenis)
            w << QStringLiteral("s.KodSport NOT IN (303, 306)");
    }
    if (f.Sport > 0) {
        w << QStringLiteral("s.KodSport = ?");
        p << f.Sport;
    }
    if (f.Sezony) {
        w << QStringLiteral("s.Sezona BETWEEN ? AND ?");
        p << f.Sez << f.DoSez;
    }
    if (!w.isEmpty())
        sql += QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND "));
    static const char* const poradi[9] = {"u.Pro1 DESC", "u.Pro10 DESC", "u.Pro02 DESC", "u.Pro2 DESC",
                                          "u.VsePro DESC", "s.MaxDatum DESC", "u.Pro DESC", "u.Pro0 DESC",
                                          "s.Nazev"};
    // The index is the number of the button checked in RaditDle, so this array has to keep the
    // order of the captions there. A value outside the range is pulled to the nearest end; -1,
    // which a button group gives when nothing is checked, sorts by Pro1.
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(poradi[qBound(0, f.Razeni, 8)]);
    return sql;
}

// Text of a success share for the totals panel. With no tips there is nothing to divide by and a
// dash is shown instead.
QString TSouctyUspesnosti::Podil(long long usp, long long neusp)
{
    if (usp + neusp <= 0)
        return QStringLiteral("-");
    return QString::number(PodilProcent(usp, usp + neusp)) + QLatin1Char('%');
}

// Adds up the hits and misses of all rows of an open query. An inactive query gives zero totals.
// The walk moves the query's cursor, which ends up on the first row and not where it was before.
TSouctyUspesnosti SectiUspesnost(zdb::Query& q)
{
    TSouctyUspesnosti s;
    if (!q.active())
        return s;
    // The fields are looked up by name once, before the loop, and then read through pointers for
    // each row.
    zdb::Field& vu = q.field(QStringLiteral("VseUsp"));
    zdb::Field& vn = q.field(QStringLiteral("VseNeusp"));
    std::array<zdb::Field*, TSouctyUspesnosti::Druhu> u{}, n{};
    for (int k = 0; k < TSouctyUspesnosti::Druhu; ++k) {
        u[k] = &q.field(QStringLiteral("Usp") + QLatin1String(DruhyTipu[k]));
        n[k] = &q.field(QStringLiteral("NeUsp") + QLatin1String(DruhyTipu[k]));
    }
    for (q.first(); !q.eof(); q.next()) {
        s.VseUsp += vu.asInt();
        s.VseNeusp += vn.asInt();
        for (int k = 0; k < TSouctyUspesnosti::Druhu; ++k) {
            s.Usp[k] += u[k]->asInt();
            s.NeUsp[k] += n[k]->asInt();
        }
    }
    q.first();
    return s;
}

// ---------------------------------------------------------------- re-tipping and trials

int ZnovuNatipujSouteze(const QList<int>& souteze, IProgress* prubeh)
{
    if (prubeh)
        prubeh->setTexts(QStringLiteral("Probíhá tipování soutěží"), QStringLiteral("Soutěže"), QString(),
                         int(souteze.size()), 0);
    int hotovo = 0;
    for (int s : souteze) {
        // The interruption is tested only between competitions, so a started one is completed. If
        // it comes during the third of ten, the result is 3.
        if (prubeh && prubeh->interrupted())
            break;
        if (prubeh)
            prubeh->setValues(hotovo + 1, -1);
        ZnovuNatipuj(Ses(), s);
        ++hotovo;
        // Lets the progress window repaint and take clicks during the run; an interruption could
        // not get through otherwise. Other windows get their events here too, which is why the
        // caller blocks its own refresh with Nez.
        QCoreApplication::processEvents();
    }
    return hotovo;
}

namespace {
// Stores a tipping setting in the competition's record. It leaves without writing if the
// competition cannot be found, because the edit below would then change whichever record the table
// stands on.
void nastavTipovani(int soutez, int nastaveni)
{
    if (!GoToCompetition(Ses(), soutez))
        return;
    zdb::Table& s = Ses().Data->Souteze;
    s.edit();
    s.field(QStringLiteral("Tipovani")).setInt(nastaveni);
    s.post();
}
}  // namespace

// Tips one competition with each setting of its sport marked for testing, then puts back the
// setting given in puvodni and tips once more. The original setting is not read here, so the
// caller has to supply it. Returns the number of settings that were tried to the end, or 0 when
// the competition is not found.
int TestujNastaveni(int soutez, int puvodni)
{
    if (!Ses().Data || !GoToCompetition(Ses(), soutez))
        return 0;
    // Reads the record on which GoToCompetition has just placed the table.
    const int sport = Ses().Data->Souteze.field(QStringLiteral("KodSport")).asInt();
    QList<int> nastaveni;
    {
        // The codes are copied out and the query ends with this block, so no reading is open while
        // the tips are being rewritten.
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Kod FROM NastTip WHERE Sport = ? AND Testovat = 1 ORDER BY Sport, Kod"));
        q.setParams({sport});
        q.open();
        for (q.first(); !q.eof(); q.next())
            nastaveni << q.fieldAt(0).asInt();
    }
    int zkouseno = 0;
    // One failure ends the trials, but the restoring below must still run. If the second of three
    // settings fails, the result is 1 and the remaining one is not tried.
    try {
        for (int n : nastaveni) {
            nastavTipovani(soutez, n);
            ZnovuNatipuj(Ses(), soutez);
            ++zkouseno;
        }
    } catch (...) {
        // The season gets its own setting and tips back below.
    }
    // The matches keep the tips of the season's own setting.
    nastavTipovani(soutez, puvodni);
    // Restoring the setting alone would leave the tips of the last trial in place. These two calls
    // are outside the try block, so an error in them reaches the caller.
    ZnovuNatipuj(Ses(), soutez);
    return zkouseno;
}

// ---------------------------------------------------------------- the window

TUspesnostTipu::TUspesnostTipu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("UspesnostTipu"));
    setCaption(QStringLiteral("Skuteczność typów"));
    vytvorOvladace();
    if (Ses().Data) {
        Tipy.setDatabase(&Ses().Data->DBZon);
        Vysledky.setDatabase(&Ses().Data->DBZon);
    }
    // Tips or results written anywhere: the success is counted again, at once when shown.
    ObnovujPoZmenach(this, ZmenaZapasu | ZmenaTipu, [this](int) {
        PametSoutez = -1;
        if (isVisible())
            FormActivate();
    });
}

TUspesnostTipu::~TUspesnostTipu()
{
    // The queries are members and are destroyed before the base class deletes the child widgets,
    // so the grids must let go of them here.
    DBGrid1->setQuery(nullptr);
    DBGrid2->setQuery(nullptr);
    // The entry is removed only if it still refers to this window; another instance registered
    // under the same number keeps its place.
    if (ExistingForm(UspesnostTipuFormNumber) == this)
        OdznacFormular(UspesnostTipuFormNumber);
}

// Creates all controls of both views, lays them out and connects them. The connections come last,
// so setting the starting values above does not run any query.
void TUspesnostTipu::vytvorOvladace()
{
    auto* hlavni = new QVBoxLayout(this);
    auto tlacitko = [this](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
    };
    // Makes a titled box of radio buttons, filled row by row. Each button's id is its position in
    // the list, and the ORDER BY arrays are indexed by that id, so captions cannot be moved
    // without moving the columns there. With three columns, item 4 stands in the second row,
    // second column.
    auto skupina = [this](QButtonGroup*& g, const char* jmeno, const QStringList& polozky, int vychozi, int sloupcu) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(jmeno));
        auto* l = new QGridLayout(box);
        g = new QButtonGroup(box);
        for (int i = 0; i < polozky.size(); ++i) {
            auto* r = new QRadioButton(polozky[i], box);
            g->addButton(r, i);
            l->addWidget(r, i / sloupcu, i % sloupcu);
        }
        g->button(vychozi)->setChecked(true);
        return box;
    };

    // Tips view.
    PanTip = new QWidget(this);
    PanTip->setObjectName(QStringLiteral("PanTip"));
    auto* tip = new QHBoxLayout(PanTip);
    auto* vlevo = new QVBoxLayout;
    Sport = new QComboBox(PanTip);
    Sport->setObjectName(QStringLiteral("Sport"));
    CBNast = new QComboBox(PanTip);
    CBNast->setObjectName(QStringLiteral("CBNast"));
    vlevo->addWidget(Sport);
    vlevo->addWidget(CBNast);
    auto* sezony = new QHBoxLayout;
    Od = new QCheckBox(QStringLiteral("Sezony"), PanTip);
    Od->setObjectName(QStringLiteral("Od"));
    Sez = new QSpinBox(PanTip);
    Sez->setObjectName(QStringLiteral("Sez"));
    DoSez = new QSpinBox(PanTip);
    DoSez->setObjectName(QStringLiteral("DoSez"));
    for (QSpinBox* s : {Sez, DoSez})
        s->setRange(1850, 2200);
    Sez->setValue(2004);
    DoSez->setValue(2005);
    sezony->addWidget(Od);
    sezony->addWidget(Sez);
    sezony->addWidget(DoSez);
    vlevo->addLayout(sezony);
    JednaSoutez = new QCheckBox(QStringLiteral("Tylko jedna rozgrywkę"), PanTip);
    JednaSoutez->setObjectName(QStringLiteral("JednaSoutez"));
    vlevo->addWidget(JednaSoutez);
    tip->addLayout(vlevo);
    tip->addWidget(skupina(RaditDle, "RaditDle",
                           {QStringLiteral("Typ 1"), QStringLiteral("Typ 10"), QStringLiteral("Typ 02"),
                            QStringLiteral("Typ 2"), QStringLiteral("W sumie"), QStringLiteral("Daty"),
                            QStringLiteral("Ilość typów"), QStringLiteral("Tipu 0"), QStringLiteral("Rozgrywek")},
                           4, 3));
    auto* souhrn = new QGroupBox(PanTip);
    souhrn->setObjectName(QStringLiteral("PanSouhrn"));
    auto* gs = new QGridLayout(souhrn);
    int c = 0;
    for (const char* h : {"Typ", "Tak", "Nie", ""})
        gs->addWidget(new QLabel(QString::fromLatin1(h), souhrn), 0, c++);
    // This order differs from DruhyTipu: "0" comes after "2". ZobrazUspesnost translates the rows
    // through its own index table, which has to match these captions.
    static const char* const radky[6] = {"1", "10", "02", "2", "0", "Wsz."};
    for (int r = 0; r < 6; ++r) {
        gs->addWidget(new QLabel(QString::fromLatin1(radky[r]), souhrn), r + 1, 0);
        for (int k = 0; k < 3; ++k) {
            Souhrn[r][k] = new QLabel(souhrn);
            Souhrn[r][k]->setAlignment(Qt::AlignRight);
            gs->addWidget(Souhrn[r][k], r + 1, k + 1);
        }
    }
    tip->addWidget(souhrn);
    auto* tlac = new QVBoxLayout;
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Znów wytypuj"));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Testuj"));
    BitBtn2->setToolTip(QStringLiteral("U vybrané soutěže cvičně aplikuje všechny šablony označení \"k testování\""));
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("Druk"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        tlac->addWidget(b);
    tip->addLayout(tlac);
    hlavni->addWidget(PanTip);

    // Results view.
    PanVysl = new QWidget(this);
    PanVysl->setObjectName(QStringLiteral("PanVysl"));
    auto* vysl = new QHBoxLayout(PanVysl);
    Sp = new QComboBox(PanVysl);
    Sp->setObjectName(QStringLiteral("Sp"));
    vysl->addWidget(Sp);
    vysl->addWidget(skupina(RaditPodle, "RaditPodle",
                            {QStringLiteral("wygranych gospodarzy"), QStringLiteral("remis"),
                             QStringLiteral("wygranych przez gości"), QStringLiteral("strzały gospodarzy"),
                             QStringLiteral("strzały gości"), QStringLiteral("strzały w sumie")},
                            0, 2));
    Sezona = new QCheckBox(QStringLiteral("Od sezonu"), PanVysl);
    Sezona->setObjectName(QStringLiteral("Sezona"));
    Jaka = new QSpinBox(PanVysl);
    Jaka->setObjectName(QStringLiteral("Jaka"));
    Jaka->setRange(1850, 2200);
    Jaka->setValue(2000);
    tlacitko(BitBtn4, "BitBtn4", QStringLiteral("Druk"));
    vysl->addWidget(Sezona);
    vysl->addWidget(Jaka);
    vysl->addWidget(BitBtn4);
    vysl->addStretch(1);
    // The window starts in the tips view; PrepniZobrazeni swaps the two panels and grids from then
    // on.
    PanVysl->hide();
    hlavni->addWidget(PanVysl);

    auto* spodni = new QHBoxLayout;
    tlacitko(Button1, "Button1", QStringLiteral("&Spotkań"));
    tlacitko(Vysl, "Vysl", QStringLiteral("Výsledky"));
    CBTipUz = new QCheckBox(QStringLiteral("Typy użytkownika"), this);
    CBTipUz->setObjectName(QStringLiteral("CBTipUz"));
    tlacitko(Button2, "Button2", QStringLiteral("Podsumować typy już."));
    Button2->setToolTip(QStringLiteral("Dla uzyskania aktualnego bilansu typów użytkownika naciśnij ten przycisk"));
    spodni->addWidget(Button1);
    spodni->addWidget(Vysl);
    spodni->addWidget(CBTipUz);
    spodni->addWidget(Button2);
    spodni->addStretch(1);
    hlavni->addLayout(spodni);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    QList<DataGridColumn> sloupce = {{QStringLiteral("Nazev"), QStringLiteral("Nazwa"), 160},
                                     {QStringLiteral("Nastaveni"), QStringLiteral("Ustaw."), 100},
                                     {QStringLiteral("Zapasu"), QStringLiteral("Spot"), 36, Qt::AlignRight},
                                     {QStringLiteral("Tipnuto"), QStringLiteral("Typ"), 36, Qt::AlignRight},
                                     {QStringLiteral("Pro"), QStringLiteral("%Z"), 36, Qt::AlignRight},
                                     {QStringLiteral("VseUsp"), QStringLiteral("Tak"), 36, Qt::AlignRight},
                                     {QStringLiteral("VseNeusp"), QStringLiteral("Nie"), 36, Qt::AlignRight},
                                     {QStringLiteral("VsePro"), QStringLiteral("%T"), 42, Qt::AlignRight}};
    // Adds hits, misses and share for each kind, with field names composed just as the query names
    // its columns.
    for (const char* d : DruhyTipu) {
        const QString k = QString::fromLatin1(d);
        sloupce.append({QStringLiteral("Usp") + k, QStringLiteral("T ") + k, 34, Qt::AlignRight});
        sloupce.append({QStringLiteral("NeUsp") + k, QStringLiteral("N ") + k, 34, Qt::AlignRight});
        sloupce.append({QStringLiteral("Pro") + k, QStringLiteral("% ") + k, 42, Qt::AlignRight});
    }
    DBGrid1->setColumns(sloupce);
    DBGrid2 = new DataGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setRowSelect(true);
    DBGrid2->setColumns({{QStringLiteral("Nazev"), QStringLiteral("Rozgrywka"), 160},
                         {QStringLiteral("Vyher"), QStringLiteral("Gospod."), 44, Qt::AlignRight},
                         {QStringLiteral("PrV"), QStringLiteral(" %+"), 40, Qt::AlignRight},
                         {QStringLiteral("Remiz"), QStringLiteral("Remis"), 44, Qt::AlignRight},
                         {QStringLiteral("PrR"), QStringLiteral(" %="), 40, Qt::AlignRight},
                         {QStringLiteral("Proher"), QStringLiteral("Goście"), 44, Qt::AlignRight},
                         {QStringLiteral("PrP"), QStringLiteral(" %-"), 40, Qt::AlignRight},
                         {QStringLiteral("Dali"), QStringLiteral(" "), 40, Qt::AlignRight},
                         {QStringLiteral("Dostali"), QStringLiteral(" "), 40},
                         {QStringLiteral("ZDal"), QStringLiteral(" "), 36, Qt::AlignRight},
                         {QStringLiteral("ZDos"), QStringLiteral(" "), 40},
                         {QStringLiteral("PGol"), QStringLiteral("G / Z"), 40, Qt::AlignRight}});
    DBGrid2->hide();
    hlavni->addWidget(DBGrid1, 1);
    hlavni->addWidget(DBGrid2, 1);

    auto uspesnost = [this] { ZobrazUspesnost(); };
    connect(RaditDle, &QButtonGroup::idClicked, this, uspesnost);
    connect(Od, &QCheckBox::clicked, this, uspesnost);
    connect(JednaSoutez, &QCheckBox::clicked, this, uspesnost);
    // The activated signal comes only from a choice made by the user, so refilling the box in
    // NactiNastaveni does not start a query.
    connect(CBNast, &QComboBox::activated, this, uspesnost);
    // This signal also comes when the program fills the box or sets its index, so NemenSport has
    // to suppress it during loading.
    connect(Sport, &QComboBox::currentIndexChanged, this, [this] {
        if (NemenSport)
            return;
        ZobrazUspesnost();
        NactiNastaveni();
    });
    connect(Sez, &QSpinBox::valueChanged, this, &TUspesnostTipu::SezChange);
    connect(DoSez, &QSpinBox::valueChanged, this, &TUspesnostTipu::SezChange);
    auto vysledky = [this] { ZobrazVysledkySoutezi(); };
    connect(Sp, &QComboBox::currentIndexChanged, this, [this] {
        if (!NemenSport)
            ZobrazVysledkySoutezi();
    });
    connect(Sezona, &QCheckBox::clicked, this, vysledky);
    connect(RaditPodle, &QButtonGroup::idClicked, this, vysledky);
    // The year matters only while the season limit is checked; changing it otherwise would repeat
    // the same query.
    connect(Jaka, &QSpinBox::valueChanged, this, [this] {
        if (Sezona->isChecked())
            ZobrazVysledkySoutezi();
    });
    connect(Vysl, &QPushButton::clicked, this, &TUspesnostTipu::PrepniZobrazeni);
    connect(CBTipUz, &QCheckBox::clicked, this, &TUspesnostTipu::CBTipUzClick);
    connect(Button1, &QPushButton::clicked, this, &TUspesnostTipu::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TUspesnostTipu::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TUspesnostTipu::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TUspesnostTipu::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TUspesnostTipu::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TUspesnostTipu::BitBtn4Click);
    resize(900, 560);
}

// Sport code of the selected item, or 0 when nothing is selected, as before the boxes are first
// filled. The queries add a sport condition only for a positive code.
int TUspesnostTipu::sportVyberu(const QComboBox* box) const
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

// Takes a snapshot of the controls for SqlUspesnosti, so the SQL is built without touching any
// widget.
TFiltrUspesnosti TUspesnostTipu::Filtr() const
{
    TFiltrUspesnosti f;
    f.TipyUzivatele = CBTipUz->isChecked();
    f.Nastaveni = CBNast->currentIndex() >= 0 ? CBNast->currentData().toInt() : 0;
    if (JednaSoutez->isChecked() && Ses().Data) {
        // The callback may be unset, hence the test. The current season's code is then turned into
        // its Sout value, so the list covers all seasons sharing that value and not just the
        // current one.
        const int akt = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
        f.Sout = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Sout FROM Souteze WHERE \"Kod souteze\" = ?"), {akt}).toInt();
        if (f.Sout <= 0)
            f.Sout = -1;  // no current season: nothing to list
    }
    f.Razeni = RaditDle->checkedId();
    f.Sport = sportVyberu(Sport);
    f.Tenis = Sport->currentText().startsWith(QStringLiteral("Tenis"));
    f.Sezony = Od->isChecked();
    f.Sez = Sez->value();
    f.DoSez = DoSez->value();
    return f;
}

// Reads the list again under the current filter, then refreshes the totals panel and the grid. The
// grid stays detached until the end, so it does not follow the cursor while SectiUspesnost walks
// through the rows.
void TUspesnostTipu::ZobrazUspesnost()
{
    if (!Ses().Data)
        return;
    SetWaitCursor();
    DBGrid1->setQuery(nullptr);
    Tipy.close();
    QVariantList p;
    Tipy.setSql(SqlUspesnosti(Filtr(), p));
    Tipy.setParams(p);
    try {
        Tipy.open();
        // The percent sign is added only to the displayed text; the field keeps its number. NULL
        // marks a share that does not exist and is shown as an empty cell, unlike a real 0%.
        for (const char* pole : {"Pro", "VsePro", "Pro1", "Pro10", "Pro0", "Pro02", "Pro2"})
            Tipy.field(QString::fromLatin1(pole)).onGetText = [](const zdb::Field& f) {
                return f.isNull() ? QString() : QString::number(f.asInt()) + QLatin1Char('%');
            };
        Soucty = SectiUspesnost(Tipy);
    } catch (const std::exception& e) {
        // After a failed reading the panel shows zeros and dashes instead of the totals of the
        // previous list.
        Soucty = TSouctyUspesnosti{};
        ShowMessage(QString::fromUtf8(e.what()));
    }
    // Panel rows "1", "10", "02", "2", "0" and all.
    static const int druh[5] = {0, 1, 3, 4, 2};
    // The first five rows go through the index table: row 2, "02", takes counters 3, and row 4,
    // "0", takes counters 2. Row 5 shows the overall sums.
    for (int r = 0; r < 6; ++r) {
        const long long u = r < 5 ? Soucty.Usp[druh[r]] : Soucty.VseUsp;
        const long long n = r < 5 ? Soucty.NeUsp[druh[r]] : Soucty.VseNeusp;
        Souhrn[r][0]->setText(QString::number(u));
        Souhrn[r][1]->setText(QString::number(n));
        Souhrn[r][2]->setText(TSouctyUspesnosti::Podil(u, n));
    }
    DBGrid1->setQuery(&Tipy);
    DBGrid1->refresh();
    SetDefaultCursor();
}

// Reads the results view: competitions with at least one recorded result, limited by sport and
// starting season and sorted by the chosen column from the highest value.
void TUspesnostTipu::ZobrazVysledkySoutezi()
{
    if (!Ses().Data)
        return;
    DBGrid2->setQuery(nullptr);
    Vysledky.close();
    // PGol is the average number of goals per match: 30 scored and 20 conceded over 20 matches
    // give 2.5. The cast to REAL is needed because SQLite would divide the integers to 2. The
    // condition on the sum of results also keeps the divisor from being zero.
    QString sql = QStringLiteral(
        "SELECT Nazev, Sezona, KodSport, Vyher, Remiz, Proher, Dali, Dostali, Prostredi, PrV, PrR, PrP, ZDal, ZDos,"
        " CAST(coalesce(Dali, 0) + coalesce(Dostali, 0) AS REAL) / (Vyher + Remiz + Proher) AS PGol FROM Souteze"
        " WHERE coalesce(Vyher, 0) + coalesce(Remiz, 0) + coalesce(Proher, 0) > 0 AND Prostredi = 1");
    QVariantList p;
    if (const int sp = sportVyberu(Sp); sp > 0) {
        sql += QStringLiteral(" AND KodSport = ?");
        p << sp;
    }
    if (Sezona->isChecked()) {
        sql += QStringLiteral(" AND Sezona >= ?");
        p << Jaka->value();
    }
    // Indexed by the button id in RaditPodle, so it has to follow the order of the captions there.
    // PGol is the alias from the SELECT, which ORDER BY accepts.
    static const char* const poradi[6] = {"PrV", "PrR", "PrP", "ZDal", "ZDos", "PGol"};
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(poradi[qBound(0, RaditPodle->checkedId(), 5)]) +
           QStringLiteral(" DESC");
    Vysledky.setSql(sql);
    Vysledky.setParams(p);
    try {
        Vysledky.open();
        for (const char* pole : {"PrV", "PrR", "PrP"})
            Vysledky.field(QString::fromLatin1(pole)).onGetText = [](const zdb::Field& f) {
                return QString::number(ztext::delphiRound(f.asFloat())) + QLatin1Char('%');
            };
        // The colon joins two neighbouring columns into one score: Dali is aligned right and this
        // one left, so 30 and 20 read as "30: 20". ZDal and ZDos form a pair in the same way.
        Vysledky.field(QStringLiteral("Dostali")).onGetText = [](const zdb::Field& f) {
            return QStringLiteral(": ") + QString::number(f.asInt());
        };
        auto desetiny = [](const zdb::Field& f) { return ztext::formatFloat(QStringLiteral("0.0"), f.asFloat()); };
        Vysledky.field(QStringLiteral("ZDal")).onGetText = desetiny;
        Vysledky.field(QStringLiteral("PGol")).onGetText = desetiny;
        Vysledky.field(QStringLiteral("ZDos")).onGetText = [desetiny](const zdb::Field& f) {
            return QStringLiteral(": ") + desetiny(f);
        };
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
    DBGrid2->setQuery(&Vysledky);
    DBGrid2->refresh();
}

// Switches between the two views. The button's Tag property holds the state, 0 for tips and 1 for
// results, and a property never set reads as 0. The button's text names the view that the next
// click will open.
void TUspesnostTipu::PrepniZobrazeni()
{
    const bool naVysledky = Vysl->property("Tag").toInt() == 0;
    PanTip->setVisible(!naVysledky);
    PanVysl->setVisible(naVysledky);
    DBGrid1->setVisible(!naVysledky);
    DBGrid2->setVisible(naVysledky);
    Vysl->setProperty("Tag", naVysledky ? 1 : 0);
    Vysl->setText(naVysledky ? QStringLiteral("Tipy") : QStringLiteral("Výsledky"));
    if (naVysledky) {
        // The results are read on every switch to them and closed on the way back, while the tips
        // query stays open behind the other view.
        ZobrazVysledkySoutezi();
    } else {
        DBGrid2->setQuery(nullptr);
        Vysledky.close();
    }
}

// Refills the box of settings for the selected sport, or for all sports when none is selected, and
// selects the last entry. That entry carries code 0, which the filter takes as no limit on the
// setting.
void TUspesnostTipu::NactiNastaveni()
{
    if (!Ses().Data)
        return;
    // The earlier value is put back at the end instead of false, because FormActivate calls this
    // with the flag already raised and still needs it afterwards.
    const bool nemen = NemenSport;
    NemenSport = true;
    CBNast->clear();
    zdb::Query q(&Ses().Data->DBZon);
    const int sport = sportVyberu(Sport);
    q.setSql(sport > 0 ? QStringLiteral("SELECT Nazev, Kod FROM NastTip WHERE Sport = ? ORDER BY Sport, Kod")
                       : QStringLiteral("SELECT Nazev, Kod FROM NastTip ORDER BY Sport, Kod"));
    if (sport > 0)
        q.setParams({sport});
    q.open();
    for (q.first(); !q.eof(); q.next())
        CBNast->addItem(q.fieldAt(0).asString(), q.fieldAt(1).asInt());
    CBNast->addItem(QStringLiteral("-- Vše --"), 0);
    CBNast->setCurrentIndex(CBNast->count() - 1);
    NemenSport = nemen;
}

// Reacts to either season box, but only while the season limit is checked, since the years have no
// effect on the list otherwise.
void TUspesnostTipu::SezChange()
{
    if (!Od->isChecked())
        return;
    // The starting year gives way whichever box was changed: 2006 to 2005 becomes 2005 to 2005.
    // The signal is blocked during the correction, as it would call this method again and read the
    // list twice.
    if (DoSez->value() < Sez->value()) {
        QSignalBlocker b(Sez);
        Sez->setValue(DoSez->value());
    }
    ZobrazUspesnost();
}

void TUspesnostTipu::CBTipUzClick()
{
    // All of the user's rows carry the same reserved setting, so the column would tell nothing in
    // that mode.
    const int c = DBGrid1->columnOf(QStringLiteral("Nastaveni"));
    if (c >= 0)
        DBGrid1->setColumnHidden(c, CBTipUz->isChecked());
    ZobrazUspesnost();
}

// Counts the user's tips again with the current template and odds type. An error is shown and the
// window goes on.
void TUspesnostTipu::Button2Click()
{
    if (!Ses().Data)
        return;
    SetWaitCursor();
    try {
        SpoctiUspesnostUzivatele(Ses().Data->DBZon, Ses().Choice.TipTemplate, DefaultOddsType(Ses()), TennisTableMode(Ses()));
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
    SetDefaultCursor();
    // The recount changes only the user's rows, so the list needs reading again only when it shows
    // them.
    if (CBTipUz->isChecked())
        ZobrazUspesnost();
}

// Shows how many matches are stored and how many of them have been played, adding the separate
// tennis table when it is in use and exists.
void TUspesnostTipu::Button1Click()
{
    if (!Ses().Data)
        return;
    long long vse = 0, odehrano = 0;
    QStringList tabulky = {QStringLiteral("Zapasy")};
    if (TennisTableMode(Ses()) && Ses().Data->DBZon.tableExists(QStringLiteral("ZapasT")))
        tabulky << QStringLiteral("ZapasT");
    // A table name cannot be bound as a parameter, so it is put into the text; the names come only
    // from the fixed list above.
    for (const QString& t : tabulky) {
        vse += Ses().Data->DBZon.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toLongLong();
        odehrano += Ses().Data->DBZon.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Odehrano = 1").arg(t)).toLongLong();
    }
    auto cislo = [](long long n) { return ztext::formatFloat(QStringLiteral("### ### ###"), double(n)).trimmed(); };
    MessageDlg(QStringLiteral("V Zondalu je celkem ") + cislo(vse) + QStringLiteral(" zápasů.") + QLatin1Char('\r') +
                   QStringLiteral("Z toho bylo ") + cislo(odehrano) + QStringLiteral(" odehráno."),
               mtInformation, {mbOK});
}

// After confirmation, tips all listed competitions again and reads the list anew.
void TUspesnostTipu::BitBtn1Click()
{
    if (!Tipy.active())
        return;
    const int n = Tipy.recordCount();
    if (MessageDlg(QStringLiteral("Opravdu chcete znovu natipovat ") + QString::number(n) + QStringLiteral(" soutěží?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The codes are collected before the run starts, so the long loop does not depend on the query
    // or its cursor.
    QList<int> souteze;
    for (Tipy.first(); !Tipy.eof(); Tipy.next())
        souteze << Tipy.field(QStringLiteral("Soutez")).asInt();
    // Keeps FormActivate from reading the list while the run processes events; the list is
    // refreshed once, after the end.
    Nez = true;
    TUkazPrubeh& prubeh = ProgressWindow();
    // The progress window is obtained by reference and may have been used before, so its
    // interruption flag is cleared before each run.
    prubeh.Preruseno = false;
    prubeh.Show();
    ZnovuNatipujSouteze(souteze, &prubeh);
    prubeh.close();
    Nez = false;
    ZobrazUspesnost();
    SetDefaultCursor();
}

// Runs the trials for the competition on the current row. The code, the setting and the row number
// are all read beforehand, because ZobrazUspesnost closes and reopens the query.
void TUspesnostTipu::TestujNastaveni()
{
    if (!Tipy.active() || Tipy.eof())
        return;
    SetWaitCursor();
    const int soutez = Tipy.field(QStringLiteral("Soutez")).asInt();
    const int nast = Tipy.field(QStringLiteral("NastTip")).asInt();
    const int radek = Tipy.recNo();
    ::TestujNastaveni(soutez, nast);
    ZobrazUspesnost();
    // Returns to the remembered position in the list; it is a row number and not a competition
    // code.
    Tipy.moveTo(radek);
    SetDefaultCursor();
}

void TUspesnostTipu::BitBtn2Click() { TestujNastaveni(); }

void TUspesnostTipu::BitBtn3Click()
{
    PrintGrid(*DBGrid1, QStringLiteral("Úspěšnost tipů"), Caption(), false);
    if (Tipy.active())
        Tipy.first();
}

void TUspesnostTipu::BitBtn4Click()
{
    PrintGrid(*DBGrid2, QStringLiteral("Úspěšnost tipů"), Caption(), false);
    if (Vysledky.active())
        Vysledky.first();
}

// Prepares the window for each showing: takes over the chosen years, switches to the tips view and
// reads the list.
void TUspesnostTipu::FormShow()
{
    if (Ses().Choice.OdRoku > 0 && Ses().Choice.DoRoku > 0) {
        // Without the blockers each assignment would call SezChange and could read the list, the
        // first time with only one of the two years set. The years are taken over only when both
        // are given.
        QSignalBlocker a(Sez), b(DoSez);
        Sez->setValue(Ses().Choice.OdRoku);
        DoSez->setValue(Ses().Choice.DoRoku);
    }
    // Pretends that the results view is open, so the switch below always ends in the tips view,
    // whatever was shown last.
    Vysl->setProperty("Tag", 1);
    PrepniZobrazeni();
    ZobrazUspesnost();
    // Remembering the competition spares FormActivate a second reading of the same list.
    PametSoutez = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

// Brings the window up to date when it becomes active. Nothing is done while the program is
// closing, during a run of tipping or without data.
void TUspesnostTipu::FormActivate()
{
    if (Ses().Run.Closing || Nez || !Ses().Data)
        return;
    const int akt = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
    // The list is read again only if the current competition has changed or a data change has set
    // the memory to -1.
    if (akt != PametSoutez) {
        ZobrazUspesnost();
        PametSoutez = akt;
    }
    // The sports are loaded once in the window's life. NemenSport is raised around the filling,
    // because both boxes signal every change of index and would start queries from half-filled
    // controls.
    if (!NactenySporty) {
        TCodedList sporty;
        Ses().Data->NactiSporty(sporty, true);
        NemenSport = true;
        FillComboBox(Sport, sporty);
        FillComboBox(Sp, sporty);
        Sport->setCurrentIndex(Sport->count() - 1);
        Sp->setCurrentIndex(Sp->count() - 1);
        NactiNastaveni();
        NemenSport = false;
        NactenySporty = true;
    }
    // The results view is read again on each activation, unlike the tips list, which goes by the
    // remembered competition.
    if (Vysl->property("Tag").toInt() == 1)
        ZobrazVysledkySoutezi();
}

// Detaches the grids and closes both queries on every closing. If windows are to be released, the
// form is also freed and its registration removed, so nobody finds a window about to be deleted.
void TUspesnostTipu::FormClose(TCloseAction& action)
{
    DBGrid1->setQuery(nullptr);
    DBGrid2->setQuery(nullptr);
    Tipy.close();
    Vysledky.close();
    if (Ses().Settings.UvolnitOkna) {
        action = caFree;
        if (ExistingForm(UspesnostTipuFormNumber) == this)
            OdznacFormular(UspesnostTipuFormNumber);
    }
}

// Ties the window's form number to a function that creates it; the same number is used above to
// find and remove the registered window.
void RegisterUspesnostForms()
{
    RegisterFormFactory(UspesnostTipuFormNumber, [] { return new TUspesnostTipu; });
}
