/*
 * Stores, changes and deletes single matches together with what hangs on them, such as sets, part
 * scores, attendance, scorers and tips. TUkladaniZapasu hooks its handlers onto the match table:
 * PredUlozenim completes and checks the row before a post, and PoUlozeni then writes the details
 * that need the match's code. The entered values travel in E, the season's parameters in Sezona
 * and the goal events in S.Goals. Nedefinuj holds back DoplnZapasZVyberu between the two handlers,
 * and KodNula carries over that the match is new. Opust closes the work by bringing the season's
 * row up to date.
 */
#include "domain/matches/ZapasUkladani.h"
#include "platform/text/Warn.h"
#include "domain/matches/ZapasPole.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/SeznZapa.h"
#include "domain/matches/JinyZapas.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "domain/matches/HraciVZapVypocet.h"
#include "domain/tennis/ZadSetu.h"
#include "store/Changes.h"
#include "store/Session.h"
#include "store/UvodniGoly.h"
#include "domain/standings/PoradiVypocet.h"

#include <cmath>

using namespace zapaspole;

namespace {

constexpr int PrognozaZamcena = -9898;  // the marker the entry never overwrites


zdb::Database& databaze(Session& S) { return S.Data->DBZon; }

// One extended row of a match.
void pridejRozsir(Session& S, int zapas, const QString& kod, int prvni, int druha, int treti, int ctvrta)
{
    // Kod tells the kind of row: "1" part scores, "2" attendance, and "5", "6" and "7" the scores
    // standing before the letters P, N and O. The meaning of the four numbers depends on it.
    databaze(S).exec(QStringLiteral("INSERT INTO ROZSIR (Zapas, Kod, Prvni, Druha, Treti, Ctvrta) VALUES (?, ?, ?, ?, ?, ?)"),
                    {zapas, kod, prvni, druha, treti, ctvrta});
}

// "3:2" in the part before the letter: the two numbers, when the part has a ':'.
bool skoreZCasti(const QString& cast, int& dom, int& hos)
{
    const int dvojtecka = cast.indexOf(QLatin1Char(':'));
    if (dvojtecka < 0)
        return false;
    dom = FirstIntInText(QStringView(cast).left(dvojtecka));
    hos = FirstIntInText(QStringView(cast).mid(dvojtecka + 1));
    // A home score of 0 is accepted only when a zero was really written: "3:2" and "0:2" pass,
    // ":2" does not. dom and hos are already overwritten when the result is false.
    return dom > 0 || cast.contains(QLatin1Char('0'));
}

}  // namespace

// ---- season and strip --------------------------------------------------------------------

TSezonaZapasu TSezonaZapasu::ZRadku(Session& S, zdb::Table& s)
{
    TSezonaZapasu r;
    // A closed table or one without a row gives a season with its default values.
    if (!s.active() || !s.hasRow())
        return r;
    r.Kod = s.field(QStringLiteral("Kod souteze")).asInt();
    r.Nazev = s.field(QStringLiteral("Nazev")).asString();
    r.Sport = s.field(QStringLiteral("KodSport")).asInt();
    r.Sezona = s.field(QStringLiteral("Sezona")).asInt();
    r.Liga = s.field(QStringLiteral("Liga")).asInt();
    r.ZadatDatum = s.field(QStringLiteral("ZadatDatum")).asBool();
    r.Kola = s.field(QStringLiteral("Kola")).asBool();
    r.PlayOff = s.field(QStringLiteral("PlayOff")).asBool();
    r.JenPlayOff = s.field(QStringLiteral("JenPlayOff")).asBool();
    r.VickratZaDen = s.field(QStringLiteral("VickratZaDen")).asBool();
    r.Prodlouzeni = s.field(QStringLiteral("Prodlouzeni")).asBool();
    r.Tip0 = s.field(QStringLiteral("Tip0")).asBool();
    r.Tipovat = s.field(QStringLiteral("Tipovat")).asBool();
    r.SpoctenaTabulka = s.field(QStringLiteral("SpoctenaTabulka")).asBool();
    r.NezadavatTenis = s.field(QStringLiteral("NezadavatTenis")).asBool();
    r.CoZadat = s.field(QStringLiteral("CoZadat")).asInt();
    r.Det = s.field(QStringLiteral("Det")).asInt();
    r.JeKval = s.field(QStringLiteral("JeKval")).asInt();
    r.Tipovani = s.field(QStringLiteral("Tipovani")).asInt();
    r.CasZac = s.field(QStringLiteral("CasZac")).asFloat();
    // One row in Casti is enough for the season to have parts; without a connection the default
    // stays.
    if (S.Data && S.Data->Connected())
        r.MaCasti = S.Data->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM Casti WHERE KodSouteze = ?"), {r.Kod}).toInt() > 0;
    r.Tenis = IsTennisSport(S, r.Sport);
    r.Sety = SportHasSets(S, r.Sport) && !r.NezadavatTenis;
    return r;
}

void TEditaceZapasu::VycistiZapas()
{
    // A blank, not an empty text, stands for no tip, as in the row's Tip field. The chosen teams,
    // Cast, Rozlosovani and DatumVyberu are not reset here; NovyZaznam reads the last three right
    // after this call.
    UzTip = QStringLiteral(" ");
    UzTipZmenen = false;
    SetyZmeneny = false;
    for (int i = 0; i < 5; ++i) {
        SetD[i].clear();
        SetH[i].clear();
    }
    SkrD = SkrH = false;
    Misto = 0;
    Poznamka.clear();
    CastiZmeneny = false;
    CastiZaskrtnuto = false;
    for (auto& p : Pol)
        p[0] = p[1] = 0;
    Divaku.clear();
    VyslPP.clear();
    CisloUdZmeneno = false;
    CisloUd.clear();
}

