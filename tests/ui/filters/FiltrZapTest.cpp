// The filter editor: its menu of filters and groups, choosing, deleting, applying and closing.
#include "ui/filters/FiltrZap.h"
#include "ui/filters/FiltSout.h"
#include "ui/filters/FiltrTymy.h"

#include "domain/filters/FiltrStatistiky.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/ui/ModalResults.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FiltrZapStranky.h"
#include "ui/offer/OfferWindows.h"

#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The offer window as the editor sees it, recording what it is asked.
class FalesnaNabidka final : public QWidget, public TTipyNaVikendOkno {
public:
    double OdD() const override { return od; }
    void ZobrazTipy() override { volani << QStringLiteral("ZobrazTipy"); }
    void VyprazdniVybraneSouteze() override { volani << QStringLiteral("Vyprazdni"); }
    // The answer steers the editor: after true it goes straight on to the grid, after false it
    // calls VyplnTipy first.
    bool Inicializuj() override
    {
        volani << QStringLiteral("Inicializuj");
        return inicializuj;
    }
    void VyplnTipy() override { volani << QStringLiteral("VyplnTipy"); }
    // A fixed number that the tests recognise as the result of Pouzij.
    int SpoctiZapasy() override { return 4; }
    void ZobrazMrizku() override { volani << QStringLiteral("ZobrazMrizku"); }
    // Reads back what ZapniPouzitFiltr has switched on, or what a test has set directly.
    bool PouzitFiltrZapnut() const override { return pouzit; }
    void ZapniPouzitFiltr() override { pouzit = true; }
    void NastavNazevFiltru(const QString& n) override { nazev = n; }
    void NastavSeznamFiltru(const QStringList& f) override { filtry = f; }
    void SkryjOknoFiltry() override { volani << QStringLiteral("SkryjOknoFiltry"); }
    void PovolDotaz(bool p) override { povoleno = p; }
    // The combo box is a member of this window, so the caller gets a borrowed pointer that must
    // not be deleted.
    QComboBox* SKursu() override { return &druhy; }

    double od = 0;
    bool inicializuj = true, pouzit = false, povoleno = true;
    QString nazev;
    // volani keeps the order of the calls. The setters store their value and add no entry, so a
    // test can compare the whole list with the commands it expects.
    QStringList filtry, volani;
    QComboBox druhy;
};

class FiltrZapTest : public DataTest {
protected:
    filtry::TFiltrZapasu* okno = nullptr;
    // Borrowed: the factory in SetUp fills it in, and the window is deleted through the form
    // registry in TearDown.
    FalesnaNabidka* nabidka = nullptr;
    TNastaveni ulozene_;
    std::unique_ptr<ztext::FixedClock> hodiny;

