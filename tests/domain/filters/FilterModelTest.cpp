// The filter model: one member per editor control with the metadata of its table row.
#include "domain/filters/FilterModel.h"

#include <QSet>
#include <gtest/gtest.h>

// Checks the control table behind TFilterModel first and the values built from it second. The
// consistency test walks Controls() and uses each row's name to look up the row, the model value
// and the combo items, so a name that breaks one lookup shows up there. The later tests take a new
// model for the design values, then change it through members and SetValue, refresh the sheet
// marks with ZvyrazniZalozky and go back with ResetControls.
TEST(FilterModel, TableRowsAreConsistent)
{
    QSet<QString> names;
    for (const TFilterControl& c : TFilterModel::Controls()) {
        SCOPED_TRACE(c.name);
        // Names are compared in lower case because lookups ignore case: two rows differing only in
        // case would hide one another.
        const QString name = QString::fromLatin1(c.name).toLower();
        EXPECT_FALSE(names.contains(name));
        names.insert(name);
        // Compares addresses, so Control() has to return the row inside the table that Controls()
        // exposes, not a copy.
        EXPECT_EQ(TFilterModel::Control(QString::fromLatin1(c.name)), &c);
        const TFilterModel m;
        if (c.kind == TFilterKind::Combo) {
            const int i = m.Value(QString::fromLatin1(c.name)).toInt();
            // -1 means nothing is selected; otherwise the value is an index, so with 7 items the
            // valid range is -1 to 6.
            EXPECT_GE(i, -1);
            EXPECT_LT(i, TFilterModel::Items(QString::fromLatin1(c.name)).size());
            EXPECT_FALSE(TFilterModel::Items(QString::fromLatin1(c.name)).isEmpty());
        }
        // A spin whose two limits are equal has no range to test and is passed over.
        if (c.kind == TFilterKind::Spin && c.min < c.max) {
            const int v = m.Value(QString::fromLatin1(c.name)).toInt();
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
        }
    }
    // An empty or shortened table would pass the loop unnoticed; this lower bound catches it.
    EXPECT_GT(names.size(), 450);
    // Every switch that highlights a sheet is a check box on that sheet.
    for (const char* sheet : {"S1G", "SKdyGoly", "SCast", "SGoly", "SVysledek", "STymy", "SSouperi", "STabulka",
                              "SVzajemne", "SPrognoza", "SKursy", "STenis", "SDomaciD", "SHosteV", "SDomaciC",
                              "SHosteC", "StrSouteze", "SPosledni", "SFavorit"}) {
        const QStringList sw = TFilterModel::SheetSwitches(QString::fromLatin1(sheet));
        EXPECT_FALSE(sw.isEmpty()) << sheet;
        for (const QString& s : sw) {
            const TFilterControl* c = TFilterModel::Control(s);
            ASSERT_NE(c, nullptr) << qPrintable(s);
            EXPECT_EQ(c->kind, TFilterKind::Box) << qPrintable(s);
            EXPECT_STREQ(c->sheet, sheet) << qPrintable(s);
        }
    }
    EXPECT_TRUE(TFilterModel::SheetSwitches(u"SNastaveni").isEmpty());
}

TEST(FilterModel, ANewEditorShowsItsDesignValues)
{
    const TFilterModel m;
    EXPECT_EQ(m.PrognozaDo, 999);
    EXPECT_EQ(m.GDCJak, 1);  // "<" preselected on "Średnie"
    EXPECT_EQ(m.ItemText(u"GDCJak"), QStringLiteral("<"));
    EXPECT_EQ(m.GDCKolik, QStringLiteral("2.5"));
    EXPECT_EQ(m.KurzJaky, -1);  // no odds kind chosen
    EXPECT_EQ(m.ItemText(u"KurzJaky"), QString());
    EXPECT_EQ(m.CBVRemizaJak, -1);
    EXPECT_EQ(m.UTymySezona, 4);
    EXPECT_EQ(m.ItemText(u"UTymySezona"), QStringLiteral("Przed spotkaniem"));
    EXPECT_EQ(m.UTymyANebo, 1);
    EXPECT_TRUE(m.CelkemAnd);
    EXPECT_TRUE(m.DomaAnd);
    EXPECT_TRUE(m.VzajDomaci);
    EXPECT_TRUE(m.NapricSoutezemi);
    EXPECT_EQ(m.ZaKolikDnu, 100);
    EXPECT_EQ(m.VahaMinus, -1);
    EXPECT_EQ(m.DCPoslZCo, 1);
    EXPECT_EQ(m.HVPoslZCO, 1);
    EXPECT_EQ(m.HHosMinZapasKde, 1);
    EXPECT_EQ(TFilterModel::Caption(u"rozdil"), QStringLiteral("Filtrować według różnicy „Gospodarze” - „Goście”:"));
    // The dashes take up an index like a real item, so removing them would shift the items after
    // them.
    EXPECT_EQ(TFilterModel::Items(u"DomUmistKde").value(4), QStringLiteral("---------"));
}

TEST(FilterModel, MarksAndValuesFollowTheControls)
{
    TFilterModel m;
    EXPECT_FALSE(m.Marked(u"SKdyGoly"));
    m.KdyGolyDosHV = true;
    EXPECT_FALSE(m.Marked(u"SKdyGoly"));  // until the highlights are refreshed
    m.ZvyrazniZalozky();
    EXPECT_TRUE(m.Marked(u"skdygoly"));
    EXPECT_FALSE(m.Marked(u"S1G"));
    // Moves the value away from its design value, so the 100 below can only come from SetValue.
    m.KdyGolyDosHVKolik = 0;
    EXPECT_TRUE(m.SetValue(u"kdygolydoshvkolik", 130));  // limited to the spin's range
    EXPECT_EQ(m.KdyGolyDosHVKolik, 100);
    EXPECT_TRUE(m.SetValue(u"PrognozaOd", -5000));
    EXPECT_EQ(m.PrognozaOd, -999);
    // A combo index past the end is not limited to the last item, as a spin value would be; it
    // clears the selection. SetValue still returns true.
    EXPECT_TRUE(m.SetValue(u"JakyTipZondalu", 6));  // past the items: no selection
    EXPECT_EQ(m.JakyTipZondalu, -1);
    EXPECT_TRUE(m.SetValue(u"TXTTym", QStringLiteral("Ligy.tym")));
    EXPECT_EQ(m.Value(u"TXTTym").toString(), QStringLiteral("Ligy.tym"));
    EXPECT_FALSE(m.SetValue(u"NeniTakova", 1));
    EXPECT_FALSE(m.Value(u"NeniTakova").isValid());
    m.ZnovuTipovat = true;
    // Restores the design values and drops the marks as well, without a call of ZvyrazniZalozky.
    m.ResetControls();
    EXPECT_EQ(m.KdyGolyDosHVKolik, 50);
    EXPECT_FALSE(m.KdyGolyDosHV);
    EXPECT_FALSE(m.Marked(u"SKdyGoly"));
    EXPECT_EQ(m.TXTTym, QString());
    EXPECT_TRUE(m.ZnovuTipovat);  // the state flags are not controls
}
