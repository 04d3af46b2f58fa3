// The summary text of a filter and the handlers' effects on the model.
#include "domain/filters/FilterModel.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
// Sets up filter models by hand and compares the whole text of ZobrazSummary, whose lines are
// joined by a lone carriage return, then checks which flags and results Obsluz gives for a
// control. ZvyrazniZalozky is called after switches change and before the text or the marks are
// read, since the marks do not follow the members by themselves. Values a test does not set appear
// in the text with their design values.
const QString LineBreak = QStringLiteral("\r");
}

TEST(FilterSummary, NoCriterionGivesAnEmptyText)
{
    // Many members start with values other than zero, such as limits and preselected operators;
    // without a criterion switched on they must not produce text.
    TFilterModel m;
    m.ZvyrazniZalozky();
    EXPECT_EQ(ZobrazSummary(m), QString());
}

TEST(FilterSummary, LastMatchAndDifferenceLines)
{
    TFilterModel m;
    m.HCPoslZ = true;
    m.HCPoslZCo = 2;   // "="
    m.HCPoslZJak = 3;  // "<"
    m.HCPoslZKolik = 2;
    m.ZvyrazniZalozky();
    // The operator chosen by HCPoslZCo comes first; the one from HCPoslZJak and the number from
    // HCPoslZKolik follow in brackets.
    EXPECT_EQ(ZobrazSummary(m), QStringLiteral("Wynik ostatn. spotkania") + LineBreak + QStringLiteral("... Goście: = (< 2)"));

    TFilterModel r;
    r.Rozdil = true;
    r.SetRadio(u"RozdBody", true);
    // The two limits come from differently named members: RozdUspKolik gives the lower one, -5,
    // and RozdBodyKolik the upper one, 12.
    r.RozdUspKolik = -5;
    r.RozdBodyKolik = 12;
    r.RozdAbsolutne = true;
    r.ZvyrazniZalozky();
    EXPECT_EQ(ZobrazSummary(r), QStringLiteral("Filtrować według różnicy „Gospodarze” - „Goście”: uzyskanych punktów") + LineBreak
                                    + QStringLiteral("... Różnica ma być w granicach -5 až 12") + LineBreak
                                    + QStringLiteral("Wziąć pod uwagę NAJWYŻSZĄ wartość różnicy"));
}

TEST(FilterSummary, TotalBlocksAndTheirSeparator)
{
    TFilterModel m;
    m.HosProc = true;
    m.ZvyrazniZalozky();
    // A single total block stands without a separator; the 75 is a design value.
    EXPECT_EQ(ZobrazSummary(m), QStringLiteral("Hosté celkem") + LineBreak + QStringLiteral(" skuteczność w % >= 75"));

    m.DomPosl = true;
    m.DomPoslCo = 5;
    m.SetRadio(u"CelkemOr", true);
    m.ZvyrazniZalozky();
    EXPECT_EQ(ZobrazSummary(m), QStringLiteral("Domácí celkem") + LineBreak + QStringLiteral(" w ostatnich 5 zápasů 4krát przegrali")
                                    + LineBreak + QStringLiteral("-- NEBO --") + LineBreak + QStringLiteral("Hosté celkem") + LineBreak
                                    + QStringLiteral(" skuteczność w % >= 75"));
    // The radio buttons exclude each other: CelkemOr was on, and if it stayed on next to CelkemAnd
    // the two separator texts could not both be obtained in turn. The marks need no refresh,
    // because the same criteria remain switched on.
    m.SetRadio(u"CelkemAnd", true);
    EXPECT_TRUE(ZobrazSummary(m).contains(LineBreak + QStringLiteral("-- A ZÁROVEŇ --") + LineBreak));
}