    void SetUp() override
    {
        DataTest::SetUp();
        ulozene_ = session().Settings;
        QDir().mkpath(session().Folders.Filters);
        // With a fixed clock Today() cannot change in the middle of a test, which the comparisons
        // of a start today and a start yesterday rely on.
        hodiny = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
        // The factory must be registered before EnsureForm asks for form 22. It also keeps the
        // pointer through which the tests reach the fake window.
        RegisterFormFactory(22, [this] { return nabidka = new FalesnaNabidka; });
        EnsureForm(22);
        okno = new filtry::TFiltrZapasu;
    }
    void TearDown() override
    {
        // The same flag makes Close skip its question about unsaved changes, so it is set while
        // the windows are destroyed and dropped again afterwards.
        Ses().Run.Closing = true;
        delete okno;
        delete ExistingForm(22);
        OdznacFormular(22);
        // The registered factory captured this fixture, so it is replaced by an empty one before
        // the fixture goes away.
        RegisterFormFactory(22, {});
        Ses().Run.Closing = false;
        session().Settings = ulozene_;
        hodiny.reset();
        DataTest::TearDown();
    }
    // Writes a file into the filter folder. The default content is a section without keys, enough
    // for a filter that only has to exist. The file is closed when the helper returns, so it can
    // be read at once.
    void soubor(const QString& name, const QByteArray& obsah = "[Celkem]\r\n")
    {
        QFile f(session().Folders.Filters + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
    }
    // Turns a menu into a list that can be compared in one step, with "-" for a separator.
    static QStringList texty(const QList<QAction*>& akce)
    {
        QStringList t;
        for (QAction* a : akce)
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }
    // Walks the menu in order, looking at each entry and then at its submenu. A filter in two
    // groups gives the action in the first of them, and a text that is nowhere gives nullptr.
    QAction* polozka(const QString& text) const
    {
        for (QAction* a : okno->MFiltry->actions()) {
            if (a->text() == text)
                return a;
            if (a->menu())
                for (QAction* s : a->menu()->actions())
                    if (s->text() == text)
                        return s;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(FiltrZapTest, MenuGroupsFiltersAndMarksTheCurrentOne)
{
    for (const char* n : {"A.flt", "B.flt", "C.flt"})
        soubor(QString::fromLatin1(n));
    // A group file lists one filter per line without the extension. X has no filter file and so
    // gets no menu entry, while B moves from the top level into the submenu of G.
    soubor(QStringLiteral("G.skf"), "B\r\nX\r\n");
    session().Settings.FiltrZap = QStringLiteral("B.flt");
    okno->NactiFiltry();
    const QList<QAction*> top = okno->MFiltry->actions();
    EXPECT_EQ(texty(top), (QStringList{"G", "-", "A", "C"}));
    ASSERT_TRUE(top[0]->menu());
    EXPECT_EQ(texty(top[0]->menu()->actions()), QStringList{"B"});
    EXPECT_EQ(top[0]->objectName(), QStringLiteral("MI0"));
    // The current filter B is marked twice, on its own entry and on the group that contains it.
    // Entry 2 is A, which is not current and has no icon.
    EXPECT_FALSE(top[0]->icon().isNull());
    EXPECT_FALSE(top[0]->menu()->actions()[0]->icon().isNull());
    EXPECT_TRUE(top[2]->icon().isNull());
    // The offer window gets the flat list of all three filters, whatever the grouping.
    EXPECT_EQ(nabidka->filtry, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(okno->BFiltr->text(), QStringLiteral("B"));
    EXPECT_EQ(nabidka->nazev, QStringLiteral("B"));

    // A filter in two groups is in both submenus.
    soubor(QStringLiteral("H.skf"), "b\r\nC\r\n");
    // The group file says "b" in lower case, yet the entry reads "B" as in the file name. C is now
    // in a group too, so A alone remains below the separator.
    okno->NactiFiltry();
    const QList<QAction*> dve = okno->MFiltry->actions();
    EXPECT_EQ(texty(dve), (QStringList{"G", "H", "-", "A"}));
    EXPECT_EQ(texty(dve[1]->menu()->actions()), (QStringList{"B", "C"}));

    // No group, no separator.
    QFile::remove(session().Folders.Filters + QStringLiteral("/G.skf"));
    QFile::remove(session().Folders.Filters + QStringLiteral("/H.skf"));
    okno->NactiFiltry();
    EXPECT_EQ(texty(okno->MFiltry->actions()), (QStringList{"A", "B", "C"}));
}

TEST_F(FiltrZapTest, MenuStaysEmptyWithoutTheOfferWindow)
{
    // A filter file does exist, so the empty menu below can only come from the closed offer
    // window.
    soubor(QStringLiteral("A.flt"));
    delete ExistingForm(22);
    OdznacFormular(22);
    okno->NactiFiltry();
    EXPECT_TRUE(okno->MFiltry->actions().isEmpty());
}

TEST_F(FiltrZapTest, ChoosingAFilterLoadsItAndAsksForANewAnalysisOnlyWhenTheOfferFilters)
{
    soubor(QStringLiteral("A.flt"));
    soubor(QStringLiteral("C.flt"));
    okno->NactiFiltry();
    okno->FiltrClick(polozka(QStringLiteral("C")));  // loading itself may ask for a new analysis
    for (bool pouzit : {false, true}) {
        okno->NactiFiltry();
        // The two passes differ in this value alone, and the flag ZnovuTipovat must end up equal
        // to it.
        nabidka->pouzit = pouzit;
        // Cleared before the click so that the value checked below is the result of this click and
        // not of the load above.
        okno->ActiveFilter().ZnovuTipovat = false;
        okno->FiltrClick(polozka(QStringLiteral("C")));
        // The setting, JakyFiltr and UlozitSoubor hold the file name with its extension. The
        // button and the offer window show it without.
        EXPECT_EQ(session().Settings.FiltrZap, QStringLiteral("C.flt"));
        EXPECT_EQ(okno->JakyFiltr(), QStringLiteral("C.flt"));
        EXPECT_EQ(okno->UlozitSoubor, QStringLiteral("C.flt"));
        EXPECT_EQ(okno->BFiltr->text(), QStringLiteral("C"));
        EXPECT_EQ(nabidka->nazev, QStringLiteral("C"));
        EXPECT_FALSE(polozka(QStringLiteral("C"))->icon().isNull());
        EXPECT_TRUE(polozka(QStringLiteral("A"))->icon().isNull());
        EXPECT_TRUE(nabidka->volani.contains(QStringLiteral("SkryjOknoFiltry")));
        EXPECT_EQ(okno->ActiveFilter().ZnovuTipovat, pouzit);
        EXPECT_FALSE(okno->ActiveFilter().ZmenaHodnot);
    }
}

TEST_F(FiltrZapTest, DeletingAsksRemovesTheFileKeepsStatisticsAndLoadsTheFirstFilter)
{
    soubor(QStringLiteral("A.flt"));
    soubor(QStringLiteral("B.flt"));
    session().Settings.FiltrZap = QStringLiteral("A.flt");
    okno->NactiFiltry();
    okno->FiltrClick(polozka(QStringLiteral("A")));
    // The code is read while the filter still exists, so that its rows can be counted after the
    // file is gone.
    const int kod = data->VratKodFiltru(QStringLiteral("A.flt"));
    db().exec(QStringLiteral("INSERT INTO TipySout (Filtr, Soutez, TXT) VALUES (?, 1, 'x')"), {kod});
    {
        DialogResponder r;
        // The first answer is No and the file must survive it. The same question is then answered
        // with Yes.
        r.expectMessage(QStringLiteral("Opravdu chcete vymazat filtr \"A\" ?"), mrNo);
        okno->ToolButton7Click();
    }
    EXPECT_TRUE(QFile::exists(session().Folders.Filters + QStringLiteral("/A.flt")));
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Opravdu chcete vymazat filtr \"A\" ?"), mrYes);
        okno->ToolButton7Click();
    }
    EXPECT_FALSE(QFile::exists(session().Folders.Filters + QStringLiteral("/A.flt")));
    // Deleting a filter leaves its stored results in the table.
    EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = ?"), {kod}), 1);
    // A was the current filter, so the first remaining one takes its place in the settings and in
    // the menu.
    EXPECT_EQ(session().Settings.FiltrZap, QStringLiteral("B.flt"));
    EXPECT_EQ(texty(okno->MFiltry->actions()), QStringList{"B"});
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Opravdu chcete vymazat filtr \"B\" ?"), mrYes);
        okno->ToolButton7Click();
    }
    EXPECT_TRUE(okno->MFiltry->actions().isEmpty());
    // With no filter left to load, the setting keeps the name of the one just deleted.
    EXPECT_EQ(session().Settings.FiltrZap, QStringLiteral("B.flt"));
}

