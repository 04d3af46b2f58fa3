// The data module's operations on players and on match events other than goals: names, squads,
// transfers, memberships, suspensions and offences, the action kinds of a sport, rating kinds,
// injuries and the left-handedness of a tennis player.
#include "store/DataVse.h"

#include "store/DataFields.h"
#include "store/Changes.h"
#include "store/Session.h"

#include "store/Lookups.h"
#include "store/RoundTexts.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/text/Clock.h"

#include <cmath>

using namespace datafields;

namespace {

const QString fHrac = QStringLiteral("Hrac");
const QString fKdy = QStringLiteral("Kdy");
const QString fDoKdy = QStringLiteral("DoKdy");
const QString fPrijmeni = QStringLiteral("Prijmeni");
const QString fJmeno = QStringLiteral("Jmeno");
const QString fKodSport = QStringLiteral("KodSport");
const QString fAkce = QStringLiteral("Akce");
const QString NenalezenHrac = QStringLiteral("Hráč nenalezen !");

// Turns a refused post into an exception, so that UdelejPrestup leaves its transaction before the
// commit instead of carrying on with a step missing.
void postOrThrow(zdb::Table& t)
{
    if (!t.post())
        throw zdb::DbError(zdb::DbError::General, QStringLiteral("row of %1 not posted").arg(t.tableName()));
}

// The player's row in HRACI.DB (index IKod).
bool goToPlayer(TData& d, int kod)
{
    // Leaves TabHraci on this index and, when found, on the player's row; callers read the fields
    // straight from there.
    return d.TabHraci.use(QStringLiteral("IKod")).findKey({kod});
}

// Short forms of actions of sports 301 and 302.
QString shortAction(int sport, int kod)
{
    // An empty result means there is no short form, and VratAkci then falls back to the stored
    // name.
    if (sport == 301) {
        switch (kod) {
        case 1: return QStringLiteral("P");
        case 5: return QStringLiteral("VlG");
        default: return {};
        }
    }
    if (sport == 302) {
        switch (kod) {
        case 1: return QStringLiteral("TS");
        case 2: return QStringLiteral("OSL");
        case 3: return QStringLiteral("PH");
        case 4: return QStringLiteral("P-B");
        case 5: return QStringLiteral("VlG");
        default: return {};
        }
    }
    return {};
}

// The two action codes of a packed code; 0 for a missing second action.
void unpackActions(int kod, int& prvni, int& druha)
{
    // The low three bits hold the first action, 0 to 7; the rest holds the second action less 7,
    // because second actions are numbered from 8. For 19, 19 & 7 gives 3 and 19 / 8 + 7 gives 9.
    // For 3 the second part comes to 7, which means none.
    prvni = kod & 7;
    druha = kod / 8 + 7;
    if (druha == 7)
        druha = 0;
}

// A rating kind's row (index IKod).
bool goToRating(TData& d, int co)
{
    return d.TabHodn.use(QStringLiteral("IKod")).findKey({co});
}

}  // namespace

// The first two arguments are the membership, the last two the period asked about. Both ends are
// inclusive: a membership of days 100 to 200 meets a period of days 200 to 250. An end of 0 marks
// a membership that is still running.
bool MembershipOverlaps(double Kdy, double DoKdyClenstvi, double OdKdy, double DoKdy)
{
    // The tests cover a period starting or ending inside the membership, a membership starting
    // inside the period, and a running membership. For one from day 100 with end 0 and the period
    // 150 to 200, only the last test holds, since 100 <= 200.
    return (Kdy <= OdKdy && OdKdy <= DoKdyClenstvi) || (Kdy <= DoKdy && DoKdy <= DoKdyClenstvi)
        || (OdKdy <= Kdy && Kdy <= DoKdy) || (Kdy <= DoKdy && DoKdyClenstvi == 0);
}

// ---- player names -----------------------------------------------------------------------