// ---- handlers ----------------------------------------------------------------------------

TUkladaniZapasu::TUkladaniZapasu(Session& S, zdb::Table& zapasy) : S(S), z_(zapasy)
{
    // this->S is needed because the constructor's parameter S hides the member, and the lambda
    // outlives the parameter. Both callbacks are defaults that the owner can replace.
    ProgramovyTip = [this](int soutez, int kod, double datum, bool& vyslo) {
        return VypocetTabulky(this->S).ZapisTip(soutez, kod, datum, vyslo);
    };
    ZachovejTipy = [this](int soutez, double datum) { VypocetTabulky(this->S).ZachovejTipyDne(soutez, datum); };
    Pripoj();
}

// The handlers capture this, and the table belongs to someone else; left in place, they would be
// called on a destroyed object at the next post.
TUkladaniZapasu::~TUkladaniZapasu() { Odpoj(); }

void TUkladaniZapasu::Pripoj()
{
    // Assignment replaces the handlers the table had before, so one table can serve one such
    // object at a time.
    z_.onNewRecord = [this](zdb::Table& t) { NovyZaznam(t); };
    z_.beforePost = [this](zdb::Table& t) { PredUlozenim(t); };
    z_.afterPost = [this](zdb::Table& t) { PoUlozeni(t); };
    z_.beforeDelete = [this](zdb::Table& t) { PredSmazanim(t); };
}

void TUkladaniZapasu::Odpoj()
{
    z_.onNewRecord = nullptr;
    z_.beforePost = nullptr;
    z_.afterPost = nullptr;
    z_.beforeDelete = nullptr;
}

int TUkladaniZapasu::PridejHromadne(int soutez, int kolik, const std::function<void(zdb::Table&, int)>& vypln)
{
    zdb::Table& t = z_;
    // The mode is put back on both ways out. While it is Hromadny, NovyZaznam returns at once and
    // the strip's values and goal buffer stay untouched.
    const Rezim mod = Mod;
    Mod = Rezim::Hromadny;
    int pocet = 0;
    try {
        zdb::Transaction tx(*t.database());
        for (int i = 0; i < kolik; ++i) {
            t.append();
            // NovyZaznam fills nothing in this mode, so the season and the unplayed mark are set
            // here. vypln runs after them and may change both.
            t.field(fSoutez).setInt(soutez);
            t.field(fOdehrano).setBool(false);
            vypln(t, i);
            t.post();
            ++pocet;
        }
        tx.commit();
    } catch (...) {
        // A half-filled row would leave the table in editing, so it is dropped before the
        // exception goes on.
        if (t.editing())
            t.cancel();
        Mod = mod;
        throw;
    }
    Mod = mod;
    return pocet;
}

void TUkladaniZapasu::zprava(const QString& text, int kind)
{
    // The owner's callback takes the message over; without it the message goes out through the
    // session.
    if (Zprava)
        Zprava(text, kind);
    else
        S.Changed.problemFound(text, kind);
}

void TUkladaniZapasu::TichaChyba(const QString& text)
{
    // Does not return: the callers rely on the exception to stop the post or the deletion.
    S.Choice.NedelejVyjimku = true;
    throw Vyj(text);
}

bool TUkladaniZapasu::TymVSezone(int KodTymu) const
{
    // The query yields a 1 or no row at all, so the validity of the result is the answer.
    return databaze(S).scalar(QStringLiteral("SELECT 1 FROM Tymy WHERE Soutez = ? AND KodTymu = ?"),
                             {Sezona.Kod, KodTymu}).isValid();
}

void TUkladaniZapasu::NovyZaznam(zdb::Table& t)
{
    if (Mod == Rezim::Hromadny)
        return;
    if (DetKickOffTime(Sezona.Det))
        t.field(fCas).setFloat(Casek);
    predZmenouDatum_ = -1;
    Editace = true;
    ByloEditovano = true;
    E.VycistiZapas();
    S.Goals.clear();
    if (VycistiKurzy)
        VycistiKurzy();
    // Defaults are filled only into a row without a date; one that comes with a date keeps its
    // season, score and round.
    if (t.field(fDatum).isNull()) {
        // MinDat holds the date of the last stored match, so matches entered one after another
        // stay on one day. While it is 0, the date chosen in the strip is used.
        if (Sezona.ZadatDatum)
            t.field(fDatum).setFloat(MinDat != 0 ? MinDat : E.DatumVyberu);
        t.field(fTip).setString(QStringLiteral(" "));
        t.field(fSoutez).setInt(Sezona.Kod);
        // A fixture from a draw starts unplayed and without a score; any other new match starts as
        // played at 0:0.
        t.field(fOdehrano).setBool(!E.Rozlosovani);
        if (!E.Rozlosovani) {
            t.field(fGoluDomaci).setInt(0);
            t.field(fGoluHoste).setInt(0);
            SetAfterExtraTime(t.field(fVysledek), false);
        }
        if (t.field(fPrognoza).asInt() != PrognozaZamcena)
            t.field(fPrognoza).setInt(0);
        // MinKolo comes from the last stored match, like the date, and saves typing the round
        // again.
        if (Sezona.Kola || Sezona.PlayOff)
            t.field(fKolo).setInt(MinKolo);
        if (Sezona.MaCasti)
            t.field(fCasti).setBytes(ByteVariant(static_cast<uint8_t>(E.Cast)));
    }
    t.field(fPlayOff).setBool(Sezona.JenPlayOff ? true : MinPlayOff);
}