TEST_F(FiltrZapTest, SavingWritesTheChosenNameAndRefusesAPath)
{
    okno->NactiFiltry();
    // Raised by hand to show that a successful save clears it.
    okno->ActiveFilter().ZmenaHodnot = true;
    okno->ActiveFilter().DomPosl = true;
    {
        DialogResponder r;
        // Just the last part of the chosen path counts: "/elsewhere/Nový" is saved as "Nový.flt"
        // in the filter folder.
        r.expectSaveFile(QStringLiteral("/elsewhere/Nový"));
        okno->ToolButton4Click();
    }
    EXPECT_TRUE(QFile::exists(session().Folders.Filters + QStringLiteral("/Nový.flt")));
    EXPECT_FALSE(okno->ActiveFilter().ZmenaHodnot);
    EXPECT_EQ(okno->JakyFiltr(), QStringLiteral("Nový.flt"));
    EXPECT_EQ(texty(okno->MFiltry->actions()), QStringList{"Nový"});
    // Changed in memory after the save, so that the value true can come back only from the file.
    okno->ActiveFilter().DomPosl = false;
    okno->Nahraj(QStringLiteral("Nový.flt"));
    EXPECT_TRUE(okno->ActiveFilter().DomPosl);
    {
        DialogResponder r;
        // The last part of this path is "..", which cannot serve as a filter name, so the editor
        // answers with a message.
        r.expectSaveFile(QStringLiteral("/x/..")).expectMessage(QStringLiteral("nelze použít"));
        okno->ToolButton4Click();
    }
}