QString TData::VratHrace(int Kod, bool Jmeno)
{
    // Must come before the test for codes of zero or less, which would turn -2 into an empty name.
    if (Kod == -2)
        return QStringLiteral("vlastní gól");
    if (Kod <= 0)
        return QString();
    if (!goToPlayer(*this, Kod))
        return NenalezenHrac;
    const QString prijmeni = TabHraci.field(fPrijmeni).asString();
    const QString jmeno = TabHraci.field(fJmeno).asString();
    if (Jmeno)
        return prijmeni + QStringLiteral(", ") + jmeno;
    // The short form is the first letter of the first name, a dot and the surname without a space,
    // or the bare surname if no first name is stored.
    return jmeno.isEmpty() ? prijmeni : jmeno.left(1) + QLatin1Char('.') + prijmeni;
}

// Remembers the last text, so repeated questions about one player cost no lookup. The copy holds
// for the same code and name form, while the stamps of the player and team tables remain valid. A
// remembered answer does not move TabHraci, so callers must not rely on its row afterwards.
QString TData::VratHraceATym(int Kod, bool Jmeno)
{
    TPametHrace& p = pametHrace_;
    if (p.platne && p.kod == Kod && p.jmeno == Jmeno && StampStillValid(p.hraci, DBZon, QStringLiteral("hraci"))
        && StampStillValid(p.tymy, DBZon, QStringLiteral("tymsesk")))
        return p.text;
    QString text;
    // Here -2 gives a single space, not the own-goal text that VratHrace returns.
    if (Kod == -2) {
        text = QStringLiteral(" ");
    } else if (Kod > 0) {
        if (!goToPlayer(*this, Kod)) {
            text = NenalezenHrac;
        } else {
            const QString prijmeni = TabHraci.field(fPrijmeni).asString();
            const QString jmeno = TabHraci.field(fJmeno).asString();
            const QString klub = QStringLiteral(" (") + TeamName(S, intOf(TabHraci, fKodTymu)) + QLatin1Char(')');
            if (Jmeno)
                text = prijmeni + QStringLiteral(", ") + jmeno + klub;
            else if (jmeno.isEmpty())
                text = prijmeni;
            else
                text = prijmeni + QStringLiteral(", ") + jmeno.left(1) + QLatin1Char('.') + klub;
        }
    }
    // Texts for missing players are remembered as well. Both stamps are needed because the text
    // contains the club's name, and renaming a team must make it outdated too.
    p = TPametHrace{true, Kod, Jmeno, text, TakeTableStamp(DBZon, QStringLiteral("hraci")),
                    TakeTableStamp(DBZon, QStringLiteral("tymsesk"))};
    return text;
}

QString TData::VratPostHrace(int Kod)
{
    return goToPlayer(*this, Kod) ? VratPostZ(intOf(TabHraci, QStringLiteral("KPost"))) : QString();
}

// ---- squads and transfers ---------------------------------------------------------------

bool TData::NaHraceKdy(int Hrac, int Tym, double OdKdy, double DoKdy)
{
    zdb::Table& t = TabHrali;
    t.use();
    t.refresh();
    // The index begins with the team, so the walk covers that team's memberships; player and
    // period are tested row by row.
    for (t.findNearest({Tym}); !t.eof() && intOf(t, fKodTymu) == Tym; t.next()) {
        if (intOf(t, fHrac) == Hrac
            && MembershipOverlaps(t.field(fKdy).asFloat(), t.field(fDoKdy).asFloat(), OdKdy, DoKdy))
            return true;
    }
    return false;
}