void TUkladaniZapasu::DoplnZapasZVyberu()
{
    // During a post the request is only noted; PoUlozeni makes up for it once the row is stored.
    if (Nedefinuj) {
        MaSeDefinovat = true;
        return;
    }
    // Without both teams the row is not even put into editing.
    if (!z_.active() || E.KodDom == 0 || E.KodHos == 0)
        return;
    MaSeDefinovat = false;
    if (!z_.editing())
        z_.edit();
    // A season without dates gets one derived from the round, so that sorting by Datum follows the
    // rounds: round 5 of season 2020 gives 6 January 2020.
    if (!Sezona.ZadatDatum)
        z_.field(fDatum).setFloat(ztext::encodeDate(Sezona.Sezona, 1, 1) + z_.field(fKolo).asInt());
    if (z_.field(fSoutez).asInt() != Sezona.Kod)
        z_.field(fSoutez).setInt(Sezona.Kod);
    if (z_.field(fKodDom).asInt() != E.KodDom)
        z_.field(fKodDom).setInt(E.KodDom);
    if (z_.field(fKodHos).asInt() != E.KodHos)
        z_.field(fKodHos).setInt(E.KodHos);
    if (Sezona.JenPlayOff)
        z_.field(fPlayOff).setBool(true);
    else if (z_.field(fPlayOff).isNull())
        z_.field(fPlayOff).setBool(false);
    // A result is both scores. One typed alone, or both cleared, leaves the match not played
    // with what was typed: no side gets a 0 nobody typed.
    if (!Neodehraj && z_.field(fOdehrano).asBool()) {
        if (z_.field(fGoluDomaci).isNull() || z_.field(fGoluHoste).isNull()) {
            z_.field(fOdehrano).setBool(false);
        } else {
            if (z_.field(fGoluDomaci).asInt() < 0)
                z_.field(fGoluDomaci).setInt(0);
            if (z_.field(fGoluHoste).asInt() < 0)
                z_.field(fGoluHoste).setInt(0);
        }
    }
}

void TUkladaniZapasu::PredUlozenim(zdb::Table& t)
{
    if (!aktivni())
        return;
    // Cleared at the start, so that a post stopped by a check below does not leave the mark of an
    // earlier new match.
    KodNula = false;
    DoplnZapasZVyberu();
    // Set only after the call above, which would otherwise just note the request and leave the row
    // incomplete.
    Nedefinuj = true;
    // Releases Nedefinuj when a check below leaves by an exception. After a successful run hotovo
    // keeps the flag set until PoUlozeni clears it.
    struct Uvolni {
        TUkladaniZapasu* u;
        bool hotovo = false;
        ~Uvolni() { if (!hotovo) u->Nedefinuj = false; }
    } uvolni{this};

    // Same team twice.
    const QString dom = t.field(fKodDom).isNull() ? QString() : t.field(fKodDom).asString();
    const QString hos = t.field(fKodHos).isNull() ? QString() : t.field(fKodHos).asString();
    if (dom == hos) {
        // Two equal real codes are an error for the user; two empty ones or two zeros mean that no
        // team was chosen yet.
        if (!dom.isEmpty() && dom != QLatin1String("0"))
            TichaChyba(QStringLiteral("Tým nemůže hrát sám se sebou"));
        // A new row without teams is dropped quietly.
        t.cancel();
        if (ObnovVyber)
            ObnovVyber();
        // The row is already cancelled, and the exception keeps the post from going on with it.
        throw zdb::Abort();
    }

    const int kodZapasu = t.field(fKodZapasu).isNull() ? 0 : t.field(fKodZapasu).asInt();
    const int kodDom = t.field(fKodDom).asInt();
    const int kodHos = t.field(fKodHos).asInt();

    // Team membership: a match is stored only between teams of the season.
    if (t.field(fPrognoza).asInt() != PrognozaZamcena) {
        // With home team 7 in the season and away code 0, the first round of the loop passes and
        // the second drops the row without a message. The codes were read into variables before,
        // so the name can still be found after the cancel.
        for (int kod : {kodDom, kodHos}) {
            if (kod > 0 && TymVSezone(kod))
                continue;
            t.cancel();
            if (ObnovVyber)
                ObnovVyber();
            if (kod <= 0)  // a match with one team only is dropped quietly
                throw zdb::Abort();
            const QString jmeno = TeamName(S, kod);
            zprava(QStringLiteral("Tým %1 není zařazen do soutěže %2. Zápas nebyl uložen.").arg(jmeno, Sezona.Nazev), 1);
            throw zdb::Abort();
        }
    }

    // Another match of a team that day or round: a warning only.
    if (Sezona.ZadatDatum && !Sezona.VickratZaDen) {
        // The result says whose other match was found, 1 the home team's and 2 the away team's.
        // The post goes on in either case.
        const int kdo = JinyZapasTymu(S, kodDom, kodHos, t.field(fKolo).asInt(), t.field(fDatum).asFloat(), kodZapasu,
                                      t.field(fPlayOff).asBool(), false);
        if (kdo == 1 || kdo == 2) {
            ClearDayMatchList(S);
            const int kod = kdo == 1 ? kodDom : kodHos;
            const QString jmeno = S.Teams ? S.Teams->VratJmenoTymuSout(Sezona.Kod, kod) : TeamName(S, kod);
            zprava(jmeno + QStringLiteral(" již má v tento den/kole odehrán jiný zápas.\rMěli byste zápas opravit."), 0);
        }
    }

    // Negative rounds belong to play-off matches. The correction has to come before ZapisBlob,
    // which stores Misto only for round -5.
    if (!t.field(fPlayOff).asBool() && t.field(fKolo).asInt() < 0)
        t.field(fKolo).setInt(0);

    // Sets go first because storing them may write the score and swap the teams, and the outcome
    // code below has to be computed from the final values.
    if (E.SetyZmeneny && E.SetyZobrazeny)
        UlozSety(t);

    ZapisBlob(t);
    // An unplayed match has no outcome code (a reset must not leave a 0:0 draw, a score typed
    // on one side alone no win).
    const bool goly = !t.field(fGoluDomaci).isNull() && !t.field(fGoluHoste).isNull()
        && (t.field(fGoluDomaci).asInt() > 0 || t.field(fGoluHoste).asInt() > 0);
    // An unplayed 2:1 still gets its outcome, since goly is true and the match is marked as played
    // further down. A 0:0 gets one only when Odehrano is already set.
    if (t.field(fOdehrano).asBool() || goly)
        SetMatchOutcome(t.field(fVysledek), t.field(fGoluDomaci).asInt(), t.field(fGoluHoste).asInt(),
                        t.field(fDet).asInt());
    else
        SetResultCode(t.field(fVysledek), 0);

    // A new row has no code until it is stored; PoUlozeni recognises a new match by this flag.
    KodNula = kodZapasu == 0;
    // The tip is asked for by the match's code, so a new match is left out here.
    if (MuzuTip && t.field(fOdehrano).asBool() && !KodNula && ProgramovyTip) {
        bool vyslo = false;
        const QString tip = TipToText(ProgramovyTip(Sezona.Kod, kodZapasu, t.field(fDatum).asFloat(), vyslo));
        t.field(fTip).setString(tip);
        if (tip != QLatin1String(" ") && tip != QLatin1String("-"))
            t.field(fVyslo).setBool(vyslo);
    }
    t.field(fVyslo).setBool(TipCameTrue(PackedByte(t.field(fVysledek)), t.field(fTip).asString(),
                                        t.field(fOdehrano).asBool(), t.field(fDet).asInt()));
    if (Sezona.MaCasti)
        t.field(fCasti).setBytes(ByteVariant(static_cast<uint8_t>(E.Cast)));

    // Date change of a stored match: the stored date is the one before editing.
    zdb::Table::State stav = t.state();
    predZmenouDatum_ = -1;
    zmenaData_ = false;
    if (stav == zdb::Table::State::Edit && kodZapasu > 0) {
        // The table's row already carries the new date, so the old one has to be read from the
        // database.
        const QVariant stare = databaze(S).scalar(QStringLiteral("SELECT Datum FROM \"%1\" WHERE KodZapasu = ?").arg(t.tableName()),
                                                 {kodZapasu});
        predZmenouDatum_ = stare.isNull() ? 0 : stare.toDouble();
        const double nove = t.field(fDatum).asFloat();
        // Whole days are compared, so a mere change of the time of day is not a move.
        if (std::floor(predZmenouDatum_) != std::floor(nove)) {
            zmenaData_ = true;
            // Only a shift of more than three days forward drops the odds and codes: from day 100
            // to 103 they stay, to 104 they go. A move to an earlier day keeps them.
            if (predZmenouDatum_ + 3 < nove) {
                S.Data->VymazKurzyAKody(kodZapasu);
                if (VycistiKurzy)
                    VycistiKurzy();
            }
        }
    }

    if (goly) {
        t.field(fOdehrano).setBool(true);
        TDetZapas det;
        S.Data->ZiskejDetZapasu(t.field(fDet).asInt(), det);
        // A match with goals is no longer postponed, so that mark is taken out of its detail.
        if (det.Odlozeno) {
            det.Odlozeno = false;
            // Only the low byte of Det holds the detail's code, and the higher bits must survive:
            // 0x0305 with the new code 0x02 becomes 0x0302.
            t.field(fDet).setInt((t.field(fDet).asInt() & ~0xFF) | S.Data->UlozDetZapasu(det));
        }
    }
    uvolni.hotovo = true;  // Nedefinuj stays for the work after posting
}