TEST_F(FiltrZapTest, ApplyingFollowsTheFlagsAndReturnsTheMatchesShown)
{
    // A start today keeps the question about past ranges out of this test.
    nabidka->od = Today();
    // The flags choose the path. Without znovu the offer just shows its tips again. With znovu
    // alone it refills them. With souteze as well it empties the chosen competitions and
    // initialises, and refills only if that returned false. The grid is drawn last in every case.
    const struct {
        bool znovu, souteze, inicializuj;
        QStringList volani;
    } cases[] = {
        {false, false, true, {"ZobrazTipy", "ZobrazMrizku"}},
        {true, true, true, {"Vyprazdni", "Inicializuj", "ZobrazMrizku"}},
        {true, true, false, {"Vyprazdni", "Inicializuj", "VyplnTipy", "ZobrazMrizku"}},
        {true, false, true, {"VyplnTipy", "ZobrazMrizku"}},
    };
    for (const auto& c : cases) {
        // Hidden before each pass, so that the visible window is the work of Pouzij.
        nabidka->hide();
        nabidka->volani.clear();
        nabidka->inicializuj = c.inicializuj;
        okno->ActiveFilter().ZnovuTipovat = c.znovu;
        okno->ActiveFilter().ZmenitSouteze = c.souteze;
        okno->ActiveFilter().MelJsemFiltr = false;
        EXPECT_EQ(okno->Pouzij(), 4);
        EXPECT_EQ(nabidka->volani, c.volani);
        EXPECT_TRUE(nabidka->isVisible());
        // Whatever Pouzij does with this switch on the way, it must be on again at the end.
        EXPECT_TRUE(nabidka->povoleno);
        EXPECT_TRUE(okno->ActiveFilter().MelJsemFiltr);
        EXPECT_FALSE(okno->ActiveFilter().ZnovuTipovat);
    }
    // The silent task run never shows the offer.
    nabidka->hide();
    session().Run.SilentTaskRun = 1;
    EXPECT_EQ(okno->Pouzij(), 4);
    EXPECT_FALSE(nabidka->isVisible());
    // Reset here because the flag belongs to the session and not to the editor.
    session().Run.SilentTaskRun = 0;
}

TEST_F(FiltrZapTest, BackTestQuestionComesOnceForAPastRange)
{
    // These three settings and a start before today bring up the question. The steps below change
    // the start, the answer and the season one after another.
    nabidka->pouzit = true;
    okno->ActiveFilter().UTymyDomaci = true;
    okno->ActiveFilter().UTymySezona = 1;
    // Starting today: never asked.
    nabidka->od = Today();
    EXPECT_EQ(okno->Pouzij(), 4);
    // One day back is already enough to count as a past range.
    nabidka->od = Today() - 1;
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Chcete pokračovat?"), mrNo);
        nabidka->volani.clear();
        // The answer No gives 0 instead of the match count, and nothing on the offer window is
        // recorded: its tips and its grid stay as they were.
        EXPECT_EQ(okno->Pouzij(), 0);
        EXPECT_TRUE(nabidka->volani.isEmpty());
        EXPECT_TRUE(nabidka->povoleno);
        EXPECT_FALSE(okno->ActiveFilter().BlbeChci);
    }
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("ZPĚTNÉ (HISTORICKÉ)"), mrYes);
        EXPECT_EQ(okno->Pouzij(), 4);
    }
    // The Yes is remembered in the filter, which is why the next call needs no dialog.
    EXPECT_TRUE(okno->ActiveFilter().BlbeChci);
    EXPECT_EQ(okno->Pouzij(), 4);  // confirmed once: not asked again
    // Balances of the last season only are safe.
    okno->ActiveFilter().BlbeChci = false;
    okno->ActiveFilter().UTymySezona = 3;
    // The start is still yesterday and BlbeChci is false again, so the season item alone makes the
    // difference: item 1 asked, item 3 does not.
    EXPECT_EQ(okno->Pouzij(), 4);
}

