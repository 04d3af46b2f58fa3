#include "store/Seznamy.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/Changes.h"
#include "store/Nastaveni.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/ShortRange.h"

#include <QHash>
#include <climits>
#include <sqlite3.h>

using namespace datafields;

namespace {

const QString kBrokenTeams = QStringLiteral("Je porušen soubor s týmy - zkontrolujte integritu dat.");

// A season row that cannot be a team (the load stops on it as on any table error).
struct BrokenRow : std::runtime_error {
    BrokenRow() : std::runtime_error("broken season team row") {}
};

// Title of the season named in the load error: the main window's current season, else the
// season being loaded.
QString seasonTitle(Session& S, int KodS)
{
    if (zdb::Table* s = S.Choice.Souteze; s && s->active() && s->hasRow())
        return s->field(QStringLiteral("Nazev")).asString();
    return CompetitionName(S, KodS);
}

// Clears NarTen for the lifetime of the guard and restores it on every way out.
class NarTenOff {
public:
    explicit NarTenOff(Session& s) : S(s), saved_(S.Settings.NarTen) { S.Settings.NarTen = false; }
    ~NarTenOff() { S.Settings.NarTen = saved_; }
    NarTenOff(const NarTenOff&) = delete;
    NarTenOff& operator=(const NarTenOff&) = delete;

private:
    Session& S;
    bool saved_;
};

// "Surname, First" as "Surname, F." (doubles pairs with "/" are left whole).
QString shortenedName(QString name)
{
    const int comma = static_cast<int>(name.indexOf(QLatin1Char(',')));
    if (comma >= 0 && !name.contains(QLatin1Char('/')))
        name = name.left(comma + 3) + QLatin1Char('.');
    return name;
}

template <class F>
QString narrowColumnName(Session& S, int Kolo, F jmeno)
{
    if (!S.Settings.PlnaKolo || Kolo == 1)
        return jmeno();
    NarTenOff off(S);
    return shortenedName(jmeno());
}

}  // namespace

void RangeSeasonTeams(zdb::Table& tymy, int Soutez)
{
    tymy.use();
    tymy.setRange({Soutez, -1}, {Soutez, INT_MAX});
    tymy.first();
}

void FillCompetitionTeams(TCodedList& list, TBufTymy& buffer)
{
    list.clear();
    int kod = 0;
    buffer.VratDalsiTymSouteze(true, true, kod);
    for (QString jmeno = buffer.VratDalsiTymSouteze(false, true, kod); !jmeno.isEmpty();
         jmeno = buffer.VratDalsiTymSouteze(false, true, kod))
        list.add(jmeno, kod);
}

TBufTymy::TBufTymy(Session& s) : S(s) {}

TBufTymy::~TBufTymy() = default;

void TBufTymy::ZrusTymy()
{
    TabProTymyAKody.fill(TPrihradka{});
    zaznamy_.clear();
    statistiky_.clear();
    Ukaz = nullptr;
    Index = -1;
    TymuSOuteze = 0;
    NactenyTymyZeSouteze = -1;
    NactenyTymyZLigy = -1;
}

void TBufTymy::ZrusTymyZeSezony()
{
    for (JedenTym& t : zaznamy_) {
        t.Statistika = nullptr;
        t.VSezone = false;
        t.VeSkupine = false;
    }
    statistiky_.clear();
    NactenyTymyZeSouteze = -1;
}

int TBufTymy::VratIndexKodu(int Kod)
{
    return Kod < 0 ? 0 : Kod % PocetPrihradek + 1;
}

int TBufTymy::VratIndexJmena(const QString& Jmeno)
{
    if (Jmeno.isEmpty())
        return 0;
    const unsigned prvni = Jmeno.at(0).unicode();
    const unsigned druhy = Jmeno.size() > 1 ? Jmeno.at(1).unicode() : 0u;
    return static_cast<int>((prvni + druhy) % PocetPrihradek) + 1;
}