TEST(FilterSummary, BlocksInTheirOrderNeverEndingInALineBreak)
{
    TFilterModel m;
    m.FiltrovatTenis = true;
    m.TenisJen = true;
    m.TenisZeny = false;
    m.PGDHV = true;
    m.PGDHVKolik = 40;
    m.GV = true;
    // The limit is kept as text, so the decimal comma appears in the summary just as it was
    // entered.
    m.GVKolik = QStringLiteral("3,5");
    m.KdyGolyDC = true;
    m.CastHC = true;
    m.CastHCZapas = true;
    m.CastHCZapasJak = 1;
    m.UTymyHoste = true;
    m.UTymyHCRemiz = true;
    m.ZvyrazniZalozky();
    const QString t = ZobrazSummary(m);
    const QStringList lines = t.split(LineBreak);
    // value() gives an empty string for a missing line, so a text that is too short fails the
    // comparison and does not stop the run.
    EXPECT_EQ(lines.value(0), QStringLiteral("Filtr pro tenis"));
    EXPECT_EQ(lines.value(1), QStringLiteral("... Tylko tenis"));
    EXPECT_EQ(lines.value(2), QStringLiteral("... Gry pojed. Mężcz. "));
    EXPECT_EQ(lines.value(3), QStringLiteral("... Pula nagród conajmniej 25tis. USD"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Goście na wyjazde strzelą w >= 40%")));
    EXPECT_TRUE(lines.contains(QStringLiteral("W których minutach zostają strzelone bramki 0 - 20 min.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("...Gośc. 1. część spotkania ... wygrana -> Celkem remis >= 20 %")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Przed spotkaniem")));
    EXPECT_TRUE(lines.contains(QStringLiteral("... Minim. 5 zápasů")));
    EXPECT_TRUE(lines.contains(QStringLiteral("... Remis >= 50%    ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Średnia ilość bramek we wzajemnych spotkaniach")));
    // GV was set before KdyGolyDC and the others below it, yet its block comes last: the summary
    // has its own block order.
    EXPECT_EQ(lines.last(), QStringLiteral("... Wsz. < 3,5"));
    EXPECT_FALSE(t.endsWith(LineBreak));
    // indexOf gives -1 for absent text, which would also satisfy this comparison; the contains
    // checks above rule that out.
    EXPECT_LT(t.indexOf(QStringLiteral("Goście na wyjazde")), t.indexOf(QStringLiteral("W których minutach")));
}

TEST(FilterHandlers, MarkedFollowsTheHighlightTable)
{
    TFilterModel m;
    m.RozdUmist = m.RozdAbsolutne = true;
    m.ZvyrazniZalozky();
    EXPECT_FALSE(m.Marked(u"STabulka"));  // only Rozdil marks "Tabelka"
    m.Rozdil = true;
    m.ZvyrazniZalozky();
    EXPECT_TRUE(m.Marked(u"STabulka"));
    m.DDPoslZ = true;
    m.NapricSezonami = true;
    m.ZvyrazniZalozky();
    EXPECT_TRUE(m.Marked(u"SPosledni"));
    // SNastaveni has no highlighting switches in the table, so nothing can mark it.
    EXPECT_FALSE(m.Marked(u"SNastaveni"));
}

TEST(FilterHandlers, EffectsOfTheHandlerClasses)
{
    // The flags expected after the handler of one control has run on a new model, in the order
    // ZnovuTipovat, ZmenitSouteze, ZmenaHodnot. FiltrovatTenis raises all three, DomProcJak none.
    struct Case {
        const char* control;
        bool tipovat, souteze, zmena;
    };
    for (const Case& c : {Case{"DomPosl", true, false, true}, Case{"DomPoslKolik", false, false, true},
                          Case{"DomProcJak", false, false, false}, Case{"SVyslMinula", true, true, true},
                          Case{"FiltrovatTenis", true, true, true}, Case{"DDPoslZ", false, false, false},
                          Case{"KurzOd", false, false, true}, Case{"ZaKolikDnu", true, false, true},
                          Case{"MezProti", true, false, false}, Case{"HHosPosl", true, false, true},
                          Case{"VHosZapasuK", false, false, true}, Case{"PGSHVKolik", false, false, true}}) {
        SCOPED_TRACE(c.control);
        // A raised flag stays raised, so each case needs its own model.
        TFilterModel m;
        const TFilterControl* ctl = TFilterModel::Control(QLatin1String(c.control));
        ASSERT_NE(ctl, nullptr);
        // The handler is taken from the table row, so a control wired to the wrong handler class
        // fails here too.
        m.Obsluz(ctl->handler, QLatin1String(c.control));
        EXPECT_EQ(m.ZnovuTipovat, c.tipovat);
        EXPECT_EQ(m.ZmenitSouteze, c.souteze);
        EXPECT_EQ(m.ZmenaHodnot, c.zmena);
    }
    TFilterModel m;
    m.TenisVynechat = m.TenisJen = true;
    // The two switches contradict each other. The handler turns TenisVynechat off, leaves TenisJen
    // on and reports the change in its result.
    EXPECT_TRUE(m.Obsluz(TFilterHandler::TenisDvouhryClick, u"TenisVynechat").TenisVynechatVypnuto);
    EXPECT_FALSE(m.TenisVynechat);
    EXPECT_TRUE(m.TenisJen);
    m.FavHV = true;
    m.Obsluz(TFilterHandler::FavDCClick, u"FavHV");
    EXPECT_TRUE(m.ZnovuTipovat);  // the highlight of "Faworit / outsider" changed
    // Cleared by hand, so that false below shows the second call did not raise it again.
    m.ZnovuTipovat = false;
    m.OutDC = true;
    m.Obsluz(TFilterHandler::FavDCClick, u"OutDC");
    EXPECT_FALSE(m.ZnovuTipovat);  // it stayed
    m.VyssiKurs = true;
    EXPECT_TRUE(m.Obsluz(TFilterHandler::HladinaClick, u"VyssiKurs").AnalyzovatKurzy);
    EXPECT_TRUE(m.Obsluz(TFilterHandler::UTymySezonaChange, u"UTymySezona").UkazZapasuTymu);
    // The same handler serves both controls on an unchanged model; the name passed in decides
    // whether UkazZapasuTymu is requested.
    EXPECT_FALSE(m.Obsluz(TFilterHandler::UTymySezonaChange, u"UTymyZapasu").UkazZapasuTymu);
}