TEST_F(FiltrZapTest, ClosingWithChangesAsksUnlessTheProgramEnds)
{
    soubor(QStringLiteral("A.flt"));
    session().Settings.FiltrZap = QStringLiteral("A.flt");
    // Show loads the filter named in the settings, which is why A.flt is set before it.
    okno->Show();
    EXPECT_EQ(okno->JakyFiltr(), QStringLiteral("A.flt"));
    okno->ActiveFilter().ZmenaHodnot = true;
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Filtr byl změněn a není uložen."), mrNo);
        okno->Close();
    }
    EXPECT_TRUE(okno->isVisible());
    // Emptied so that the check after closing can show that Close writes the name of the loaded
    // filter back.
    session().Settings.FiltrZap.clear();
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Chcete okno přesto zavřít?"), mrYes);
        okno->Close();
    }
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(session().Settings.FiltrZap, QStringLiteral("A.flt"));
    okno->Show();
    // Marked as changed once more, so that the missing question is explained by the Closing flag
    // alone.
    okno->ActiveFilter().ZmenaHodnot = true;
    session().Run.Closing = true;
    okno->Close();  // no question while the program ends
    session().Run.Closing = false;
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(FiltrZapTest, StoringResultsUsesThePartScoreOnlyInAVisibleOfferOnAPartKind)
{
    soubor(QStringLiteral("A.flt"));
    okno->Nahraj(QStringLiteral("A.flt"));
    // The two scores point to different winners: the home side wins the match 2:0 but is behind
    // 0:1 in the part. The column that gets the 1 therefore tells which score was used, T1 for the
    // match and T2 for the part.
    db().exec(QStringLiteral("INSERT INTO TipVse (KodSouteze, Soutez, Datum, Pom, KodDom, KodHos, GoluDOmaci, GoluH, "
                             "GoluHoste, G1D, G1H, Odehrano) VALUES (12, 'S@Liga', 45700, 2, 1, 2, 2, 0, '0', 0, 1, 1)"));
    nabidka->druhy.addItem(QStringLiteral("- kurs na zápas -"), 1);
    nabidka->druhy.addItem(QStringLiteral("1. poločas"), 2);
    // Selects the part kind, whose item data is 2. The choice stays the same in both passes, so
    // the visibility of the window alone decides.
    nabidka->druhy.setCurrentIndex(1);
    const int kod = data->VratKodFiltru(QStringLiteral("A.flt"));
    for (bool viditelna : {true, false}) {
        nabidka->setVisible(viditelna);
        // Storing clears this flag, so it has to be raised again for each pass.
        okno->ActiveFilter().MelJsemFiltr = true;
        okno->UlozVyslFiltru();
        EXPECT_FALSE(okno->ActiveFilter().MelJsemFiltr);
        const QString sloupec = viditelna ? QStringLiteral("T2") : QStringLiteral("T1");
        EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = ? AND %1 = 1").arg(sloupec), {kod}), 1)
            << "visible " << viditelna;
    }
}