JedenTym* TBufTymy::VratInfoOTymuPodleKodu(int Kod) const
{
    const int i = VratIndexKodu(Kod);
    if (i == 0)
        return nullptr;
    for (JedenTym* t = TabProTymyAKody[i].Kod; t; t = t->DalsiKod)
        if (t->Kod == Kod)
            return t;
    return nullptr;
}

void TBufTymy::pripoj(JedenTym* t)
{
    if (const int j = VratIndexJmena(t->Nazev)) {
        TPrihradka& p = TabProTymyAKody[j];
        (p.PosledniJmeno ? p.PosledniJmeno->DalsiJmeno : p.Jmeno) = t;
        p.PosledniJmeno = t;
    }
    if (const int k = VratIndexKodu(t->Kod)) {
        TPrihradka& p = TabProTymyAKody[k];
        (p.PosledniKod ? p.PosledniKod->DalsiKod : p.Kod) = t;
        p.PosledniKod = t;
    }
}

void TBufTymy::NactiTymy(int KodS)
{
    if (KodS == 0 || KodS == NactenyTymyZeSouteze)
        return;
    JSeskupeni = -1;
    TymuSOuteze = 0;
    NezmenenNazev = true;
    ZrusTymy();
    NactenyTymyZeSouteze = KodS;
    NactenyTymyZLigy = CompetitionLeague(S, KodS);
    if (!S.Data)
        return;

    try {
        // The season's rows of Tymy.DB in primary order with each team's register row and its
        // NaVic.db row, in one statement.
        static const QString sql = QStringLiteral(
            "SELECT t.KodTymu, t.Misto, t.Pavouk, t.VychSila, t.VychSilaD, t.VychSilaV, r.Kod, r.TYM, r.Seskupeni, "
            "r.Derby, r.Narodnost, r.Jmeno, n.Tym, n.Zapasu, n.Vyher, n.Remiz, n.Proher, n.Dali, n.Dostali, "
            "n.Bodu, n.Poradi FROM Tymy t LEFT JOIN TYMSESK r ON r.Kod = t.KodTymu "
            "LEFT JOIN NaVic n ON n.Soutez = t.Soutez AND n.Tym = t.KodTymu WHERE t.Soutez = ?1 "
            "ORDER BY t.Soutez, t.KodTymu");
        zdb::Database& db = S.Data->DBZon;
        sqlite3_stmt* st = db.prepare(sql);
        // The statement is cached by the connection: reset on every way out.
        const zdb::StatementReset reset(st);
        sqlite3_bind_int(st, 1, KodS);
        auto cislo = [st](int c) { return sqlite3_column_int(st, c); };
        auto prazdne = [st](int c) { return sqlite3_column_type(st, c) == SQLITE_NULL; };
        // A reopened or other database moves the schema stamp.
        const quint64 stamp = db.changeStamp(QStringLiteral("seskupen")) + (db.schemaStamp() << 32);
        if (stamp != ctyrhryStamp_) {
            ctyrhry_.clear();
            ctyrhryStamp_ = stamp;
        }
        QHash<int, bool>& ctyrhry = ctyrhry_;  // grouping -> registers doubles pairs
        double zacatek = 0;
        bool mamZacatek = false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const int kod = cislo(0);
            // A season row of a team missing from the register is a broken link.
            if (kod <= 0 || prazdne(6))
                throw BrokenRow();
            zaznamy_.emplace_back();
            JedenTym& t = zaznamy_.back();
            t.Kod = kod;
            t.ZmenaNazvu = cislo(11) != 0;
            t.Sesk = cislo(8);
            t.Derby = cislo(9);
            t.Narodnost = cislo(10);
            t.Nazev = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 7)),
                                        sqlite3_column_bytes(st, 7));
            auto c = ctyrhry.find(t.Sesk);
            if (c == ctyrhry.end())
                c = ctyrhry.insert(t.Sesk, GoToGrouping(S, t.Sesk)
                                               && S.Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool());
            if (*c)
                t.Nazev = S.Data->VratDvojici(kod);
            t.Nazev.truncate(DelkaNazvu);
            if (t.Nazev.isEmpty())
                t.Nazev = QStringLiteral("???");
            if (t.ZmenaNazvu) {
                if (!mamZacatek) {
                    zacatek = CompetitionStartDate(S, KodS);
                    mamZacatek = true;
                }
                QString jine;
                if (VratJmenoZDoby(kod, jine, zacatek)) {
                    t.Nazev = jine.left(DelkaNazvu);
                    NezmenenNazev = false;
                }
            }
            if (S.Settings.NarTen && t.Narodnost != 0)
                t.Nazev = (t.Nazev + QStringLiteral(" (") + S.Data->VratZkratkuStatu(t.Narodnost)
                           + QLatin1Char(')')).left(DelkaNazvu);
            pripoj(&t);
            if (JSeskupeni == -1)
                JSeskupeni = t.Sesk;
            else if (JSeskupeni != t.Sesk)
                JSeskupeni = 0;
            t.VSezone = true;
            t.Poradi = cislo(1);
            t.Pavouk = cislo(2);
            ++TymuSOuteze;

            statistiky_.emplace_back();
            StatistikaTymu& s = statistiky_.back();
            t.Statistika = &s;
            for (int b = 0; b < 3; ++b) {
                const int sila = cislo(3 + b);
                s.Bil[b].Sila = static_cast<int16_t>(sila > 1000 ? 0 : sila);
                s.Bil[b].SilaStart = static_cast<int16_t>(sila);
            }
            // A newly loaded team is reset without the group's points: no computation chose
            // the group view of this season yet.
            ResetTeamStatistics(t, false);
            if (!prazdne(12)) {
                t.NaVic = true;
                int16_t* body[8] = {&s.BodyNaVic.Zapasu, &s.BodyNaVic.Vyher, &s.BodyNaVic.Remiz,
                                    &s.BodyNaVic.Proher, &s.BodyNaVic.Dali, &s.BodyNaVic.Dostali,
                                    &s.BodyNaVic.Bodu, &s.BodyNaVic.Poradi};
                for (int i = 0; i < 8; ++i)
                    *body[i] = static_cast<int16_t>(cislo(13 + i));
                s.VynutPoradi = s.BodyNaVic.Poradi;
            }
        }
        if (rc != SQLITE_DONE)
            db.throwError(sql, rc);
    } catch (const std::exception&) {
        emit S.Changed.problemFound(kBrokenTeams + QStringLiteral(". Soutěž ") + seasonTitle(S, KodS), 1);
    }
}

