/*
 * Builds two explanations of an offered match: the list of checked filter criteria with the
 * match's own values, and the text of the row's hint. For the list, StavFiltruZapasu goes through
 * the criteria groups in a fixed order and lets Stav word each label from the filter model, while
 * the values come through the caller's Pole and Cislo. HintRadkuNabidky needs a connected database
 * and a TipVse row of the match; it appends its sections to one string, and several are left out
 * when they have nothing to show.
 */
#include "domain/offer/NaVikendVysvetleni.h"

#include "domain/filters/FilterModel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/RoundTexts.h"
#include "store/Session.h"

#include <QHash>

namespace {

// ---- the filter result ---------------------------------------------------------------------

enum class Vzor { A, B, C, D, E, F, G, H, I, J, K, L, M, N };

// Ties a criterion of the filter model (X) to the column that holds the match's value (Sloupec)
// and to the pattern that words its label (V). The two names often differ, so neither can be
// derived from the other.
struct Kriterium {
    const char* X;
    const char* Sloupec;
    Vzor V;
};

// Collects the rows of the filter list. The filter and both callbacks are held by reference, so an
// object must not outlive the call that supplied them.
class Stav {
public:
    Stav(const TFilterModel& f, const std::function<QString(const QString&)>& pole,
         const std::function<int(const QString&)>& cislo)
        : f_(f), pole_(pole), cislo_(cislo)
    {
    }
    bool zap(const QString& x) const { return f_.Value(x).toBool(); }
    // Guards the headings of groups in which at least one criterion must be checked. The names
    // given here repeat those of the kriteria call that follows; a criterion added to only one of
    // the two lists would lose its row or leave a heading with nothing under it.
    bool nektery(std::initializer_list<const char*> xs) const
    {
        for (const char* x : xs)
            if (zap(QLatin1String(x)))
                return true;
        return false;
    }
    // The final true marks the row as a heading, which has no value.
    void nadpis(const QString& text) { radky.push_back({text, QString(), true}); }
    // The rows of a group's checked criteria; `hodnota` computes the value when given.
    void kriteria(std::initializer_list<Kriterium> ks, const std::function<QString(const Kriterium&)>& hodnota = {})
    {
        // Rows come out in the order of the list. Without `hodnota` the value is the text Pole
        // returns for the column, taken as it is.
        for (const Kriterium& k : ks) {
            const QString x = QLatin1String(k.X);
            if (zap(x))
                radky.push_back({text(x, k.V), hodnota ? hodnota(k) : pole_(QLatin1String(k.Sloupec)), false});
        }
    }
    // Words a criterion with its current settings. The settings are found by adding a suffix to
    // the criterion's name, so DomPosl reads DomPoslZap, DomPoslKolik and DomPoslCo. With 6 and 4
    // in the first two, pattern A gives the lower-case caption, "6 zápasů 4krát" and the chosen
    // item of the third.
    QString text(const QString& x, Vzor v) const
    {
        const QString mezera = QStringLiteral(" ");
        const QString cap = TFilterModel::Caption(x), low = cap.toLower();
        // Shows a setting as a whole number; `item` below shows the chosen text of a list instead.
        auto val = [&](const char* s) { return QString::number(f_.Value(x + QLatin1String(s)).toInt()); };
        auto item = [&](const char* s) { return f_.ItemText(x + QLatin1String(s)); };
        // Shared by the patterns for goals scored, conceded and both, which differ in one word.
        // With Zap 6, Posl 4 and Kolik 2 the part after the caption reads "6 zápasech dali 4krát",
        // then the chosen comparison and "2 gólů".
        auto golu = [&](const QString& slovo) {
            return low + mezera + val("Zap") + mezera + QStringLiteral("zápasech") + mezera + slovo + mezera +
                   val("Posl") + QStringLiteral("krát") + mezera + item("Jak") + mezera + val("Kolik") + mezera +
                   QStringLiteral("gólů");
        };
        switch (v) {
        case Vzor::A:
            return low + mezera + val("Zap") + mezera + QStringLiteral("zápasů") + mezera + val("Kolik") +
                   QStringLiteral("krát") + mezera + item("Co");
        case Vzor::B: return low + mezera + item("Jak") + mezera + val("Kolik");
        case Vzor::C: return golu(QStringLiteral("dali"));
        case Vzor::D: return golu(QStringLiteral("dostali"));
        case Vzor::E: return golu(QStringLiteral("dali+dostali"));
        case Vzor::F: return low + mezera + val("Kolik") + QStringLiteral(". ") + item("Kde");
        case Vzor::G: return low + mezera + item("Jak") + mezera + val("Bodu") + mezera + QStringLiteral("bodů");
        case Vzor::H: return cap + mezera + val("K") + mezera + QStringLiteral("zápasů");
        case Vzor::I: return cap + mezera + val("P") + QStringLiteral("%");
        case Vzor::J: return cap + mezera + item("Jak") + mezera + val("Kolik") + QStringLiteral("%");
        // Differs from pattern J only in the space before the per cent sign.
        case Vzor::K: return cap + mezera + item("Jak") + mezera + val("Kolik") + QStringLiteral(" %");
        // CastKdy is read without the criterion's name in front because the part of the match is
        // one setting shared by all four criteria. The "Celkem" piece is added only when the
        // criterion's own Zapas box is checked.
        case Vzor::L: {
            QString t = cap + mezera + QString::number(f_.Value(QStringLiteral("CastKdy")).toInt()) +
                        QStringLiteral(". ") + TFilterModel::Caption(QStringLiteral("LCastZapasu")) +
                        QStringLiteral(" ... ") + item("Jak");
            if (zap(x + QStringLiteral("Zapas")))
                t += QStringLiteral(" -> ") + QStringLiteral("Celkem") + mezera + item("ZapasJak");
            return t + mezera + item("Porovnani") + mezera + val("Kolik") + QStringLiteral(" %");
        }
        // The limit is shown as its own text rather than through val(), which would make a whole
        // number of it, while the averages beside it have two decimals.
        case Vzor::M: return cap + mezera + item("Jak") + mezera + f_.Value(x + QStringLiteral("Kolik")).toString();
        case Vzor::N: return cap;
        }
        // No listed pattern gets here; it gives the function a result for a value outside the
        // enumeration.
        return cap;
    }
    // Adds the hundredths before dividing, so nothing is rounded in between: 150 and 125 make 275,
    // shown as 2.75. With no second column the first is shown alone.
    QString prumer(const QString& a, const QString& b = {}) const
    {
        const int n = cislo_(a) + (b.isEmpty() ? 0 : cislo_(b));
        return ztext::formatFloat(QStringLiteral("0.00"), n / 100.0);
    }

