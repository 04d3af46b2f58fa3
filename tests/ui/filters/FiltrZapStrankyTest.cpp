// The criterion pages bound to a filter model: pages, binding, handlers and the copy button.
#include "ui/filters/FiltrZapStranky.h"
#include "support/TestPictures.h"

#include "domain/filters/FilterFiles.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives a TFiltrZapStranky and the TFilterModel it is bound to, and checks that the two stay in
// step. Most tests build the model first and hand it to the pages, then act on the controls found
// by name and read the result from the model, or change the outside state and call Zobraz to
// refresh the controls. Signals of the pages show which handlers ran. Tests that depend on the
// decimal sign, the clock or the session set these before the step that reads them.
template <class W> W* ctl(TFiltrZapStranky& p, const char* name)
{
    W* w = p.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Looks a page up by object name, so the tests depend neither on the tab order nor on the
// captions. The result is -1 when no page has that name.
int pageOf(const TFiltrZapStranky& p, const char* sheet)
{
    for (int i = 0; i < p.PC->count(); ++i)
        if (p.PC->widget(i)->objectName() == QLatin1String(sheet))
            return i;
    return -1;
}

}  // namespace

TEST(FiltrZapStranky, TwentyPagesWithEveryControlAndLabel)
{
    TFilterModel m;
    TFiltrZapStranky p(m);
    const QStringList captions = {"Gosp.",   "Gośc.",    "Gosp. u s.", "Goście W", "Ustaw.",  "Zespoły", "Rozgr.",
                                  "Tenis",   "Kursy",    "Przewid.",   "Wzajemne", "Tabelka", "Inne",
                                  "Faworit / outsider", "Przeciwn.", "Średnie", "Wynik", "Część", "Bramki", "1. gol"};
    // An assertion rather than an expectation, because the loop and the checks of pages 0 and 19
    // below need all twenty pages to exist.
    ASSERT_EQ(p.PC->count(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(p.PC->tabText(i), captions[i]);
    EXPECT_EQ(p.PC->widget(0)->objectName(), QStringLiteral("SDomaciC"));
    EXPECT_EQ(p.PC->widget(19)->objectName(), QStringLiteral("S1G"));
    // The model's control table is the reference: each entry must have a widget of the same name,
    // placed somewhere inside the page that the entry names. An entry added to the table without
    // its widget fails here.
    for (const TFilterControl& c : TFilterModel::Controls()) {
        QWidget* w = p.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        // On its own sheet.
        QWidget* sheet = p.PC->widget(pageOf(p, c.sheet));
        EXPECT_TRUE(sheet->isAncestorOf(w)) << c.name;
    }
    // The labels are listed by hand, so a new or renamed label has to be changed here as well.
    for (const char* label : {"LPrvniHrac", "LDruhyHrac", "LTisUSD", "LJeMezi", "TXTPoslZapas", "L1G", "LPadaji", "LCast",
                              "LCastZapasu", "TXTFav", "TXTOut", "LUspZeVzaj", "LBilZLet", "LLet", "LAlesponO",
                              "LVzajZap", "LVMezich", "Label5", "TXTAlespon", "TXTZap", "LSoucet", "LVstrelene",
                              "LObdrzene", "LSoucetV"})
        EXPECT_NE(p.findChild<QLabel*>(QLatin1String(label)), nullptr) << label;
    EXPECT_EQ(ctl<QLabel>(p, "LJeMezi")->text(), QStringLiteral("w gran."));
    EXPECT_EQ(ctl<QComboBox>(p, "DomUmistKde")->itemText(4), QStringLiteral("---------"));
    // The two sides differ on purpose in this check: the away spin box starts at 1 and the home
    // one at 0.
    EXPECT_EQ(ctl<QSpinBox>(p, "HosDalPosl")->minimum(), 1);
    EXPECT_EQ(ctl<QSpinBox>(p, "DomDalPosl")->minimum(), 0);
    EXPECT_EQ(ctl<QSpinBox>(p, "PrognozaDo")->value(), 999);
    EXPECT_EQ(ctl<QLabel>(p, "TXTTym")->text(), QStringLiteral("(klikni, żeby utworzyć spis)"));
    EXPECT_EQ(p.Button1->text(), QStringLiteral("Grupa filtrów"));
    EXPECT_FALSE(p.Button1->isEnabled());  // the editor window enables it with the filter groups editor
    EXPECT_FALSE(p.Button1->toolTip().isEmpty());
}

TEST(FiltrZapStranky, ShowsTheModelAndWritesItBack)
{
    // The model keeps OutKurs as text, so the decimal sign must be fixed before the value 4.25 can
    // be expected as "4,25" further down.
    ztext::setDecimalSeparator(QLatin1Char(','));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.flt"));
    TFilterModel m;
    TFiltrZapStranky p(m);
    auto* gdcJak = ctl<QComboBox>(p, "GDCJak");
    EXPECT_EQ(gdcJak->currentText(), QStringLiteral("<"));

    {
        // The file lives in its own block so that it is closed, and its content written out,
        // before NactiFiltr reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file holds whole numbers: GDCKolik=27 is shown as 2.7 and Do=245 in section Kurz1 as
        // 2.45.
        f.write("[VS]\r\nVS=1\r\n[Goly]\r\nGDCKolik=27\r\n[Kurz1]\r\nDo=245\r\n");
    }
    QList<TFilterHandler> spy;
    // Connected before the load and the refresh, so that a handler started by either of them would
    // be counted.
    QObject::connect(&p, &TFiltrZapStranky::obsluha, [&spy](TFilterHandler h, const QString&) { spy << h; });
    NactiFiltr(path, m);
    p.Zobraz();
    EXPECT_EQ(spy.count(), 0);  // refreshing runs no handler
    // The file has no GDCJak key, yet the combo box moves from "<" to ">=". Loading therefore
    // gives a missing key a value other than the one a new model starts with.
    EXPECT_EQ(gdcJak->currentText(), QStringLiteral(">="));
    EXPECT_TRUE(ctl<QCheckBox>(p, "SoutezVysledky")->isChecked());
    EXPECT_DOUBLE_EQ(ctl<QDoubleSpinBox>(p, "GDCKolik")->value(), 2.7);
    EXPECT_DOUBLE_EQ(ctl<QDoubleSpinBox>(p, "KurzDo1")->value(), 2.45);
    EXPECT_TRUE(ctl<QRadioButton>(p, "SVyslMinula")->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>(p, "SVyslLetosni")->isChecked());
    EXPECT_TRUE(p.Zvyraznena(pageOf(p, "StrSouteze")));
    // The limit 2.45 in KurzDo1 is not enough to highlight the page. It becomes highlighted below,
    // once Kurz1 is ticked.
    EXPECT_FALSE(p.Zvyraznena(pageOf(p, "SKursy")));

    // A change of a control writes the model and runs its handler.
    m.ZnovuTipovat = m.ZmenitSouteze = m.ZmenaHodnot = false;
    ctl<QCheckBox>(p, "Kurz1")->setChecked(true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0], TFilterHandler::HladinaClick);
    EXPECT_TRUE(m.Kurz1);
    EXPECT_TRUE(m.ZmenaHodnot);
    EXPECT_TRUE(p.Zvyraznena(pageOf(p, "SKursy")));
    EXPECT_EQ(p.PC->tabBar()->tabTextColor(pageOf(p, "SKursy")), QColor(0xb0, 0, 0));
    ctl<QRadioButton>(p, "SVyslLetosni")->setChecked(true);
    // Selecting one radio button has to write both model fields, as each button of the pair has
    // its own bool.
    EXPECT_TRUE(m.SVyslLetosni);
    EXPECT_FALSE(m.SVyslMinula);
    EXPECT_TRUE(m.ZmenitSouteze);
    ctl<QDoubleSpinBox>(p, "OutKurs")->setValue(4.25);
    EXPECT_EQ(m.OutKurs, QStringLiteral("4,25"));
    ctl<QComboBox>(p, "DomPoslCo")->setCurrentIndex(3);
    // ItemText turns the index stored in the model into the text of the chosen entry, here index
    // 3.
    EXPECT_EQ(m.ItemText(u"DomPoslCo"), QStringLiteral("nie remisowali"));

    int kurzy = 0;
    QObject::connect(&p, &TFiltrZapStranky::analyzovatKurzy, [&kurzy] { ++kurzy; });
    ctl<QCheckBox>(p, "ZvyseniKursu")->setChecked(true);
    EXPECT_EQ(kurzy, 1);
}

TEST(FiltrZapStranky, TeamPeriodTennisAndTheMinimumLine)
{
    TFilterModel m;
    TFiltrZapStranky p(m);
    auto* sezona = ctl<QComboBox>(p, "UTymySezona");
    // The list returns to item 2 after item 4, so the three controls must also be hidden again and
    // not just appear once.
    for (int i : {0, 1, 2, 3, 4, 2}) {
        sezona->setCurrentIndex(i);
        // The pages are never shown in this test, so isVisible would be false for all three
        // controls. isHidden reports their own state regardless of the parent.
        for (const char* n : {"TXTAlespon", "TXTZap", "UTymyZapasu"})
            EXPECT_EQ(p.findChild<QWidget*>(QLatin1String(n))->isHidden(), i != 4) << n << " item " << i;
    }

    auto* jen = ctl<QCheckBox>(p, "TenisJen");
    auto* vynechat = ctl<QCheckBox>(p, "TenisVynechat");
    jen->setChecked(true);
    // TenisJen wins in both orders: ticking TenisVynechat after it is undone at once, while
    // ticking TenisJen second clears TenisVynechat.
    vynechat->setChecked(true);
    EXPECT_TRUE(jen->isChecked());
    EXPECT_FALSE(vynechat->isChecked());
    EXPECT_FALSE(m.TenisVynechat);
    EXPECT_TRUE(m.TenisJen);
    jen->setChecked(false);
    vynechat->setChecked(true);
    jen->setChecked(true);  // the other way round too
    EXPECT_FALSE(vynechat->isChecked());

    auto* filtrovat = ctl<QCheckBox>(p, "FiltrovatTenis");
    filtrovat->setChecked(true);
    EXPECT_TRUE(ctl<QCheckBox>(p, "TenisDvouhry")->isEnabled());
    filtrovat->setChecked(false);
    // FiltrovatTenis switches these twelve controls together. CBJenPovrch, checked at the end, is
    // left out and stays enabled.
    for (const char* n : {"TenisVynechat", "TenisJen", "TenisDvouhry", "TenisCtyrhry", "TenisMuzi", "TenisZeny",
                          "TenisDotace", "CBAntuka", "CBHala", "CBTrava", "CBTvrdy", "TenisDotaceKolik"})
        EXPECT_FALSE(p.findChild<QWidget*>(QLatin1String(n))->isEnabled()) << n;
    EXPECT_TRUE(ctl<QCheckBox>(p, "TenisJen")->isChecked());  // greyed, not cleared
    EXPECT_TRUE(m.TenisJen);
    EXPECT_TRUE(m.TenisDvouhry);
    EXPECT_TRUE(ctl<QCheckBox>(p, "CBJenPovrch")->isEnabled());
}

TEST(FiltrZapStranky, CopiesHomeSettingsToAway)
{
    TFilterModel m;
    TFiltrZapStranky p(m);
    ctl<QCheckBox>(p, "DomPosl")->setChecked(true);
    ctl<QSpinBox>(p, "DomPoslZap")->setValue(7);
    ctl<QComboBox>(p, "DomPoslCo")->setCurrentIndex(2);
    ctl<QCheckBox>(p, "DomUmist")->setChecked(true);
    ctl<QComboBox>(p, "DomUmistKde")->setCurrentIndex(4);
    ctl<QSpinBox>(p, "DomZtrataBodu")->setValue(12);
    ctl<QCheckBox>(p, "DomZapasu")->setChecked(true);
    ctl<QSpinBox>(p, "DomZapasuK")->setValue(9);
    ctl<QCheckBox>(p, "DDomPosl")->setChecked(true);
    ctl<QCheckBox>(p, "HHosSouc")->setChecked(true);
    // The ticks above may have raised the flags, so they are cleared to show that the button
    // raises them itself.
    m.ZnovuTipovat = m.ZmenaHodnot = false;

    // One click copies the DomPosl and DomUmist settings with their details to the away side,
    // clears DDomPosl and HHosSouc, and refreshes the controls from the model.
    p.SpeedButton1->click();
    EXPECT_TRUE(m.HosPosl);
    EXPECT_EQ(m.HosPoslZap, 7);
    EXPECT_EQ(m.HosPoslCo, 2);
    EXPECT_TRUE(m.HosUmist);
    EXPECT_EQ(m.HosUmistKde, 4);
    EXPECT_EQ(m.HosZtrataBodu, 12);
    EXPECT_FALSE(m.HosZapasu);  // not copied
    // The home value was set to 9, so 5 shows that the away field was left as it was.
    EXPECT_EQ(m.HosZapasuK, 5);
    EXPECT_TRUE(ctl<QCheckBox>(p, "HosPosl")->isChecked());
    EXPECT_FALSE(m.DDomPosl);
    EXPECT_FALSE(m.HHosSouc);
    EXPECT_FALSE(ctl<QCheckBox>(p, "DDomPosl")->isChecked());
    EXPECT_TRUE(m.CelkemOr);
    EXPECT_FALSE(m.CelkemAnd);
    EXPECT_TRUE(m.DomaOr);
    EXPECT_TRUE(ctl<QRadioButton>(p, "DomaOr")->isChecked());
    EXPECT_TRUE(m.PrgAbsol);
    EXPECT_TRUE(m.RozdAbsolutne);
    EXPECT_TRUE(m.ZnovuTipovat);
    EXPECT_TRUE(m.ZmenaHodnot);
    // No away control was touched in this test, so the highlight comes from the copied values
    // alone.
    EXPECT_TRUE(p.Zvyraznena(pageOf(p, "SHosteC")));
    EXPECT_FALSE(p.Zvyraznena(pageOf(p, "SDomaciD")));
}

TEST(FiltrZapStranky, LooksRightAt1280x800)
{
    ztext::setDecimalSeparator(QLatin1Char(','));
    TFilterModel m;
    // The model is filled before the pages are built and Zobraz is not called, so the constructor
    // itself has to show these values and highlight SKursy.
    m.Kurz = m.Hladina = m.VyssiKurs = true;
    m.KurzJaky = 8;
    m.SVyslDomaci = true;
    m.UTymyDomaci = true;
    TFiltrZapStranky p(m);
    p.resize(1280, 800);
    p.show();
    for (const char* sheet : {"SKursy", "SDomaciC", "STymy", "STenis", "SPosledni", "SGoly", "SFavorit", "SSouperi"}) {
        p.PC->setCurrentIndex(pageOf(p, sheet));
        const QImage shot = p.grab().toImage();
        // Holds for a device pixel ratio of 1, since the grabbed picture is measured in device
        // pixels.
        EXPECT_EQ(shot.size(), QSize(1280, 800));
        // The picture is for a person to look at. The test itself checks just its size and the
        // highlighted page.
        shot.save(TestPicture(QStringLiteral("filtr-%1.png").arg(QLatin1String(sheet))));
    }
    EXPECT_TRUE(p.Zvyraznena(pageOf(p, "SKursy")));
}

// A period start not set shows the program's day: the clock's, or the day after the program date.
TEST(FiltrZapStranky, EmptyOpponentsPeriodStartShowsTheProgramsDay)
{
    // The clock has to be fixed before the pages are built, because their constructor already
    // fills in the date.
    ztext::FixedClock hodiny(QDateTime(QDate(2021, 3, 4), QTime(10, 0)));
    TFilterModel m;
    TFiltrZapStranky p(m);
    EXPECT_EQ(ctl<QDateEdit>(p, "ProtiKdy")->date(), QDate(2021, 3, 4));
    // The session is shared beyond this test, so both values are kept here and put back at the
    // end.
    const bool rezim = Ses().AsOfDateMode;
    const double datum = Ses().AsOfDate;
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = ztext::toDayNumber(QDate(2020, 6, 1));
    p.Zobraz();
    // The program date is 1 June 2020 and the page shows the day after it, 2 June, no longer the
    // fixed clock's day.
    EXPECT_EQ(ctl<QDateEdit>(p, "ProtiKdy")->date(), QDate(2020, 6, 2));
    Ses().AsOfDateMode = rezim;
    Ses().AsOfDate = datum;
}