void TBufTymy::oznacSkupinu(int KodSkup)
{
    zdb::Table& t = S.Data->TabSkupTymy.use();
    for (t.findNearest({KodSkup, 0}); !t.eof() && intOf(t, QStringLiteral("KodSkupiny")) == KodSkup; t.next()) {
        if (JedenTym* tym = VratInfoOTymuPodleKodu(intOf(t, fKodTymu))) {
            tym->VeSkupine = true;
            tym->BodSkup = intOf(t, QStringLiteral("Bodu"));
        }
    }
}

void TBufTymy::NactiTymySkup(int KodSkup, int KodS)
{
    NactenyTymyZeSouteze = -1;
    NactiTymy(KodS);
    if (S.Data)
        oznacSkupinu(KodSkup);
}

void TBufTymy::OznacTymySkup(int KodSkup, int KodS)
{
    if (KodS != NactenyTymyZeSouteze) {
        NactiTymySkup(KodSkup, KodS);
        return;
    }
    for (JedenTym& t : zaznamy_) {
        t.VeSkupine = false;
        t.BodSkup = 0;
    }
    if (S.Data)
        oznacSkupinu(KodSkup);
}

QString TBufTymy::VratDalsiTymSouteze(bool Inicializovat, bool VSezone, int& KT)
{
    KT = 0;
    if (Inicializovat) {
        Index = 1;
        Ukaz = nullptr;
        PoInicializaci = true;
        return QStringLiteral("OK");
    }
    for (;;) {
        if (Index < 1 || Index > PocetPrihradek)
            return QString();
        if (PoInicializaci) {
            Ukaz = TabProTymyAKody[Index].Kod;
            PoInicializaci = false;
        } else if (Ukaz) {
            Ukaz = Ukaz->DalsiKod;
        }
        while (!Ukaz && Index < PocetPrihradek)
            Ukaz = TabProTymyAKody[++Index].Kod;
        if (!Ukaz) {
            Index = PocetPrihradek + 1;
            return QString();
        }
        if (VSezone && !Ukaz->VSezone)
            continue;
        KT = Ukaz->Kod;
        return Ukaz->Nazev;
    }
}