    QList<TRadekStavuFiltru> radky;

private:
    const TFilterModel& f_;
    const std::function<QString(const QString&)>& pole_;
    const std::function<int(const QString&)>& cislo_;
};

QString popisek(const char* jmeno) { return TFilterModel::Caption(QLatin1String(jmeno)).trimmed(); }

}  // namespace

// A group whose mark or box is off adds no rows, whatever is checked inside it. The order of the
// blocks below is the order of the result.
QList<TRadekStavuFiltru> StavFiltruZapasu(const TFilterModel& f, const std::function<QString(const QString&)>& Pole,
                                          const std::function<int(const QString&)>& Cislo)
{
    Stav s(f, Pole, Cislo);
    using V = Vzor;
    if (f.Marked(QStringLiteral("SDomaciC"))) {
        s.nadpis(QStringLiteral("Domácí celkem"));
        s.kriteria({{"DomPosl", "DVyh", V::A}, {"DomProc", "DUspC", V::B}, {"DomDal", "DCDalG", V::C},
                    {"DomDos", "DCDosG", V::D}, {"DomSouc", "DCSoucG", V::E}, {"DomUmist", "PDom", V::F},
                    {"DomZtrata", "ZtrataPrvniDom", V::G}, {"DomZapasu", "DZap", V::H}});
    }
    if (f.Marked(QStringLiteral("SHosteC"))) {
        s.nadpis(QStringLiteral("Hosté celkem"));
        s.kriteria({{"HosPosl", "HVyh", V::A}, {"HosProc", "HUspC", V::B}, {"HosDal", "HCDalG", V::C},
                    {"HosDos", "HCDosG", V::D}, {"HosSouc", "HCSoucG", V::E}, {"HosUmist", "PHos", V::F},
                    {"HosZtrata", "ZtrataPrvniHos", V::G}, {"HosZapasu", "HZap", V::H}});
    }
    if (f.Marked(QStringLiteral("SDomaciD"))) {
        s.nadpis(QStringLiteral("Domácí ") + QStringLiteral("Doma").toUpper());
        s.kriteria({{"DDomPosl", "DDVyh", V::A}, {"DDomProc", "DUspD", V::B}, {"DDomDal", "DDDalG", V::C},
                    {"DDomDos", "DDDosG", V::D}, {"DDomSouc", "DDSoucG", V::E}, {"DDomZapasu", "DDZap", V::H}});
    }
    if (f.Marked(QStringLiteral("SHosteV"))) {
        s.nadpis(QStringLiteral("Hosté ") + QStringLiteral("Venku").toUpper());
        s.kriteria({{"HHosPosl", "HVVyh", V::A}, {"HHosProc", "HUspV", V::B}, {"HHosDal", "HVDalG", V::C},
                    {"HHosDos", "HVDosG", V::D}, {"HHosSouc", "HVSoucG", V::E}, {"VHosZapasu", "VHZap", V::H}});
    }
    // This group is not tested by a mark of its own, so its heading depends on the criteria
    // themselves.
    if (s.nektery({"Hladina", "HladinaVse", "VyssiKurs", "ZvyseniKursu", "SnizeniKursu"})) {
        s.nadpis(QStringLiteral("Kursy"));
        s.kriteria({{"Hladina", "MaxVynos1", V::I}, {"HladinaVse", "MaxVynosVse", V::I},
                    {"VyssiKurs", "MaxOdchylka", V::I}, {"ZvyseniKursu", "MaxOdchylkaHist", V::I},
                    {"SnizeniKursu", "MinOdchylkaHist", V::I}});
    }
    if (f.Marked(QStringLiteral("S1G"))) {
        s.nadpis(popisek("L1G"));
        s.kriteria({{"PGDDC", "PGDDC", V::J}, {"PGDDD", "PGDDD", V::J}, {"PGDHC", "PGDHC", V::J},
                    {"PGDHV", "PGDHV", V::J}, {"PGSDC", "PGSDC", V::J}, {"PGSDD", "PGSDD", V::J},
                    {"PGSHC", "PGSHC", V::J}, {"PGSHV", "PGSHV", V::J}});
    }
    if (f.Marked(QStringLiteral("SKdyGoly"))) {
        // The span of minutes applies to all eight criteria, so it stands once in the heading: 0
        // and 15 give "0 - 15 min.".
        s.nadpis(popisek("LPadaji") + QStringLiteral(" ") + QString::number(f.Value(QStringLiteral("KdyGolyOd")).toInt()) +
                 QStringLiteral(" - ") + QString::number(f.Value(QStringLiteral("KdyGolyDo")).toInt()) +
                 QStringLiteral(" min."));
        s.kriteria({{"KdyGolyDC", "GKDC", V::J}, {"KdyGolyDD", "GKDD", V::J}, {"KdyGolyHC", "GKHC", V::J},
                    {"KdyGolyHV", "GKHV", V::J}, {"KdyGolyDosDC", "GKSDC", V::J}, {"KdyGolyDosDD", "GKSDD", V::J},
                    {"KdyGolyDosHC", "GKSHC", V::J}, {"KdyGolyDosHV", "GKSHV", V::J}});
    }
    if (f.Marked(QStringLiteral("SCast"))) {
        s.nadpis(popisek("LCast"));
        s.kriteria({{"CastDC", "CZDC", V::L}, {"CastDD", "CZDD", V::L}, {"CastHC", "CZHC", V::L},
                    {"CastHV", "CZHV", V::L}});
    }
    // One mark covers two groups, each with its own heading; the mark alone shows neither until
    // one of that group's criteria is checked.
    const bool fav = f.Marked(QStringLiteral("SFavorit"));
    if (fav && s.nektery({"FavDC", "FavDD", "FavHC", "FavHV"})) {
        s.nadpis(popisek("TXTFav"));
        s.kriteria({{"FavDC", "FavDC", V::K}, {"FavDD", "FavDD", V::K}, {"FavHC", "FavHC", V::K},
                    {"FavHV", "FavHV", V::K}});
    }
    if (fav && s.nektery({"OutDC", "OutDD", "OutHC", "OutHV"})) {
        s.nadpis(popisek("TXTOut"));
        s.kriteria({{"OutDC", "OutDC", V::K}, {"OutDD", "OutDD", V::K}, {"OutHC", "OutHC", V::K},
                    {"OutHV", "OutHV", V::K}});
    }
    if (s.zap(QStringLiteral("Vzajemne"))) {
        s.nadpis(popisek("Vzajemne"));
        // These two rows are built by hand because their labels join captions with settings in
        // ways no pattern covers. Both appear whenever the Vzajemne box is checked.
        s.radky.push_back({popisek("LUspZeVzaj") + QStringLiteral(" ") +
                               QString::number(f.Value(QStringLiteral("VzajemneProc")).toInt()) + QStringLiteral("%"),
                           Pole(QStringLiteral("Vzajemne")), false});
        s.radky.push_back({popisek("LAlesponO") + QStringLiteral(" ") +
                               QString::number(f.Value(QStringLiteral("VzajMin")).toInt()) + QStringLiteral(" ") +
                               popisek("LVzajZap"),
                           Pole(QStringLiteral("PVzaj")), false});
    }
    if (s.zap(QStringLiteral("Rozdil"))) {
        s.nadpis(popisek("Rozdil"));
        // Pattern N shows the caption without any limits. The placing criterion and the tennis one
        // read the same column, so with both checked the value appears twice.
        s.kriteria({{"RozdUmist", "RozdilUmisteni", V::N}, {"RozdTenis", "RozdilUmisteni", V::N},
                    {"RozdUsp", "RozdilUsp", V::N}, {"RozdBody", "RozdilBodu", V::N}});
    }
    if (s.zap(QStringLiteral("UTymyDomaci"))) {
        // The heading opens with the chosen item of UTymySezona, a setting shared with the group
        // of the visiting teams below.
        s.nadpis(f.ItemText(QStringLiteral("UTymySezona")) + QStringLiteral(" ") + popisek("UTymyDomaci"));
        s.kriteria({{"UTymyDCVyher", "DV", V::J}, {"UTymyDCRemiz", "DR", V::J}, {"UTymyDCProher", "DP", V::J},
                    {"UTymyDDVyher", "DDV", V::J}, {"UTymyDDRemiz", "DDR", V::J}, {"UTymyDDProher", "DDP", V::J}});
    }
    if (s.zap(QStringLiteral("UTymyHoste"))) {
        s.nadpis(f.ItemText(QStringLiteral("UTymySezona")) + QStringLiteral(" ") + popisek("UTymyHoste"));
        s.kriteria({{"UTymyHCVyher", "HV", V::J}, {"UTymyHCRemiz", "HR", V::J}, {"UTymyHCProher", "HP", V::J},
                    {"UTymyHVVyher", "HVV", V::J}, {"UTymyHVRemiz", "HVR", V::J}, {"UTymyHVProher", "HVP", V::J}});
    }
    // Goal averages are stored in hundredths.
    if (s.nektery({"GDC", "GDD", "GHC", "GHV"})) {
        s.nadpis(popisek("LSoucet"));
        s.kriteria({{"GDC", "GDC", V::M}, {"GDD", "GDD", V::M}, {"GHC", "GHC", V::M}, {"GHV", "GHV", V::M}},
                   [&](const Kriterium& k) {
                       // The total adds the column and its partner with "O" in front, so GDC is
                       // added to OGDC.
                       const QString c = QLatin1String(k.Sloupec);
                       return s.prumer(c, QStringLiteral("O") + c);
                   });
    }
    if (s.nektery({"VGDC", "VGDD", "VGHC", "VGHV"})) {
        s.nadpis(popisek("LVstrelene"));
        // The criteria carry a leading V that the columns do not have: VGDC shows column GDC
        // alone, the first half of the sum above.
        s.kriteria({{"VGDC", "GDC", V::M}, {"VGDD", "GDD", V::M}, {"VGHC", "GHC", V::M}, {"VGHV", "GHV", V::M}},
                   [&](const Kriterium& k) { return s.prumer(QLatin1String(k.Sloupec)); });
    }
    if (s.nektery({"OGDC", "OGDD", "OGHC", "OGHV"})) {
        s.nadpis(popisek("LObdrzene"));
        s.kriteria({{"OGDC", "OGDC", V::M}, {"OGDD", "OGDD", V::M}, {"OGHC", "OGHC", V::M}, {"OGHV", "OGHV", V::M}},
                   [&](const Kriterium& k) { return s.prumer(QLatin1String(k.Sloupec)); });
    }
    if (s.nektery({"GV", "GVD"})) {
        s.nadpis(popisek("LSoucetV"));
        // Each value comes from a single column, with no partner added as in the first group of
        // averages.
        s.kriteria({{"GV", "GV", V::M}, {"GVD", "GVD", V::M}},
                   [&](const Kriterium& k) { return s.prumer(QLatin1String(k.Sloupec)); });
    }
    if (f.Marked(QStringLiteral("SVysledek"))) {
        // The two wanted scores are joined into the heading, so 2 and 1 read "Výsledek 2:1".
        s.nadpis(QStringLiteral("Výsledek ") + QString::number(f.Value(QStringLiteral("VysledekD")).toInt()) +
                 QStringLiteral(":") + QString::number(f.Value(QStringLiteral("VysledekH")).toInt()));
        s.kriteria({{"VyslDC", "VyslDC", V::J}, {"VyslDD", "VyslDD", V::J}, {"VyslHC", "VyslHC", V::J},
                    {"VyslHV", "VyslHV", V::J}});
    }
    return s.radky;
}