// Without ZHrali the list comes from the players' present club, and the period is not looked at.
// With ZHrali it comes from the membership history, limited to the period. Pozice puts position
// numbers in place of names; the codes remain those of the players.
void TData::NactiHraceTymu(int Tym, double OdKdy, double DoKdy, TCodedList& Kam, bool ZHrali, bool Pozice)
{
    Kam.clear();
    if (!ZHrali) {
        zdb::Table& t = TabHraci;
        t.use(QStringLiteral("IKlub"));
        for (t.findNearest({Tym}); !t.eof() && intOf(t, fKodTymu) == Tym; t.next()) {
            // A player with anything entered in Stav is left out of the list.
            if (!t.field(QStringLiteral("Stav")).asString().isEmpty())
                continue;
            Kam.add(Pozice ? QStringLiteral("0") : t.field(fPrijmeni).asString() + QStringLiteral(", ")
                        + t.field(fJmeno).asString(),
                    intOf(t, fKod));
        }
        // Puts the index by code back after the walk by club.
        t.setIndexName(QStringLiteral("IKod"));
        return;
    }
    zdb::Table& t = TabHrali;
    t.use();
    for (t.findNearest({Tym}); !t.eof() && intOf(t, fKodTymu) == Tym; t.next()) {
        if (!MembershipOverlaps(t.field(fKdy).asFloat(), t.field(fDoKdy).asFloat(), OdKdy, DoKdy))
            continue;
        const int hrac = intOf(t, fHrac);
        if (Pozice) {
            const int pozice = intOf(t, QStringLiteral("Pozice"));
            // Each position is listed once, with the first player found for it: if two players
            // have position 4, the second is not added. Position 0 counts as not given.
            if (pozice != 0 && !Kam.Texts.contains(QString::number(pozice)))
                Kam.add(QString::number(pozice), hrac);
        } else if (!Kam.Codes.contains(hrac)) {
            // The name lookup moves HRACI only, not this walk.
            Kam.add(VratHrace(hrac, true), hrac);
        }
    }
}

// With Odejit the player leaves Odkud: the transfer is recorded, the old membership ended and the
// player's club changed. Without it the player merely gains a membership in Kam and the rest
// stays. On an error the method returns silently and sends no signal.
void TData::UdelejPrestup(int Hrac, int Odkud, int Kam, double Datum, int ZaKolik, int NaKolik, bool Hostovani,
                          bool Odejit)
{
    try {
        // All steps or none: no transfer row without its membership change.
        zdb::Transaction tx(DBZon);
        if (Odkud > 0 && Odejit) {
            zdb::Table& p = TabPrestupy;
            p.use();
            p.append();
            p.field(QStringLiteral("Zapsano")).setFloat(Datum);
            p.field(fKod).setInt(Hrac);
            p.field(QStringLiteral("Hostovani")).setBool(Hostovani);
            // The two numbers are written only when positive; otherwise their fields are left
            // unset.
            if (NaKolik > 0)
                p.field(QStringLiteral("NaRoku")).setInt(NaKolik);
            if (ZaKolik > 0)
                p.field(QStringLiteral("ZaKolik")).setInt(ZaKolik);
            p.field(QStringLiteral("PriAktualizaci")).setBool(false);
            p.field(QStringLiteral("OdKod")).setInt(Odkud);
            p.field(QStringLiteral("KamKod")).setInt(Kam);
            postOrThrow(p);
        }
        zdb::Table& h = TabHrali;
        if (Odejit) {
            h.use(QStringLiteral("IHrac"));
            for (h.findNearest({Hrac}); !h.eof() && intOf(h, fHrac) == Hrac; h.next()) {
                // Only the running membership at the old club is closed, on the day before the
                // transfer. For day 45000 it ends on 44999, so that it shares no day with the new
                // one, which starts on 45000.
                if (intOf(h, fKodTymu) == Odkud && h.field(fDoKdy).isNull()) {
                    h.edit();
                    h.field(fDoKdy).setFloat(Datum - 1);
                    postOrThrow(h);
                    break;
                }
            }
        }
        // A membership still running in Kam is kept as it is; a second open row for the same club
        // is not added.
        bool uzJeVKam = false;
        h.use();
        for (h.findNearest({Kam}); !h.eof() && intOf(h, fKodTymu) == Kam; h.next()) {
            if (intOf(h, fHrac) == Hrac && h.field(fDoKdy).isNull()) {
                uzJeVKam = true;
                break;
            }
        }
        // The key search also catches an ended membership that began on the same day, which would
        // clash with the new row. A Kam of 0 or less adds no membership.
        if (!uzJeVKam && Kam > 0 && !h.findKey({Kam, Hrac, Datum})) {
            h.append();
            h.field(fKodTymu).setInt(Kam);
            h.field(fHrac).setInt(Hrac);
            h.field(fKdy).setFloat(Datum);
            postOrThrow(h);
        }
        if (Odejit && goToPlayer(*this, Hrac)) {
            TabHraci.edit();
            TabHraci.field(fKodTymu).setInt(Kam);
            postOrThrow(TabHraci);
        }
        tx.commit();
    } catch (const std::exception&) {
        // Any of the three tables may have been in the middle of an edit when the error came, so
        // each one is taken out of edit mode.
        for (zdb::Table* t : {&TabPrestupy, &TabHrali, &TabHraci}) {
            if (t->editing())
                t->cancel();
        }
        return;
    }
    // Sent after the commit, so that listeners who reload squads find the finished transfer.
    emit S.Changed.transferMade(Odkud, Kam);
}