void TUkladaniZapasu::PoUlozeni(zdb::Table& t)
{
    if (!aktivni())
        return;
    S.Data->ZmenTab = true;
    ByloEditovano = true;
    Editace = false;
    // The codes are read again from the stored row: a new match has its own only now, and storing
    // the sets may have swapped the teams.
    const int kod = t.field(fKodZapasu).asInt();
    const int kodDom = t.field(fKodDom).asInt();
    const int kodHos = t.field(fKodHos).asInt();
    // Copied because KodNula is cleared further down, while the last condition of this method
    // still needs to know it.
    const bool novy = KodNula;

    if (E.VyslPPZobrazeno)
        UlozVyslPP(kod);
    if (E.CisloUdZmeneno) {
        S.Data->ZapisCisloUd(kod, E.Kancelar, DefaultOddsType(S), E.CisloUd);
        E.CisloUdZmeneno = false;
    }
    if (!E.Divaku.trimmed().isEmpty()) {
        bool ok = false;
        // Only a whole number reaches UlozDivaky; any other text is cleared from the strip and the
        // stored row stays.
        E.Divaku.trimmed().toInt(&ok);
        if (ok)
            UlozDivaky(kod);
        else
            E.Divaku.clear();
    }
    if (E.CastiZmeneny) {
        UlozCasti(kod);
        E.CastiZmeneny = false;
    }
    // The goal events go with the match: a new match takes over the buffer of the new row,
    // a moved one rewrites them with its new date.
    if (S.Goals.KodZapasu == 0 && (S.Goals.PocetGolu[0] + S.Goals.PocetGolu[1]) > 0)
        S.Goals.KodZapasu = kod;
    // When the buffer belongs to this match, its events are rewritten with the current teams and
    // date. Otherwise the stored events just follow a changed day.
    if (S.Goals.KodZapasu == kod) {
        S.Goals.KodDom = kodDom;
        S.Goals.KodHos = kodHos;
        S.Goals.Datum = t.field(fDatum).asFloat();
        UlozStrelce(S, kod);
    } else if (zmenaData_) {
        databaze(S).exec(QStringLiteral("UPDATE Goly SET Datum = ? WHERE Zapas = ?"), {t.field(fDatum).asFloat(), kod});
    }
    KontrolaGolu(t);
    if (t.field(fOdehrano).asBool() && S.Goals.KodZapasu == kod
        && (S.Goals.PocetGolu[0] + S.Goals.PocetGolu[1]) > 0)
        S.Data->UlozPolocas(kod);

    // The user's tip needs the stored row (a new match has its code only now).
    S.Data->ZapisUzTip(kod, DefaultOddsType(S), E.UzTip, PackedByte(t.field(fVysledek)), t.field(fOdehrano).asBool(),
                     t.field(fDet).asInt(), false);
    S.Data->ZapisUzTip(kod, DefaultOddsType(S), E.UzTip, PackedByte(t.field(fVysledek)), t.field(fOdehrano).asBool(),
                     t.field(fDet).asInt(), true);

    if (kodDom != 0 && kodHos != 0) {
        // Only a new match is added to the day's list, and only when both its teams are known.
        if (KodNula)
            AddDayMatch(S, kod, t.field(fKolo).asInt(), kodDom, kodHos, t.field(fDatum).asFloat());
        KodNula = false;
        if (NastavUvod)
            NastavUvod();
        // These three values are the starting point of the next new row in NovyZaznam.
        MinKolo = t.field(fKolo).asInt();
        MinDat = t.field(fDatum).asFloat();
        MinPlayOff = t.field(fPlayOff).asBool();
        if (ObnovVyber)
            ObnovVyber();
    }
    // Has to be released before MaSeDefinovat is tested: with the flag still set,
    // DoplnZapasZVyberu would only note the request again.
    Nedefinuj = false;
    S.Data->ProhodUzTip(kod);
    if (MaSeDefinovat)
        DoplnZapasZVyberu();
    // The note about swapped teams is valid up to this post only; UlozSety reads it.
    TedProhozeno = 0;
    // Results typed one after another for one date need one table computation for their tips.
    if (MuzuTip && !novy && !zmenaData_ && ZachovejTipy)
        ZachovejTipy(Sezona.Kod, t.field(fDatum).asFloat());
    zmenaData_ = false;
}