// ---- the hint of an offer row --------------------------------------------------------------

namespace {

// Lines of the hint are parted by a carriage return alone, without a line feed.
constexpr QChar CR = QChar(13);

// Every tag goes: from the first "<" to the first ">" after it, while both stand in the text.
void bezZnacek(QString& t)
{
    // "<b>1.85</b>" loses "<b>" in the first pass and "</b>" in the second, leaving "1.85". The
    // search for ">" starts at the "<", so a lone ">" before it stays, and an unclosed "<" ends
    // the loop with the rest kept. Each pass shortens the text, so the loop must end.
    for (;;) {
        const qsizetype a = t.indexOf(QLatin1Char('<'));
        const qsizetype b = a < 0 ? -1 : t.indexOf(QLatin1Char('>'), a);
        if (a < 0 || b < 0)
            return;
        t.remove(a, b - a + 1);
    }
}

QString trimmed(const QString& t) { return t.trimmed(); }

}  // namespace

// Returns an empty text when there is no connected database, when the match code is not positive,
// or when the chosen analysis has no usable row of the match.
QString HintRadkuNabidky(Session& S, const TRadekHintu& g, const TVolbyHintu& v)
{
    if (!S.Data || !S.Data->Connected() || g.KodZapasu <= 0)
        return {};
    TData& d = *S.Data;
    zdb::Database& db = d.DBZon;
    QString stav, minule;
    // Fills both play-off texts, which join the first line further down only when neither is
    // empty.
    d.VratStavPlayOff(g.KodSouteze, g.KodZapasu, stav, minule);

    zdb::Query q(&db);
    // A match may have several rows in one analysis: those with Pom 99 are passed over and the
    // lowest Pom of the rest is taken.
    q.setSql(QStringLiteral("SELECT KodDom, KodHos, PDom, PHos, DUspC, DUspD, HUspC, HUspV, Datum, Cas FROM TipVse "
                            "WHERE KodZapasu = ? AND IDAnalyzy = ? AND Pom <> 99 ORDER BY Pom LIMIT 1"));
    q.setParams({g.KodZapasu, v.VybranaAnalyza});
    q.open();
    if (q.eof())
        return {};
    auto cislo = [&](const char* p) { return q.field(QLatin1String(p)).asInt(); };
    const int kodDom = cislo("KodDom"), kodHos = cislo("KodHos"), pDom = cislo("PDom"), pHos = cislo("PHos");
    const int usp[4] = {cislo("DUspC"), cislo("DUspD"), cislo("HUspC"), cislo("HUspV")};
    const double datum = q.field(QStringLiteral("Datum")).asFloat(), cas = q.field(QStringLiteral("Cas")).asFloat();
    // Everything the later sections need from this row has been copied into locals by now.
    q.close();

    QString kolo;
    if (GoToCompetition(S, g.KodSouteze)) {
        const bool kola = d.Souteze.field(QStringLiteral("Kola")).asBool();
        const int celkem = d.Souteze.field(QStringLiteral("CelkemKol")).asInt();
        // The match is looked up only in a competition that has rounds, and its round is read only
        // when that succeeds. Round 12 of 30 adds " (celkem 30)" after the round's name; a total
        // or a round of 0 adds no such note.
        if (kola && d.JdiNaZapas(g.KodZapasu)) {
            const int k = d.TabZapasy.field(QStringLiteral("Kolo")).asInt();
            kolo = QStringLiteral(", kolo: ") + RoundName(k, d.TabZapasy.field(QStringLiteral("PlayOff")).asBool(), 0);
            if (celkem > 0 && k > 0)
                kolo += QStringLiteral(" (celkem ") + QString::number(celkem) + QStringLiteral(")");
        }
    }
    if (!stav.isEmpty() && !minule.isEmpty())
        kolo += QStringLiteral(" ... ") + stav + QStringLiteral(" (") + minule + QStringLiteral(")");

    QString h = TextAfterAt(g.Soutez) + kolo + CR + g.KodUd.trimmed() + QLatin1Char(' ');
    // Drops the first "web" found so far. It has to run before the team names are appended, or a
    // name with these letters could lose them.
    if (const qsizetype w = h.indexOf(QLatin1String("web")); w >= 0)
        h.remove(w, 3);
    h += TeamName(S, kodDom);
    // A place below 1 is not shown, so no "(0)" follows the name; the visiting team is treated
    // alike.
    if (pDom >= 1)
        h += QStringLiteral(" (") + QString::number(pDom) + QLatin1Char(')');
    h += QStringLiteral(" - ") + TeamName(S, kodHos);
    if (pHos >= 1)
        h += QStringLiteral(" (") + QString::number(pHos) + QLatin1Char(')');
    // value() gives an empty text for an index past the end, so a short or empty list is fine
    // here. The first five odds are joined even if some are empty, while the sixth is added only
    // when it is filled.
    if (!g.Kurzy.value(0).isEmpty()) {
        h += CR + g.Kurzy.mid(0, 5).join(QStringLiteral(" - "));
        if (!g.Kurzy.value(5).isEmpty())
            h += QStringLiteral(" - ") + g.Kurzy.value(5);
        // The tags are taken out of the whole text built so far, so the competition and team names
        // are stripped along with the odds.
        bezZnacek(h);
    }

    if (usp[0] >= 1 || usp[1] >= 1 || usp[2] >= 1 || usp[3] >= 1) {
        // The first return ends the line before and the second leaves an empty one between the
        // sections.
        h += QString(2, CR);
        // The two tables run in step with `usp`: entry 2 is the visiting team's overall success.
        // Kdo has accented letters and must be decoded as UTF-8, while Kde is plain ASCII.
        static const char* const Kdo[4] = {"Domácí", "Domácí", "Hosté", "Hosté"};
        static const char* const Kde[4] = {"Celkem", "Doma", "Celkem", "Venku"};
        for (int i = 0; i < 4; ++i)
            if (usp[i] > 0)
                h += QString::fromUtf8(Kdo[i]) + QLatin1Char(' ') + QStringLiteral("Úspěšnost").toLower() +
                     QLatin1Char(' ') + QString::fromLatin1(Kde[i]).toLower() + QStringLiteral(" = ") +
                     QString::number(usp[i]) + QStringLiteral("%") + CR;
        // Every line above ends with a carriage return; trimming removes the last one so that the
        // next section starts after exactly one empty line.
        h = trimmed(h);
    }

    // The web tips; a failure keeps what was built so far.
    try {
        zdb::Query w(&db);
        w.setSql(QStringLiteral("SELECT Q1, Q10, Q0, Q02, Q2, Q12 FROM TipyWeb WHERE Z = ? AND T = 1 LIMIT 1"));
        w.setParams({g.KodZapasu});
        w.open();
        if (!w.eof()) {
            QString t = QString(2, CR) + QStringLiteral("Tipy") + QStringLiteral(": ") + CR;
            static const char* const Pole[6] = {"Q1", "Q10", "Q0", "Q02", "Q2", "Q12"};
            // The one-digit labels are padded with a space to the width of the two-digit ones.
            static const char* const Napis[6] = {" 1: ", "10: ", " 0: ", "02: ", " 2: ", "12: "};
            for (int i = 0; i < 6; ++i)
                if (const int n = w.field(QLatin1String(Pole[i])).asInt(); n > 0)
                    t += QLatin1String(Napis[i]) + QString::number(n) + (i < 5 ? QString(CR) : QString());
            // The block is added only once it is complete, so a failure halfway through leaves no
            // part of it in the hint.
            h += t;
        }
    } catch (const std::exception&) {
    }

    if (v.ZHint) {
        int kod = 0;
        // `kod` is there only because the call needs a variable to take it; it is not used
        // afterwards.
        const QString spolu = d.VratTXTPoslSpolu(kodDom, kodHos, g.KodSouteze, 1, datum, cas, false, kod).trimmed();
        if (!spolu.isEmpty())
            h += QString(2, CR) + spolu;
        QString minD, minH;
        d.VratPosl3Zapasy(g.KodZapasu, minD, minH);
        // Both texts are appended without a separator or a test for emptiness, so any line breaks
        // have to come with them.
        h += minD + minH;
    }

    if (v.Ukoly && !v.KodyUkolu.isEmpty()) {
        // Each task's name by the analysis it saves into.
        QList<QPair<QString, int>> analyzy;
        for (int kodUkolu : v.KodyUkolu) {
            zdb::Query u(&db);
            u.setSql(QStringLiteral("SELECT ID, Analyza FROM Ukol WHERE KodUkol = ?"));
            u.setParams({kodUkolu});
            u.open();
            // A task code without a row in Ukol is skipped and cannot be counted below.
            if (!u.eof())
                analyzy.append({u.field(QStringLiteral("ID")).asString(), u.field(QStringLiteral("Analyza")).asInt()});
        }
        zdb::Query a(&db);
        // Each row of the match in TipVseA is one save by some analysis; rowid keeps the rows in a
        // steady order.
        a.setSql(QStringLiteral("SELECT IDAnalyzy FROM TipVseA WHERE KodZapasu = ? ORDER BY KodZapasu, rowid"));
        a.setParams({g.KodZapasu});
        a.open();
        QString seznam;
        int n = 0;
        for (; !a.eof(); a.next()) {
            const int id = a.field(QStringLiteral("IDAnalyzy")).asInt();
            // The first task that saves into the row's analysis gives the name, and the break
            // keeps one row from counting twice when tasks share an analysis. Rows of analyses 7
            // and 9 with a single task for 7 give "1x" and that task's name.
            for (const auto& [text, analyza] : analyzy)
                if (analyza == id) {
                    seznam += QLatin1Char(' ') + text + CR;
                    ++n;
                    break;
                }
        }
        if (n > 0)
            h += QString(2, CR) + QString::number(n) + QStringLiteral("x") + CR + seznam.trimmed();
    }

    // The callback may be unset, so it is tested before the call.
    if (!g.KolikratA.isEmpty() && v.TextFiltru)
        h += v.TextFiltru();
    return h;
}