int TData::KdeHralHrac(int Hrac, double Kdy)
{
    // Uses TabHrali1 and so does not disturb a walk in progress on TabHrali.
    zdb::Table& t = TabHrali1;
    t.use(QStringLiteral("IHrac"));
    t.findNearest({Hrac, Kdy});
    if (!t.eof() && intOf(t, fHrac) == Hrac)
        return intOf(t, fKodTymu);
    // No row of this player lies at or after the date, so the one before it is tried. With
    // memberships from days 100 and 300 and the date 400, that is the one from 300. At the end of
    // the table the row before is the last one.
    if (t.eof())
        t.last();
    else
        t.prior();
    // The step back may land on another player or find an empty table; the result is then 0.
    if (t.hasRow() && intOf(t, fHrac) == Hrac)
        return intOf(t, fKodTymu);
    return 0;
}

void TData::UkonciHraceSoup(int Hrac)
{
    zdb::Table& t = TabHrali;
    t.use(QStringLiteral("IHrac"));
    // The time of day is cut off, because membership limits are whole day numbers.
    const double dnes = std::floor(ztext::toDayNumber(ztext::clockNow()));
    zdb::Transaction tx(DBZon);
    for (t.findNearest({Hrac}); !t.eof() && intOf(t, fHrac) == Hrac; t.next()) {
        // Memberships that already have an end keep it.
        if (!t.field(fDoKdy).isNull())
            continue;
        t.edit();
        t.field(fDoKdy).setFloat(dnes);
        t.post();
    }
    tx.commit();
}

// Removes the player's memberships in TabHrali; the row in TabHraci is not touched.
void TData::VymazHrace(int Kod)
{
    zdb::Table& t = TabHrali;
    t.use(QStringLiteral("IHrac"));
    zdb::Transaction tx(DBZon);
    // The loop has no step of its own: removing a row brings the next one under the cursor, and a
    // call of next would skip it.
    for (t.findNearest({Kod}); !t.eof() && intOf(t, fHrac) == Kod;)
        t.remove();
    tx.commit();
}

// A player without a row in the tennis table counts as not left-handed.
bool TData::JeLevak(int KodHrace)
{
    zdb::Table& t = TabTen.use();
    return t.findKey({KodHrace}) && t.field(QStringLiteral("Levak")).asBool();
}

// True when no team of the competition has Jake in VychSilaV, so an empty competition gives true.
bool TData::NeniNasazeni(int KodSouteze, int, int Jake)
{
    zdb::Table& t = TabTymy;
    t.use();
    for (t.findNearest({KodSouteze}); !t.eof() && intOf(t, QStringLiteral("Soutez")) == KodSouteze; t.next()) {
        if (intOf(t, QStringLiteral("VychSilaV")) == Jake)
            return false;
    }
    return true;
}

// ---- suspensions and offences -----------------------------------------------------------