QString TBufTymy::VratJmenoTymu(int Kod) const
{
    return TeamName(S, Kod);
}

QString TBufTymy::VratJmenoTymuSout(int Soutez, int Kod)
{
    if (Soutez != NactenyTymyZeSouteze)
        return VratJmenoTymu(Kod);
    if (Kod == 0)
        return QString();
    if (const JedenTym* t = VratInfoOTymuPodleKodu(Kod))
        return t->Nazev;
    if (!S.Run.Closing)
        throw Vyj(QStringLiteral("Tým %1 nebyl nalezen").arg(Kod));
    return kBrokenTeams;
}

QString TBufTymy::VratJmenoTymASout(int Soutez, int Kod, int Kolo)
{
    return narrowColumnName(S, Kolo, [&] { return VratJmenoTymuSout(Soutez, Kod); });
}

QString TBufTymy::VratJmenoTym(int Kod, int Kolo)
{
    return narrowColumnName(S, Kolo, [&] { return TeamName(S, Kod); });
}

void TBufTymy::ZapisPoradiTymu(int Soutez, bool PisPoradi)
{
    if (Soutez != NactenyTymyZeSouteze || !S.Data)
        return;
    zdb::Table& t = MainTeamsTable(S);
    if (!t.database())
        return;
    zdb::Database& db = *t.database();
    const QString pole = PisPoradi ? QStringLiteral("Misto") : QStringLiteral("Pavouk");
    // The column is a 16-bit number: a value out of its range is refused before anything is written.
    for (const JedenTym& tym : zaznamy_)
        zdb::checkShortRange(pole, PisPoradi ? tym.Poradi : tym.Pavouk);
    // One statement per block of teams instead of a cursor edit per row: a row whose value is
    // already there is left alone, and so is a team of the season loaded since (it has no record).
    zdb::Transaction tx(db);
    const int predtim = sqlite3_total_changes(db.handle());
    {
        zdb::BlockWriter w(db, QStringLiteral("UPDATE Tymy SET %1 = v.column3 FROM (VALUES ").arg(pole), 3,
                           QStringLiteral(") AS v WHERE Tymy.Soutez = v.column1 AND Tymy.KodTymu = v.column2 "
                                          "AND Tymy.%1 IS NOT v.column3").arg(pole),
                           128);
        for (const JedenTym& tym : zaznamy_) {
            w.addInt(Soutez).addInt(tym.Kod).addInt(PisPoradi ? tym.Poradi : tym.Pavouk);
            w.endRow();
        }
        w.flush();
    }
    // Cursors and caches over the teams learn of the rows written through their change stamp.
    if (sqlite3_total_changes(db.handle()) != predtim)
        db.touch(QStringLiteral("Tymy"));
    tx.commit();
}

bool TBufTymy::VratJmenoZDoby(int KodTymu, QString& Jmeno, double Kdy)
{
    if (!S.Data)
        return false;
    try {
        auto hledej = [&](zdb::Table& t) {
            t.use();
            for (t.findNearest({KodTymu}); !t.eof() && intOf(t, fKodTymu) == KodTymu; t.next()) {
                if (t.field(QStringLiteral("OdKdy")).asFloat() <= Kdy && t.field(QStringLiteral("DoKdy")).asFloat() >= Kdy) {
                    Jmeno = t.field(QStringLiteral("Nove")).asString();
                    return true;
                }
            }
            return false;
        };
        if (zdb::Table* z = S.Choice.ZmenJmen; z && z->database())
            return hledej(*z);
        zdb::Table t(&S.Data->DBZon, QStringLiteral("ZMENJMEN"));
        return hledej(t);
    } catch (const std::exception&) {
        return false;
    }
}