TEST_F(FiltrZapTest, LooksRightWhenShown)
{
    // The names are read as UTF-8 because one of them has an accented letter, unlike the plain
    // names in the other tests.
    for (const char* n : {"Jaro vysoké kurzy.flt", "Podzim.flt"})
        soubor(QString::fromUtf8(n));
    session().Settings.FiltrZap = QStringLiteral("Podzim.flt");
    okno->Show();
    const QImage shot = okno->grab().toImage();
    // The picture is for a person to look at. The checks below cover just the size, the caption
    // and the buttons.
    shot.save(TestPicture(QStringLiteral("filtrzap-okno.png")));
    EXPECT_GE(shot.width(), 389);
    EXPECT_LE(shot.height(), 800);
    EXPECT_EQ(okno->BFiltr->text(), QStringLiteral("Podzim"));
    // A button narrower than its size hint would cut off its content.
    for (QToolButton* b : {okno->ToolButton1, okno->ToolButton3, okno->ToolButton7})
        EXPECT_GE(b->width(), b->sizeHint().width());
}

TEST_F(FiltrZapTest, UseThenSummaryStoresTheResultsAndShowsTheirStatistics)
{
    soubor(QStringLiteral("A.flt"));
    okno->Nahraj(QStringLiteral("A.flt"));
    // A start today lets the button below apply the filter without a question about a past range.
    nabidka->od = Today();
    db().exec(QStringLiteral("INSERT INTO TipVse (KodSouteze, Soutez, Datum, Pom, KodDom, KodHos, GoluDOmaci, GoluH, "
                             "GoluHoste, Odehrano) VALUES (12, 'S@Liga', 45700, 2, 1, 2, 2, 0, '0', 1)"));
    // The summary button opens the statistics window through the form registry, so its factory has
    // to be in place before the click.
    RegisterFiltSout();
    // The first button switches the offer's filter on and applies it, which raises MelJsemFiltr.
    // The summary button then stores the results, clears the flag and opens the statistics window
    // for this filter.
    okno->ToolButton1Click();
    EXPECT_TRUE(nabidka->pouzit);
    EXPECT_TRUE(okno->ActiveFilter().MelJsemFiltr);
    okno->ToolButton5Click();
    EXPECT_FALSE(okno->ActiveFilter().MelJsemFiltr);
    auto* s = ExistingFormAs<TFFiltSout>(FFiltSoutFormNumber);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->KodF, data->VratKodFiltru(QStringLiteral("A.flt")));
    EXPECT_EQ(s->Caption(), QStringLiteral("Statistika filtru A.flt"));
    // One played match was inserted above, and it gives one row of statistics.
    EXPECT_EQ(s->QFiltSout().recordCount(), 1);
    // The window and the factories would outlive the test in the registry, so they are removed
    // here.
    delete s;
    OdznacFormular(FFiltSoutFormNumber);
    RegisterFormFactory(FFiltSoutFormNumber, {});
    RegisterFormFactory(ArchivFiltruFormNumber, {});
}

TEST_F(FiltrZapTest, TeamListLabelOpensThePickerAndTakesItsChoiceOnlyOnOk)
{
    RegisterFiltrTymy();
    // Cancel comes first because the accepted choice stays in the filter: after the OK pass,
    // "Derby" would already be there and the Cancel pass could prove nothing.
    for (const bool ok : {false, true}) {
        DialogResponder r;
        // Runs in place of the user while the picker is open. It checks that the picker starts
        // with the filter's present text, then enters a choice and sets OK to match the returned
        // result.
        r.expectModal([this, ok](QWidget* w) {
            auto* v = qobject_cast<TFiltrTymy*>(w);
            EXPECT_NE(v, nullptr);
            if (v) {
                EXPECT_EQ(v->SFiltr, okno->ActiveFilter().TXTTym);
                v->SFiltr = QStringLiteral("Derby");
                v->OK = ok;
            }
            return ok ? mrOk : mrCancel;
        });
        // The signal is emitted directly, in place of a click on the label.
        emit okno->Stranky->TXTTymClick();
        EXPECT_EQ(okno->ActiveFilter().TXTTym == QStringLiteral("Derby"), ok);
        // The picker must be gone after each pass, whether it was accepted or not.
        EXPECT_EQ(ExistingForm(FiltrTymyFormNumber), nullptr);
    }
    RegisterFormFactory(FiltrTymyFormNumber, {});
}