void TData::VyplnVyloucene(TCodedList& Kam, const QString& Dom, const QString& Hos, int KDom, int, double, int,
                           int KodZapasu)
{
    Kam.clear();
    zdb::Table& t = TabVylouceni;
    t.use();
    // The code stored with each line is the one SmazVylouceni and NajdiVylouceni expect, together
    // with the match. The name lookups inside the loop move other tables, not the one being
    // walked.
    for (t.findNearest({KodZapasu}); !t.eof() && intOf(t, fKodZapasu) == KodZapasu; t.next()) {
        // Any team code other than KDom is shown as the away side. The name is cut to three
        // characters.
        const QString tym = (intOf(t, QStringLiteral("Tym")) == KDom ? Dom : Hos).left(3);
        Kam.add(EventTimeText(intOf(t, QStringLiteral("Cas"))) + VratHrace(intOf(t, fHrac), false)
                    + QStringLiteral(" (") + tym + QStringLiteral(") na ")
                    + RoundLimitText(intOf(t, QStringLiteral("Doba"))) + QStringLiteral(" za ")
                    + VratTrest(intOf(t, QStringLiteral("Trest"))),
                intOf(t, fKod));
    }
}

QString TData::VratTrest(int Kod)
{
    zdb::Table& t = TabTresty.use(QStringLiteral("IKod"));
    // An unknown offence gives "?", so the line built by VyplnVyloucene still has a text in that
    // place.
    return t.findKey({Kod}) ? t.field(QStringLiteral("Vylouceni")).asString() : QStringLiteral("?");
}

namespace {

// Positions the suspensions on the row `kod` of the match.
bool goToSuspension(zdb::Table& t, int kod, int kodZapasu)
{
    // The match leads the index, so its rows are walked until the code fits. The search never
    // leaves the match, and a code belonging to another match is not found.
    t.use();
    for (t.findNearest({kodZapasu}); !t.eof() && t.field(fKodZapasu).asInt() == kodZapasu; t.next()) {
        if (t.field(fKod).asInt() == kod)
            return true;
    }
    return false;
}

}  // namespace

// If the match has no such suspension, nothing is deleted and nothing is reported.
void TData::SmazVylouceni(int Kod, double, int, int KodZapasu)
{
    if (goToSuspension(TabVylouceni, Kod, KodZapasu))
        TabVylouceni.remove();
}

// When true, TabVylouceni stands on the suspension, ready for the caller to read.
bool TData::NajdiVylouceni(int Kod, double, int, int KodZapasu)
{
    return goToSuspension(TabVylouceni, Kod, KodZapasu);
}

void TData::NactiPrestupky(TCodedList& Kam, int KodSport)
{
    Kam.clear();
    zdb::Table& t = TabTresty;
    t.use();
    for (t.findNearest({KodSport}); !t.eof() && intOf(t, fKodSport) == KodSport; t.next())
        Kam.add(t.field(QStringLiteral("Vylouceni")).asString(), intOf(t, fKod));
    t.close();
}

// ---- actions ------------------------------------------------------------------------------

int TData::DalsiKodAkce(int KodSport)
{
    zdb::Table& t = TabAkce;
    t.use();
    // Codes 1 to 7 are kept for first actions, which must fit into three bits of a packed code. A
    // sport with codes 3, 9 and 12 gets 13, and one without any gets 8.
    int kod = 8;
    for (t.findNearest({KodSport}); !t.eof() && intOf(t, fKodSport) == KodSport; t.next()) {
        if (intOf(t, fKod) >= kod)
            kod = intOf(t, fKod) + 1;
    }
    return kod;
}

QString TData::VratAkci(int KodSport, int Kod, bool Zobr)
{
    zdb::Table& t = TabAkce.use();
    // The row has to exist even for a short form; without it the result is empty whatever Zobr
    // says.
    if (!t.findKey({KodSport, Kod}))
        return QString();
    if (Zobr) {
        const QString kratce = shortAction(KodSport, Kod);
        if (!kratce.isEmpty())
            return kratce;
    }
    return t.field(fAkce).asString();
}

// The second action is written before the first. The text starts with a space so it can be
// appended directly to a name, and it is empty when neither action is known.
QString TData::VratObeAkce(int KodSport, int Kod)
{
    int prvni, druha;
    unpackActions(Kod, prvni, druha);
    const QString a1 = prvni > 0 ? VratAkci(KodSport, prvni, false) : QString();
    const QString a2 = druha > 0 ? VratAkci(KodSport, druha, false) : QString();
    if (!a1.isEmpty() && !a2.isEmpty())
        return QStringLiteral(" (") + a2 + QStringLiteral(", ") + a1 + QLatin1Char(')');
    if (a1.isEmpty() && a2.isEmpty())
        return QString();
    return QStringLiteral(" (") + (a2.isEmpty() ? a1 : a2) + QLatin1Char(')');
}