void TUkladaniZapasu::KontrolaGolu(zdb::Table& t)
{
    // An empty text means that the events agree with the score or that there is nothing to
    // compare.
    StavGolu.clear();
    const int kod = t.field(fKodZapasu).asInt();
    if (S.Goals.KodZapasu != kod || S.Goals.PocetGolu[0] + S.Goals.PocetGolu[1] == 0)
        return;
    int goly[2] = {0, 0};
    for (int strana = 0; strana < 2; ++strana)
        for (const JedenGol& g : S.Goals.Goly[strana]) {
            if ((g.Jak & 0x07) == 6)  // a missed penalty
                continue;
            // Sekunda -2 marks an entry that stands for several goals at once, at least one; any
            // other entry is a single goal.
            const int pocet = g.Sekunda == -2 ? std::max(1, g.Pocet) : 1;
            // An own goal counts for the other side.
            goly[g.Strelec == -2 ? 1 - strana : strana] += pocet;
        }
    const int dom = t.field(fGoluDomaci).asInt();
    const int hos = t.field(fGoluHoste).asInt();
    // An excess on either side is reported first: with a score of 2:1, three home events and no
    // away one give the "greater" text although an away goal is missing.
    if (goly[0] > dom || goly[1] > hos)
        StavGolu = QStringLiteral("Počet gólů je větší než ve výsledku.");
    else if (goly[0] < dom || goly[1] < hos)
        StavGolu = QStringLiteral("Počet gólů je menší než ve výsledku.");
}

bool TUkladaniZapasu::Uloz()
{
    // Nothing being edited means nothing to store, which counts as success.
    if (!z_.editing())
        return true;
    // The handlers run inside post, so the row and the details written by PoUlozeni share this
    // transaction.
    zdb::Transaction tx(*z_.database());
    try {
        const bool ok = z_.post();
        tx.commit();
        return ok;
    } catch (...) {
        // An exception in PoUlozeni comes after PredUlozenim has left the flag set; without this
        // line later completions of the row would only be noted.
        Nedefinuj = false;
        throw;
    }
}

// ---- sets ----------------------------------------------------------------------------------

void TUkladaniZapasu::UlozSety(zdb::Table& t)
{
    TSetyZapasu sety;
    for (int i = 0; i < 5; ++i) {
        sety.D[i] = E.SetD[i];
        sety.H[i] = E.SetH[i];
    }
    sety.SkrD = E.SkrD;
    sety.SkrH = E.SkrH;
    TUlozeniSetu volby;
    // The winner is moved to the home side in tennis, except in the match just swapped by
    // ProhodTymy, whose new order would otherwise be turned back.
    volby.VitezDoma = Sezona.Tenis && z_.field(fKodZapasu).asInt() != TedProhozeno;
    // The strip follows the swap: its teams, tips and set boxes.
    volby.Prohod = [this] { ProhodTymy(); };
    // The exception travels out through the post, so a match with unusable sets is not stored.
    volby.NelzeZabalit = [this] { TichaChyba(QStringLiteral("Výsledky setů jsou špatně zadány")); };
    // While a match is being reset to unplayed, its sets must not bring a score back.
    volby.ZapsatVysledek = !Neodehraj;
    volby.NeodehranyBezSetu = false;
    UlozSetyDoRadku(S, t, sety, Sezona.Sport, volby);
    E.SetyZmeneny = false;
}

