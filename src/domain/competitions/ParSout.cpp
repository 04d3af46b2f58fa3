// The settings of a season without the dialog.
#include "domain/competitions/ParSout.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Session.h"

#include <cmath>

using N = TParametrySezony::TNastaveni;

// Holds a season's settings as an array of numbers, moved between the Souteze row and a dialog.
// Nacti unpacks the row into V, the changes go through Nastav and DejPozici, which mark what was
// touched in Z, and Zapis compares the result with a target row and writes just the differences.
// Several settings share one packed integer, so they are decoded and encoded together.
// ZapisPuvodniSilu works apart from this, on the stored rows: it sets the teams' starting
// strengths from the saved season.
const std::array<int, TParametrySezony::PocetKriterii> TParametrySezony::KodKriteria = {2, 4, 3, 1};
// Index i means the same criterion here, in KodKriteria and in Pozice, so the arrays must be
// reordered together.
const std::array<const char*, TParametrySezony::PocetKriterii> TParametrySezony::TextKriteria = {
    "Lepszy wynik", "Więcej zwycięztw", "Więcej strzelonych bramek", "Wzajemnie mecze"};

namespace {

const QString fKod = QStringLiteral("Kod souteze");

// Where a setting lives in the season row.
enum class Misto { Pole, CoZadat, Det, Jinde };
// Nacti and Zapis both walk this table, so a setting's place is stated once and reading and
// writing cannot drift apart.
struct Popis {
    N n;
    Misto kde;
    const char* pole;   // Pole: the field
    int bit;            // CoZadat, Det: the bit
};

// Settings kept in a field of their own or in one bit; the points, the tie-break order, the
// match format, the starting strength, the underlining and the kick-off time are written apart.
const Popis Popisy[] = {
    {N::ZRok, Misto::Pole, "Sezona", 0},         {N::ZSezona, Misto::Pole, "DelkaSouteze", 0},
    {N::ZPovrch, Misto::Pole, "KPovrch", 0},     {N::ZDotace, Misto::Pole, "Dotace", 0},
    {N::ZUroven, Misto::Pole, "Uroven", 0},      {N::ZNeukazat, Misto::Pole, "Nezobrazit", 0},
    {N::ZViceRoku, Misto::Pole, "PresRok", 0},   {N::ZDatumy, Misto::Pole, "ZadatDatum", 0},
    {N::ZKola, Misto::Pole, "Kola", 0},          {N::ZZapasy, Misto::Pole, "NeZapasy", 0},
    {N::ZSety, Misto::Pole, "NezadavatTenis", 0}, {N::ZProdlouzeni, Misto::Pole, "Prodlouzeni", 0},
    {N::ZPenalty, Misto::CoZadat, nullptr, 5},   {N::ZRemiza, Misto::Pole, "Tip0", 0},
    {N::ZProdlRem, Misto::Pole, "ProdlouzeniJeRemiza", 0}, {N::ZPPNP, Misto::Det, nullptr, 4},
    {N::ZPPO, Misto::Det, nullptr, 8},           {N::ZProstredi, Misto::Pole, "Prostredi", 0},
    {N::ZVickrat, Misto::Pole, "VickratZaDen", 0}, {N::ZPlayOff, Misto::Pole, "PlayOff", 0},
    {N::ZJenPlayOff, Misto::Pole, "JenPlayOff", 0}, {N::ZPohar, Misto::Pole, "JePohar", 0},
    {N::ZTipovat, Misto::Pole, "Tipovat", 0},    {N::ZDvojTip, Misto::Pole, "DvojTipy", 0},
    {N::ZJenDvojTip, Misto::Pole, "JenDvojTipy", 0}, {N::ZNastTip, Misto::Pole, "Tipovani", 0},
    {N::ZVit, Misto::Pole, "Postup", 0},         {N::ZUEFA, Misto::Pole, "UEFA", 0},
    {N::ZBaraz, Misto::Pole, "Baraz", 0},        {N::ZSestup, Misto::Pole, "Sestup", 0},
    {N::ZVzajVenku, Misto::Det, nullptr, 9},     {N::ZKolVSez, Misto::Pole, "CelkemKol", 0},
    {N::ZKolVCasti, Misto::Pole, "CastKol", 0},  {N::ZRozhodci, Misto::CoZadat, nullptr, 4},
    {N::Z2Rozhodci, Misto::Det, nullptr, 3},     {N::ZDivaci, Misto::CoZadat, nullptr, 7},
    {N::ZPolocasy, Misto::CoZadat, nullptr, 6},  {N::ZHOdnoceni, Misto::Det, nullptr, 1},
    {N::ZCas, Misto::Det, nullptr, 5},           {N::ZHraci, Misto::CoZadat, nullptr, 8},
    {N::ZStrelci, Misto::CoZadat, nullptr, 1},   {N::ZAsist, Misto::CoZadat, nullptr, 12},
    {N::ZSestavy, Misto::CoZadat, nullptr, 2},   {N::ZVylouceni, Misto::CoZadat, nullptr, 3},
    {N::ZTabHracu, Misto::Det, nullptr, 0},      {N::ZHodnZap, Misto::Det, nullptr, 2},
    {N::ZCasG, Misto::CoZadat, nullptr, 11},     {N::ZNaVter, Misto::Det, nullptr, 6},
    {N::ZAkce, Misto::CoZadat, nullptr, 13},     {N::ZHodnHracu, Misto::CoZadat, nullptr, 9},
    {N::ZHodnSport, Misto::CoZadat, nullptr, 10},
};

// Zapis treats everything from BodyOd to BodyDo as points, so these settings must stay next to
// each other in the enum.
constexpr N BodyOd = N::ZBodV, BodyDo = N::ZBodSvyc;
constexpr N FormatZapasu[] = {N::ZDobaZap, N::ZCastZap, N::ZDelkaZap};

// The boxes that only count while players are recorded.
constexpr N ZaviseNaHracich[] = {N::ZStrelci, N::ZAsist, N::ZCasG, N::ZAkce, N::ZSestavy,
                                 N::ZVylouceni, N::ZTabHracu, N::ZHodnHracu, N::ZHodnSport};

QString casText(const zdb::Field& f)
{
    if (f.isNull())
        return {};
    // Rounds to the nearest minute and wraps at midnight: 0.75 gives 1080 and so "18:00", while
    // 23:59:40 rounds to 1440 and shows "0:00".
    const int minut = int(std::lround(f.asFloat() * 24 * 60)) % (24 * 60);
    return QStringLiteral("%1:%2").arg(minut / 60).arg(minut % 60, 2, 10, QLatin1Char('0'));
}

// "h:nn" as a part of a day; false for a text that is no time.
bool casZTextu(const QString& text, double& den)
{
    const QStringList casti = text.trimmed().split(QLatin1Char(':'));
    // Exactly two parts are required, so "18" and "18:30:00" are both refused.
    bool ok1 = false, ok2 = casti.size() == 2;
    const int h = casti.value(0).toInt(&ok1);
    const int m = ok2 ? casti.value(1).toInt(&ok2) : 0;
    if (!ok1 || !ok2 || h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    // "18:30" becomes 1110 / 1440, about 0.7708 of a day.
    den = (h * 60 + m) / (24.0 * 60);
    return true;
}

// For example bitOf(40, 3) shifts 40 to 5 and returns 1.
int bitOf(int value, int bit) { return (value >> bit) & 1; }

// Gathers all the points settings, because ZabalBody packs them into one number and needs the
// unchanged ones as well.
TBodySouteze bodyZ(const TParametrySezony& p)
{
    TBodySouteze b;
    b.ZaVyhru = uint8_t(p.V[N::ZBodV]);
    b.ZaVyhruP = uint8_t(p.V[N::ZBodVP]);
    b.ZaVyhruNP = uint8_t(p.V[N::ZBodVNP]);
    b.ZaRemizu = uint8_t(p.V[N::ZBodR]);
    b.ZaProhruP = uint8_t(p.V[N::ZBodPP]);
    b.ZaProhru = uint8_t(p.V[N::ZBodP]);
    b.BVolejbal = p.V[N::ZBodVol] != 0;
    b.BSvyc = p.V[N::ZBodSvyc] != 0;
    return b;
}

}  // namespace

// ---------------------------------------------------------------- the settings

void TParametrySezony::Nacti(zdb::Table& t)
{
    // Settings the row does not supply, such as ZRozhoduje, must not keep a value from an earlier
    // load.
    V.fill(0);
    Z.fill(false);
    // Must be known before Body is unpacked below, since RozbalBody takes the sport.
    Sport = t.field(QStringLiteral("KodSport")).asInt();
    const int coZadat = t.field(QStringLiteral("CoZadat")).asInt();
    const int det = t.field(QStringLiteral("Det")).asInt();
    for (const Popis& p : Popisy) {
        switch (p.kde) {
        case Misto::Pole: V[p.n] = t.field(QString::fromLatin1(p.pole)).asInt(); break;
        case Misto::CoZadat: V[p.n] = bitOf(coZadat, p.bit); break;
        case Misto::Det: V[p.n] = bitOf(det, p.bit); break;
        case Misto::Jinde: break;
        }
    }
    // Only an Omezeni of exactly 1 counts as highlighted; other values read as 0.
    V[ZZvyraznit] = t.field(QStringLiteral("Omezeni")).asInt() == 1;
    // Any text but "S", an empty one included, means that strengths are not carried over.
    V[ZPuvS] = t.field(QStringLiteral("NulovaPuvSila")).asString() == QLatin1String("S");
    CasZac = casText(t.field(QStringLiteral("CasZac")));
    // Players are recorded whenever one of their tables is.
    if (V[ZStrelci] || V[ZSestavy] || V[ZVylouceni] || V[ZTabHracu])
        V[ZHraci] = 1;

    TBodySouteze b;
    RozbalBody(t.field(QStringLiteral("Body")).asInt(), Sport, b);
    V[ZBodV] = b.ZaVyhru;
    V[ZBodVP] = b.ZaVyhruP;
    V[ZBodVNP] = b.ZaVyhruNP;
    V[ZBodR] = b.ZaRemizu;
    V[ZBodPP] = b.ZaProhruP;
    V[ZBodP] = b.ZaProhru;
    V[ZBodVol] = b.BVolejbal;
    V[ZBodSvyc] = b.BSvyc;

    // Fills Pozice and sets V[ZPoradi] to the repacked order, not to the raw field. Zapis loads
    // its target the same way, so it compares two values made by the same packing.
    NactiPoradi(t.field(QStringLiteral("Hodnoceni")).asInt());

    const TFormatZapasu f = RozbalJeKval(t.field(QStringLiteral("JeKval")).asInt());
    Vazba = f.Vazba;
    V[ZDobaZap] = f.JinaDoba;
    V[ZCastZap] = f.Casti;
    V[ZDelkaZap] = f.Minuty;
    QSout = t.field(QStringLiteral("SoutKval")).asInt();

    Z.fill(false);
    // Highlighting counts as touched from the start, so a save of touched settings also carries it
    // over when it differs.
    Z[ZZvyraznit] = true;
}

void TParametrySezony::NactiPoradi(int hodnoceni)
{
    Pozice.fill(0);
    TCoRozhoduje order;
    RozbalRozhoduje(hodnoceni, order);
    // Co is counted from 1. A code that KodKriteria does not hold gets no position and leaves a
    // gap.
    for (int k = 1; k <= order.Pocet && k <= PocetKriterii; ++k)
        for (int i = 0; i < PocetKriterii; ++i)
            if (KodKriteria[i] == order.Co[k])
                Pozice[i] = k;
    V[ZPoradi] = ZabalenePoradi();
}

// Turns Pozice back into the packed order by looking up who stands at place 1, then 2 and so on.
int TParametrySezony::ZabalenePoradi() const
{
    TCoRozhoduje order;
    for (int p = 1; p <= PocetKriterii; ++p) {
        int kdo = -1;
        for (int i = 0; i < PocetKriterii; ++i)
            if (Pozice[i] == p)
                kdo = i;
        // The first free place ends the order, so criteria standing behind a gap are not packed:
        // with places 1 and 3 taken, just the first one counts.
        if (kdo < 0)
            break;
        order.Co[++order.Pocet] = KodKriteria[kdo];
    }
    return ZabalRozhoduje(order);
}

// Puts criterion i at place p after pushing its occupant one place down, which may push the next
// one in turn. With Pozice {1, 2, 3, 4}, moving the last criterion to 1 ends as {2, 3, 4, 1}. The
// recursion stops at place 5, which means unplaced and is stored as 0.
void TParametrySezony::posun(int i, int p)
{
    if (p < 5)
        for (int j = 0; j < PocetKriterii; ++j)
            if (j != i && Pozice[j] == p)
                posun(j, p + 1);
    // Set after the recursion: in a full chain the moving criterion itself can be pushed out to 0
    // on the way, and this line then gives it its final place.
    Pozice[i] = p < 5 ? p : 0;
}

void TParametrySezony::DejPozici(int i, int p)
{
    // Place 5 is accepted as the way to take a criterion out of the order.
    if (i < 0 || i >= PocetKriterii || p < 1 || p > 5)
        return;
    posun(i, p);
    // V[ZPoradi] must follow every change of Pozice, because Zapis saves V and does not look at
    // Pozice.
    V[ZPoradi] = ZabalenePoradi();
    Z[ZPoradi] = true;
}

// The caller must pass a valid index; unlike DejPozici, nothing checks it here.
QString TParametrySezony::TextPolozky(int i) const
{
    const QString text = QString::fromUtf8(TextKriteria[i]);
    return Pozice[i] > 0 ? QStringLiteral("%1 - %2").arg(Pozice[i]).arg(text) : text;
}

// Stores the value and marks it as touched even when it equals the old one; Zapis later drops what
// does not differ from its row.
void TParametrySezony::Nastav(TNastaveni n, int value)
{
    V[n] = value;
    Z[n] = true;
    // Touching ZRozhoduje lets the tie-break order through a save of touched settings.
    if (n == ZRozhoduje)
        Z[ZPoradi] = true;
    if (value)
        return;
    // An unchecked box takes the boxes that depend on it along.
    switch (n) {
    case ZHraci:
        // Only boxes still checked are cleared, so those already off are not marked as touched.
        // The calls recurse: clearing ZSestavy here also clears ZHodnHracu and ZHodnSport.
        for (N d : ZaviseNaHracich)
            if (V[d])
                Nastav(d, 0);
        break;
    case ZSestavy:
        for (N d : {ZHodnHracu, ZHodnSport})
            if (V[d])
                Nastav(d, 0);
        break;
    case ZHodnHracu:
        if (V[ZHodnSport])
            Nastav(ZHodnSport, 0);
        break;
    default: break;
    }
}

QString TParametrySezony::ChybaBodu() const
{
    // Up to three points go with every other setting; from four on, volleyball and the extra
    // points for winning home and away are ruled out.
    if (V[ZBodV] < 4)
        return {};
    if (Sport == SportVolejbal)
        return QStringLiteral("Čtyři body za výhru nelze u volejbalu uložit.");
    if (V[ZBodSvyc])
        return QStringLiteral("Čtyři body za výhru nelze uložit spolu s body navíc za výhru doma i venku.");
    return {};
}

// Merges these settings into a copy of the row's own, then writes what changed. With jenZmenene
// only touched settings are taken over, so one set of changes can be applied to different seasons.
// A returned text means refusal, and the row is then unchanged; an empty one means the fields are
// set, while posting the row is left to the caller.
QString TParametrySezony::Zapis(zdb::Table& t, bool jenZmenene) const
{
    // Starts as the row stands now, so packed fields rebuilt from it keep the parts that were not
    // taken over.
    TParametrySezony cil;
    cil.Nacti(t);
    std::array<bool, ZPocet> psat{};
    // Takes over one setting if it may be written and differs, and notes it in psat, which steers
    // all the writes below.
    auto prevezmi = [&](N n) {
        const bool smi = !jenZmenene || Z[n] || (n == ZPoradi && Z[ZRozhoduje]);
        if (smi && V[n] != cil.V[n]) {
            cil.V[n] = V[n];
            psat[n] = true;
        }
    };
    for (int n = 0; n < ZPocet; ++n)
        prevezmi(N(n));
    // The kick-off time shares its marker with the ZCas box, so a changed time also rewrites bit 5
    // of Det with the box's merged value.
    if ((!jenZmenene || Z[ZCas]) && CasZac != cil.CasZac) {
        cil.CasZac = CasZac;
        psat[ZCas] = true;
    }
    // The link and its competition have no touched marks; a full save alone takes them over,
    // otherwise the row keeps its own.
    const bool vazba = !jenZmenene && (Vazba != cil.Vazba || QSout != cil.QSout);
    if (vazba) {
        cil.Vazba = Vazba;
        cil.QSout = QSout;
    }
    bool body = false;
    for (int n = BodyOd; n <= BodyDo; ++n)
        body = body || psat[n];
    if (body) {
        // Checked on the merged values, since a touched win value can clash with a volleyball
        // target or with its stored extra points. It has to stay ahead of the first field write,
        // or a refusal would leave the row half changed.
        const QString chyba = cil.ChybaBodu();
        if (!chyba.isEmpty())
            return chyba;
    }

    // The stored numbers are the base for the bit changes, so the plain bit operations keep their
    // other bits: clearing bit 5 takes away 32 and nothing else.
    int coZadat = t.field(QStringLiteral("CoZadat")).asInt();
    int det = t.field(QStringLiteral("Det")).asInt();
    bool zmenaCoZadat = false, zmenaDet = false;
    for (const Popis& p : Popisy) {
        if (!psat[p.n])
            continue;
        const int v = cil.V[p.n];
        switch (p.kde) {
        case Misto::Pole: {
            zdb::Field& f = t.field(QString::fromLatin1(p.pole));
            // V holds numbers for every setting, so logical fields need the value turned back into
            // true or false.
            if (f.type() == zdb::FieldType::Logical)
                f.setBool(v != 0);
            else
                f.setInt(v);
            break;
        }
        case Misto::CoZadat:
            // The players bit is set through its helper, not by the plain bit operation, as is bit
            // 0 of Det below.
            if (p.bit == 8)
                SetEntryHasPlayers(coZadat, v != 0);
            else
                coZadat = v ? (coZadat | (1 << p.bit)) : (coZadat & ~(1 << p.bit));
            zmenaCoZadat = true;
            break;
        case Misto::Det:
            if (p.bit == 0)
                SetDetPlayersTables(det, v != 0);
            else
                det = v ? (det | (1 << p.bit)) : (det & ~(1 << p.bit));
            zmenaDet = true;
            break;
        case Misto::Jinde: break;
        }
    }
    if (zmenaCoZadat)
        t.field(QStringLiteral("CoZadat")).setInt(coZadat);
    if (zmenaDet)
        t.field(QStringLiteral("Det")).setInt(det);
    if (psat[ZZvyraznit])
        t.field(QStringLiteral("Omezeni")).setInt(cil.V[ZZvyraznit] ? 1 : 0);
    if (psat[ZPuvS])
        t.field(QStringLiteral("NulovaPuvSila")).setString(cil.V[ZPuvS] ? QStringLiteral("S") : QStringLiteral("N"));
    // An empty text clears the stored time; other text is written only when it parses as hours and
    // minutes.
    if (psat[ZCas]) {
        double den = 0;
        if (cil.CasZac.trimmed().isEmpty())
            t.field(QStringLiteral("CasZac")).setNull();
        else if (casZTextu(cil.CasZac, den))
            t.field(QStringLiteral("CasZac")).setFloat(den);
    }
    // One changed points setting rewrites the whole packed number, with the row's own values for
    // the rest.
    if (body)
        t.field(QStringLiteral("Body")).setInt(ZabalBody(bodyZ(cil), cil.Sport));
    if (psat[ZPoradi])
        t.field(QStringLiteral("Hodnoceni")).setInt(cil.V[ZPoradi]);
    // The link, the odd duration flag, the parts and the minutes share JeKval, so a change in one
    // packs all four again.
    if (vazba || psat[ZDobaZap] || psat[ZCastZap] || psat[ZDelkaZap]) {
        TFormatZapasu f;
        f.Vazba = cil.Vazba;
        f.JinaDoba = cil.V[ZDobaZap] != 0;
        f.Casti = cil.V[ZCastZap];
        f.Minuty = cil.V[ZDelkaZap];
        t.field(QStringLiteral("JeKval")).setInt(ZabalJeKval(f));
    }
    if (vazba)
        t.field(QStringLiteral("SoutKval")).setInt(cil.QSout);
    if (psat[ZNastTip]) {
        // Another tip profile: the season is tipped again from scratch.
        t.field(QStringLiteral("ZmenaVeSportu")).setBool(true);
        t.field(QStringLiteral("ProvedenaAnalyzaCelkem")).setBool(false);
    }
    return {};
}

// ---------------------------------------------------------------- starting strengths

void ZapisPuvodniSilu(Session& S, int soutez)
{
    // Without a stored season there are no teams to update.
    if (soutez <= 0)
        return;
    zdb::Database& db = S.RequireData().DBZon;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT KodSport, Liga, Sout, Sezona, NulovaPuvSila FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({soutez});
    q.open();
    // An unknown season and tennis sports keep their strengths as they are.
    if (q.isEmpty() || IsTennisSport(S, q.field(QStringLiteral("KodSport")).asInt()))
        return;
    // Without "S" all three strengths are reset to 0 for every team of the season.
    if (q.field(QStringLiteral("NulovaPuvSila")).asString() != QLatin1String("S")) {
        db.exec(QStringLiteral("UPDATE Tymy SET VychSila = 0, VychSilaD = 0, VychSilaV = 0 WHERE Soutez = ?"), {soutez});
        return;
    }
    // The previous season is the same league and competition one year earlier: for 2023 it looks
    // for 2022.
    const int pred = CompetitionSeasonCode(S, q.field(QStringLiteral("Liga")).asInt(), q.field(QStringLiteral("Sout")).asInt(),
                                           q.field(QStringLiteral("Sezona")).asInt() - 1);
    // With no previous season nothing is written and the present strengths stay.
    if (pred <= 0)
        return;
    // A team missing in the previous season starts at 0.
    db.exec(QStringLiteral(
                "UPDATE Tymy SET "
                "VychSila = COALESCE((SELECT p.KoncSila FROM Tymy p WHERE p.Soutez = ?1 AND p.KodTymu = Tymy.KodTymu), 0), "
                "VychSilaD = COALESCE((SELECT p.KoncSilaD FROM Tymy p WHERE p.Soutez = ?1 AND p.KodTymu = Tymy.KodTymu), 0), "
                "VychSilaV = COALESCE((SELECT p.KoncSilaV FROM Tymy p WHERE p.Soutez = ?1 AND p.KodTymu = Tymy.KodTymu), 0) "
                "WHERE Soutez = ?2"),
            {pred, soutez});
}