QString TData::VratObeAkceNeZ(int KodSport, int Kod)
{
    int prvni, druha;
    unpackActions(Kod, prvni, druha);
    const QString a1 = prvni > 0 ? VratAkci(KodSport, prvni, true) : QString();
    const QString a2 = druha > 0 ? VratAkci(KodSport, druha, true) : QString();
    // Trimming removes the joining space when one of the two actions is missing.
    return (a2 + QLatin1Char(' ') + a1).trimmed();
}

int TData::VratKodAkce(int KodSport, const QString& Akce, bool Druha)
{
    zdb::Table& t = TabAkce;
    t.use();
    for (t.findNearest({KodSport}); !t.eof() && intOf(t, fKodSport) == KodSport; t.next()) {
        if (t.field(fAkce).asString() == Akce)
            return intOf(t, fKod);
    }
    // 7 is the "no second action" value: less 7 it adds nothing to a packed code, and
    // unpackActions reads it back as 0.
    return Druha ? 7 : 0;
}

// Changes an existing action, deletes it when the text is empty, or adds a new one.
void TData::UlozAkci(int KodSport, const QString& Akce, int Kod)
{
    zdb::Table& t = TabAkce;
    t.use();
    if (Kod > 0 && t.findKey({KodSport, Kod})) {
        if (Akce.isEmpty()) {
            t.remove();
        } else {
            t.edit();
            t.field(fAkce).setString(Akce);
            t.post();
        }
        return;
    }
    // A new action keeps a requested code from 1 to 7. Any other code without a row, such as 0 or
    // 20, is replaced by the next free one from 8 up.
    if (Kod < 1 || Kod > 7)
        Kod = DalsiKodAkce(KodSport);
    if (Akce.isEmpty())
        return;
    t.append();
    t.field(fKodSport).setInt(KodSport);
    t.field(fKod).setInt(Kod);
    t.field(fAkce).setString(Akce);
    t.post();
}

// ---- ratings and injuries -------------------------------------------------------------------

QString TData::VratNazevHodnoceni(int Co)
{
    // goToRating positions TabHodn for this method and the four after it. An unknown kind gives an
    // empty text here and false in the yes-or-no questions.
    return goToRating(*this, Co) ? TabHodn.field(QStringLiteral("Nazev")).asString() : QString();
}

QString TData::VratZkratkuHodnoceni(int Co)
{
    return goToRating(*this, Co) ? TabHodn.field(QStringLiteral("Zkratka")).asString() : QString();
}

bool TData::VratPrumerHodnoceni(int Co)
{
    // The field is read only after the row has been found; the order of the two conditions must
    // stay.
    return goToRating(*this, Co) && TabHodn.field(QStringLiteral("PocitatPrumer")).asBool();
}

bool TData::VratBrankarHodnoceni(int Co)
{
    return goToRating(*this, Co) && TabHodn.field(QStringLiteral("Brankar")).asBool();
}

bool TData::VratVzestHodnoceni(int Co)
{
    return goToRating(*this, Co) && TabHodn.field(QStringLiteral("Vzestupne")).asBool();
}

int TData::JdiNaHodnS(int Soutez, int Ceho, int Co)
{
    zdb::Table& t = TabSTabHrac.use();
    // Returns 0 when there is no row for this competition and pair of codes.
    return t.findKey({Soutez, Ceho, Co}) ? intOf(t, QStringLiteral("SKod")) : 0;
}

QString TData::VratZran(int Kod)
{
    zdb::Table& t = TabTZran;
    if (!t.active())
        t.open();
    // The caller's index is noted before use() changes it and put back at the end. The text is
    // copied out first, since it must be read while the found row is current.
    const QString puvodni = t.indexName();
    t.use();
    const QString text = t.findKey({Kod}) ? t.field(QStringLiteral("Zraneni")).asString() : QString();
    t.setIndexName(puvodni);
    return text;
}