void TUkladaniZapasu::ZapisBlob(zdb::Table& t)
{
    // Without a loaded blob the note in E does not come from this row, and writing it would
    // replace the stored one.
    if (!E.BlobNacten)
        return;
    TVyslTenis sety;
    QString stara;
    int stareMisto = 0;
    // The stored sets are read only to be written back with the new note and place; the old note
    // and place are discarded.
    ReadMatchBlob(t.field(fKoment), sety, stara, stareMisto);
    QString poznamka = E.Poznamka;
    // Trailing line breaks and blanks are cut.
    while (!poznamka.isEmpty() && poznamka.back().isSpace())
        poznamka.chop(1);
    // The place is kept for round -5 only; any other round stores 0, even if the strip still holds
    // a value.
    const int misto = t.field(fKolo).asInt() == -5 ? E.Misto : 0;
    const QByteArray novy = WriteMatchBlob(sety, poznamka, misto);
    if (novy != t.field(fKoment).asBytes())
        t.field(fKoment).setBytes(novy);
}

// ---- details written after a post -----------------------------------------------------------

void TUkladaniZapasu::UlozCasti(int kod)
{
    // The old scores go first, so a box that is no longer ticked or a match no longer played ends
    // up with none.
    S.Data->VymazPolocasy(kod);
    if (!E.CastiZaskrtnuto || !z_.field(fOdehrano).asBool())
        return;
    const int casti = S.CurrentPartCount;
    int hodnoty[4] = {-1, -1, -1, -1};
    // Two numbers are packed into one, the first in the higher byte: 2 and 1 give 2 * 256 + 1 =
    // 513.
    auto hodnota = [&](int pole) { return E.Pol[pole][0] * 256 + E.Pol[pole][1]; };
    // With two parts the values sit in fields 1 and 2, with three or four they start at field 0.
    // Slots without a part keep -1.
    if (casti == 2) {
        hodnoty[0] = hodnota(1);
        hodnoty[1] = hodnota(2);
    } else if (casti == 3) {
        for (int i = 0; i < 3; ++i)
            hodnoty[i] = hodnota(i);
    } else if (casti >= 4) {
        for (int i = 0; i < 4; ++i)
            hodnoty[i] = hodnota(i);
    }
    pridejRozsir(S, kod, QStringLiteral("1"), hodnoty[0], hodnoty[1], hodnoty[2], casti >= 4 ? hodnoty[3] : 0);
}

void TUkladaniZapasu::UlozDivaky(int kod)
{
    // Deleting before inserting keeps a single attendance row per match.
    databaze(S).exec(QStringLiteral("DELETE FROM ROZSIR WHERE Zapas = ? AND Kod = '2'"), {kod});
    bool ok = false;
    const int pocet = E.Divaku.trimmed().toInt(&ok);
    pridejRozsir(S, kod, QStringLiteral("2"), ok ? pocet : 0, 0, 0, 0);
}

void TUkladaniZapasu::UlozVyslPP(int kod)
{
    // The three kinds are deleted together, so a score removed from the text loses its row as
    // well.
    databaze(S).exec(QStringLiteral("DELETE FROM ROZSIR WHERE Zapas = ? AND Kod IN ('5', '6', '7')"), {kod});
    QString t = E.VyslPP;
    int dom = 0, hos = 0;
    // The text is eaten from the left: "1:1P2:2N4:3O" stores 1:1 as "5", leaves "2:2N4:3O", stores
    // 2:2 as "6", leaves "4:3O" and stores 4:3 as "7".
    if (t.contains(QLatin1Char('P')) && skoreZCasti(t.left(t.indexOf(QLatin1Char('P'))), dom, hos))
        pridejRozsir(S, kod, QStringLiteral("5"), dom, hos, 0, 0);
    // The part is cut off even when it held no score, so that its digits do not get into the next
    // one.
    if (t.contains(QLatin1Char('P')))
        t = t.mid(t.indexOf(QLatin1Char('P')) + 1);
    if (t.contains(QLatin1Char('N')) && skoreZCasti(t.left(t.indexOf(QLatin1Char('N'))), dom, hos))
        pridejRozsir(S, kod, QStringLiteral("6"), dom, hos, 0, 0);
    if (t.contains(QLatin1Char('N')))
        t = t.mid(t.indexOf(QLatin1Char('N')) + 1);
    if (t.contains(QLatin1Char('O')) && skoreZCasti(t.left(t.indexOf(QLatin1Char('O'))), dom, hos))
        pridejRozsir(S, kod, QStringLiteral("7"), dom, hos, 0, 0);
}

void TUkladaniZapasu::UlozDetZapasu(bool Prodlouzeni, bool NaPenalty, const TDetZapas& det)
{
    if (!z_.active() || (!z_.hasRow() && !z_.editing()))
        return;
    if (!z_.editing())
        z_.edit();
    // The byte is changed in a copy, so what it holds besides the two marks is written back with
    // them.
    uint8_t v = PackedByte(z_.field(fVysledek));
    SetAfterExtraTime(v, Prodlouzeni);
    SetOnPenalties(v, NaPenalty);
    SetPackedByte(z_.field(fVysledek), v);
    z_.field(fDet).setInt((z_.field(fDet).asInt() & ~0xFF) | S.Data->UlozDetZapasu(det));
}

// ---- deleting ------------------------------------------------------------------------------

void TUkladaniZapasu::PredSmazanim(zdb::Table& t)
{
    if (!aktivni())
        return;
    const int kod = t.field(fKodZapasu).asInt();
    const int kodDom = t.field(fKodDom).asInt();
    const int kodHos = t.field(fKodHos).asInt();
    // A row without both teams is deleted without asking.
    if (PtatSeNaSmazani && kodDom != 0 && kodHos != 0) {
        const QString dom = S.Teams ? S.Teams->VratJmenoTymuSout(Sezona.Kod, kodDom) : TeamName(S, kodDom);
        const QString hos = S.Teams ? S.Teams->VratJmenoTymuSout(Sezona.Kod, kodHos) : TeamName(S, kodHos);
        // A missing Potvrd counts as a refusal, and the exception then stops the deletion.
        if (!Potvrd || !Potvrd(QStringLiteral("Opravdu chcete smazat zápas ") + dom + QStringLiteral(" - ") + hos
                               + QStringLiteral(" ?")))
            TichaChyba(QStringLiteral("Zápas nebyl smazán"));
    }
    // Runs before the row itself disappears, while its code and teams can still be read.
    SmazPrislusenstviZapasu(S, Sezona.Kod, kod, kodDom, kodHos);
}

void SmazPrislusenstviZapasu(Session& S, int Soutez, int KodZapasu, int KodDom, int KodHos)
{
    VYmazStrelce(S, KodZapasu);
    // Lineups are deleted per team, hence one call for each side.
    DeleteMatchLineups(S, KodZapasu, KodDom);
    DeleteMatchLineups(S, KodZapasu, KodHos);
    DeleteMatchExclusions(S, KodZapasu);
    VymazRozsir(S, KodZapasu);
    DeleteMatchOfficials(S, KodZapasu);
    SmazHodnHracu(S, Soutez, KodZapasu);
}

bool TUkladaniZapasu::Smaz()
{
    if (!z_.active() || (!z_.hasRow() && !z_.editing()))
        return false;
    // A row not stored yet is only dropped; false says that nothing was deleted from the database.
    if (z_.state() == zdb::Table::State::Insert) {
        z_.cancel();
        return false;
    }
    // After a deletion the table may stand on another row, so the id kept here shows whether this
    // one is still there.
    const qint64 radek = z_.rowId();
    {
        zdb::Transaction tx(*z_.database());
        z_.remove();
        tx.commit();
    }
    if (z_.hasRow() && z_.rowId() == radek)
        return false;  // vetoed
    if (aktivni()) {
        ByloEditovano = true;
        // Part scores typed for the deleted match must not be written to the next one that is
        // posted.
        E.CastiZmeneny = false;
        ClearDayMatchList(S);
        if (NastavUvod)
            NastavUvod();
        if (PoSmazani)
            PoSmazani();
    }
    return true;
}

// ---- marking, reset, swap --------------------------------------------------------------------

void TUkladaniZapasu::OznacZmenu()
{
    if (Neuvadej || !z_.active() || z_.editing())
        return;
    // When editing cannot start, pending work is stored and the edit tried once more. A second
    // failure is given up silently, so the method does not throw.
    try {
        z_.edit();
    } catch (...) {
        try {
            Uloz();
            z_.edit();
        } catch (...) {
            return;
        }
    }
    // The home team's own value is written back: the row is touched, its data stay the same.
    z_.field(fKodDom).setInt(z_.field(fKodDom).asInt());
    Editace = true;
}

void TUkladaniZapasu::OznacNeodehrany()
{
    if (!z_.active() || (!z_.hasRow() && !z_.editing()))
        return;
    // While this flag is set, DoplnZapasZVyberu leaves the score alone and UlozSety writes no
    // result. Konec clears it on every way out, an exception included.
    Neodehraj = true;
    struct Konec {
        TUkladaniZapasu* u;
        ~Konec() { u->Neodehraj = false; }
    } konec{this};
    const int kod = z_.field(fKodZapasu).asInt();
    if (!z_.editing())
        z_.edit();
    const bool playOff = z_.field(fPlayOff).asBool();
    z_.field(fGoluDomaci).setNull();
    z_.field(fGoluHoste).setNull();
    z_.field(fTip).setString(QStringLiteral(" "));
    z_.field(fPlayOff).setBool(Sezona.JenPlayOff || playOff);
    z_.field(fSoutez).setInt(Sezona.Kod);
    z_.field(fOdehrano).setBool(false);
    // Only the two marks are removed here; the outcome code is set to 0 in PredUlozenim, as the
    // row is unplayed and has no score.
    uint8_t v = PackedByte(z_.field(fVysledek));
    SetAfterExtraTime(v, false);
    SetOnPenalties(v, false);
    SetPackedByte(z_.field(fVysledek), v);
    S.Goals.clear();
    // The emptied buffer keeps the match's code, so PoUlozeni takes it for this match's events and
    // passes the empty lists to UlozStrelce.
    S.Goals.KodZapasu = kod;
    if (kod > 0)
        S.Data->VymazPolocasy(kod);
    z_.field(fKoment).setBytes(WriteMatchBlob(TVyslTenis{}, QString(), 0));
    // With these flags down, the post does not write the strip's old sets, note and part scores
    // over what was just cleared.
    E.SetyZmeneny = false;
    E.BlobNacten = false;
    E.CastiZmeneny = false;
    E.CastiZaskrtnuto = false;
    try {
        // A failed post is only logged, and the selection below is refreshed in either case.
        Uloz();
    } catch (...) {
        WarnIgnored("OznacNeodehrany");
    }
    if (ObnovVyber)
        ObnovVyber();
}

void TUkladaniZapasu::ProhodTymy()
{
    if (!z_.active() || (!z_.hasRow() && !z_.editing()))
        return;
    // Noted for UlozSety, which must not ask for the winner at home again in this match.
    TedProhozeno = z_.field(fKodZapasu).asInt();
    if (!z_.editing())
        z_.edit();
    // Whole variants are exchanged, so a score that is null on one side stays null on the other.
    const QVariant dom = z_.field(fKodDom).value();
    z_.field(fKodDom).setValue(z_.field(fKodHos).value());
    z_.field(fKodHos).setValue(dom);
    const QVariant gd = z_.field(fGoluDomaci).value();
    z_.field(fGoluDomaci).setValue(z_.field(fGoluHoste).value());
    z_.field(fGoluHoste).setValue(gd);
    std::swap(E.KodDom, E.KodHos);
    // Only a stored match has a code under which its odds can be swapped.
    if (TedProhozeno > 0)
        S.Data->ProhodKurs(TedProhozeno);
    if (E.SetyZobrazeny) {
        for (int i = 0; i < 5; ++i)
            std::swap(E.SetD[i], E.SetH[i]);
        std::swap(E.SkrD, E.SkrH);
    }
    E.UzTip = MirrorTipText(E.UzTip);
    E.UzTipZmenen = true;
    const QString tip = z_.field(fTip).asString();
    // With the sets shown, tips "1" and "2" change places and other texts stay; without them the
    // program's tip is blanked.
    if (E.SetyZobrazeny)
        z_.field(fTip).setString(tip == QLatin1String("1") ? QStringLiteral("2")
                                 : tip == QLatin1String("2") ? QStringLiteral("1") : tip);
    else
        z_.field(fTip).setString(QStringLiteral(" "));
    const int prognoza = z_.field(fPrognoza).asInt();
    // The forecast is seen from the home side, so it changes its sign: 35 becomes -35. The locked
    // marker must not be negated, or it would no longer be recognised.
    if (prognoza != PrognozaZamcena)
        z_.field(fPrognoza).setInt(-prognoza);
    if (ProhozenoVOkne)
        ProhozenoVOkne();
}

// ---- season summary -----------------------------------------------------------------------------

void TUkladaniZapasu::AktualizujSoutez(zdb::Table& souteze)
{
    if (!z_.active() || !souteze.active() || !souteze.hasRow() || S.Run.Closing)
        return;
    // The given table may stand on another season, whose row must not receive these values.
    if (souteze.field(QStringLiteral("Kod souteze")).asInt() != Sezona.Kod)
        return;
    // One read of the season's first, last and last played match instead of a walk.
    const QString tab = zdb::Database::quoted(z_.tableName());
    zdb::Database& db = *z_.database();
    // The direction fills all three places at once: an empty one gives the first match, DESC the
    // last. The table name is put in before the texts are joined, so the two uses of %1 do not
    // mix.
    const QString poradi = QStringLiteral(" ORDER BY Datum %1, Cas %1, KodZapasu %1 LIMIT 1");
    const QVariant prvni = db.scalar(QStringLiteral("SELECT Datum FROM %1 WHERE Soutez = ?").arg(tab) + poradi.arg(QString()),
                                     {Sezona.Kod});
    zdb::Query posledni(&db);
    posledni.setSql(QStringLiteral("SELECT Datum, Kolo, PlayOff FROM %1 WHERE Soutez = ?").arg(tab)
                    + poradi.arg(QStringLiteral("DESC")));
    posledni.setParams({Sezona.Kod});
    posledni.open();
    const QVariant hraje = db.scalar(QStringLiteral("SELECT Datum FROM %1 WHERE Soutez = ? AND Odehrano = 1").arg(tab)
                                         + poradi.arg(QStringLiteral("DESC")),
                                     {Sezona.Kod});
    // A null Odehrano counts as not played.
    const bool neodehrany = db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Soutez = ? AND COALESCE(Odehrano, 0) = 0 LIMIT 1").arg(tab),
                                      {Sezona.Kod}).isValid();
    souteze.edit();
    if (Sezona.ZadatDatum && prvni.isValid() && !prvni.isNull()) {
        souteze.field(QStringLiteral("MinDatum")).setFloat(prvni.toDouble());
        if (!posledni.eof()) {
            souteze.field(QStringLiteral("MaxDatum")).setFloat(posledni.field(fDatum).asFloat());
            // The number of rounds comes from the last match, but a play-off match says nothing
            // about it and leaves the old value.
            if (Sezona.Kola && !posledni.field(fPlayOff).asBool())
                souteze.field(QStringLiteral("CelkemKol")).setInt(posledni.field(fKolo).asInt());
        }
    }
    posledni.close();
    souteze.field(QStringLiteral("VsechnyOdehrany")).setBool(!neodehrany);
    // 1.0 is stored when no match of the season has been played.
    souteze.field(QStringLiteral("HrajeSeDnes")).setFloat(hraje.isValid() && !hraje.isNull() ? hraje.toDouble() : 1.0);
    // These results were derived from the matches before the change, so they are marked as not
    // done.
    for (const char* f : {"ProvedenaAnalyzaCelkem", "SpoctenaTabulka", "ZapsanoPoradi", "ZapsanPavouk"})
        souteze.field(QLatin1String(f)).setBool(false);
    souteze.post();
    // When another table object was written, the session's own one still shows the old row and has
    // to be read again.
    if (&souteze != &S.Data->Souteze && S.Data->Souteze.active())
        S.Data->Souteze.refresh();
}

void TUkladaniZapasu::Opust(zdb::Table& souteze)
{
    if (!ByloEditovano)
        return;
    AktualizujSoutez(souteze);
    // The buffer may still hold the matches as they were before the changes.
    if (S.Matches)
        S.Matches->ZrusZapasy();
    ByloEditovano = false;
    if (PoOpusteni)
        PoOpusteni();
}

void ZapisSkore(zdb::Field& pole, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        pole.setNull();
        return;
    }
    // Five characters at most keep toInt from overflowing. Only the digits 0 to 9 pass, so "-1"
    // and "+2" are refused, and so is "32768" by the limit below.
    bool cislice = t.size() <= 5;
    for (QChar c : t)
        cislice = cislice && c >= u'0' && c <= u'9';
    // The exception is thrown before the field is touched, so its old value stays.
    if (!cislice || t.toInt() > 32767)
        throw zdb::DbError(zdb::DbError::General,
                           QStringLiteral("'%1' není platná hodnota pole %2.").arg(text, pole.name()));
    pole.setInt(t.toInt());
}
