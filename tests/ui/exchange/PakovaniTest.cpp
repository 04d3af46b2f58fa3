// The pack window, the unpack approval dialog and the unpack filter dialog over a pack made in
// the test (the tests play the unpack driver).
#include "ui/exchange/FiltrRozp.h"
#include "ui/exchange/Odsouhla.h"
#include "ui/exchange/Pakovani.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/FiltrRozp.h"
#include "domain/exchange/Odsouhla.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/filters/FilterWindows.h"

#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cstring>

namespace {

// Checks the pack window, the approval dialog and the filter dialog against data the tests write
// themselves. The fixture fills the pack database with five seasons, four of which the lists may
// offer, while pwHeader builds the start of a pack file for the approval and writeFilter the two
// filter files. The windows share the session's TStavRozpakovani and settings, so these are reset
// before each test. The clock stands at 10 May 2024, and the expected years and the end date of a
// pack without dates rest on it. Lists are compared as texts in the order shown, so sorting is
// checked as well.
QStringList pwTexts(QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Lays out the header by hand: format, number of names, each name after its length byte, flag, two
// doubles and 78 zero bytes. For format 998, the single name "Pohár" and flag 2 that gives E6 03,
// 01 00, 05 and five letters, 02 00, 16 bytes of dates and the zeros, 106 bytes in all.
QByteArray pwHeader(int format, const QStringList& names, int flag, double od = 0, double dod = 0)
{
    QByteArray a;
    // Writes the low byte first and drops anything above 16 bits.
    const auto i16 = [&a](int v) { a.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto dbl = [&a](double d) {
        uint64_t u;
        // Copies the bit pattern of the double, so that the shifts below put out its low byte
        // first whatever the byte order of the machine.
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i)
            a.append(char((u >> (8 * i)) & 0xFF));
    };
    i16(format);
    i16(int(names.size()));
    for (const QString& n : names) {
        // The length must be counted after the conversion: "Liga mužů" takes 9 bytes in
        // Windows-1250 but 11 in UTF-8. It has a single byte to fit in, so a name may have 255
        // bytes at most.
        const QByteArray b = ztext::toCp1250(n);
        a.append(char(b.size())).append(b);
    }
    i16(flag);
    dbl(od);
    dbl(dod);
    return a + QByteArray(78, '\0');
}

class PackWindowTest : public DataTest {
protected:
    std::unique_ptr<ztext::FixedClock> clock;
    void SetUp() override
    {
        DataTest::SetUp();
        // The fixed day is the source of expected values such as DatDoAkt for a pack without
        // dates, so moving it means changing those too.
        clock = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 5, 10), QTime(12, 30)));
        // Quick update is off unless a test turns it on itself.
        Ses().Settings.RychlaAktualizace = false;
        Ses().Cache<TStavRozpakovani>() = TStavRozpakovani();
        RegisterPakovaniS();
        RegisterOdsouhlasRozp();
        RegisterFiltrRozpakovani();
        zdb::Database& pak = Ses().Cache<TDataPakovani>().Pak();
        for (auto [kod, sport] : {std::pair{1, "Tenis - muži"}, {2, "Hokej"}, {3, "Fotbal"}})
            pak.exec(QStringLiteral("INSERT INTO PSporty (Kod, Sport) VALUES (?, ?)"), {kod, QString::fromUtf8(sport)});
        // The codes here are what the seasons below carry in Sout: 10 makes Wimbledon and Roland
        // Garros part of ATP, which a filter line can then name. WTA has no season.
        for (auto [kod, nazev] : {std::pair{10, "ATP"}, {11, "WTA"}, {20, "Extraliga"}, {30, "Liga"}})
            pak.exec(QStringLiteral("INSERT INTO PSout (Kod, Liga, Nazev) VALUES (?, 0, ?)"), {kod, QString::fromUtf8(nazev)});
        // Seasons: code, name, sport, series, span.
        season(101, "Wimbledon", 1, 10, day(2024, 6, 24), day(2024, 7, 7));
        season(102, "Roland Garros", 1, 10, day(2024, 5, 20), day(2024, 6, 9));
        season(103, "Extraliga", 2, 20, day(2023, 9, 10), day(2024, 4, 20));
        season(104, "Liga", 3, 30, day(2023, 8, 1), day(2024, 5, 25));
        season(105, "Old Cup", 3, 30, day(1999, 1, 1), day(1999, 2, 1), 1800);  // not a season of the pack
    }
    void TearDown() override
    {
        // The windows go while the fixed clock and the base fixture's data are still there.
        for (int n : {PakovaniFormNumber, OdsouhlasRozpFormNumber, FiltrRozpakovaniFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        clock.reset();
        DataTest::TearDown();
    }
    // `serie` is a code from PSout and `sport` one from PSporty. The default year 2024 lies within
    // the years the window offers at first, so a season added without a year is listed.
    void season(int kod, const char* nazev, int sport, int serie, double od, double dod, int sezona = 2024)
    {
        Ses().Cache<TDataPakovani>().Pak().exec(
            QStringLiteral("INSERT INTO PakSout (\"Kod souteze\", Nazev, KodSport, Sout, MinDatum, MaxDatum, Sezona) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {kod, QString::fromUtf8(nazev), sport, serie, od, dod, sezona});
    }
    // Hands out the window in unpack mode but lists nothing yet; a test calls Aktivuj or Vypis for
    // that. TearDown deletes the window, so a test must not.
    TPakovaniS* window()
    {
        auto* w = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
        w->Zapakovat = false;
        w->MamActivate = false;
        return w;
    }
    // An unknown name gives findText -1 and clears the choice instead of failing here, so the name
    // must match the sport's text exactly.
    void chooseSport(TPakovaniS* w, const QString& name) { w->CBSport->setCurrentIndex(w->CBSport->findText(name)); }
    QString writePack(const QString& name, const QByteArray& data)
    {
        const QString p = folder() + QLatin1Char('/') + name;
        // The file object closes at the end of the method, so the bytes are on disk before the
        // caller opens the path.
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(data);
        return p;
    }
    // `pouze` picks the file: false for the lines to leave out, true for the only ones to keep.
    // Empty bytes still truncate the file, which clears an earlier list. The method returns void
    // because ASSERT_TRUE needs that.
    void writeFilter(bool pouze, const QByteArray& bytes)
    {
        QFile f(FilterFilePath(Ses(), pouze));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(PackWindowTest, ListsThePacksCompetitionsBySport)
{
    TPakovaniS* w = window();
    w->show();
    w->Aktivuj();
    EXPECT_EQ(w->CBSport->currentText(), QStringLiteral("- Všechny -"));
    // With the clock in 2024 the years run from two back to one ahead.
    EXPECT_EQ(w->OdRoku->value(), 2022);
    EXPECT_EQ(w->DoRoku->value(), 2025);
    // Sorted by name, though Wimbledon was inserted first, and without "Old Cup".
    EXPECT_EQ(pwTexts(w->DostSout), (QStringList{QStringLiteral("Extraliga"), QStringLiteral("Liga"),
                                                  QStringLiteral("Roland Garros"), QStringLiteral("Wimbledon")}));
    EXPECT_EQ(w->LDost->text(), QStringLiteral("Dostupné soutěže ...4"));
    EXPECT_EQ(w->LVybr->text(), QStringLiteral("Vybrané soutěže ...0"));
    EXPECT_EQ(w->Caption(), QStringLiteral("Rozpakování soutěží"));
    EXPECT_FALSE(w->CBZebricky->isVisible());
    // Changing the sport is enough to list again; no Vypis call follows.
    chooseSport(w, QStringLiteral("Tenis - muži"));
    EXPECT_EQ(pwTexts(w->DostSout), (QStringList{QStringLiteral("Roland Garros"), QStringLiteral("Wimbledon")}));
}

TEST_F(PackWindowTest, DateIntervalKeepsOverlappingSeasons)
{
    TPakovaniS* w = window();
    w->Aktivuj();
    // The expected names follow from overlap: a season stays if it starts no later than `dod` and
    // ends no earlier than `od`. For 15 to 22 May 2024 Liga, running from August 2023 to 25 May,
    // covers the whole interval, Roland Garros starts on the 20th, Extraliga ended on 20 April and
    // Wimbledon starts only on 24 June.
    struct Case { double od, dod; QStringList want; };
    const Case cases[] = {
        // Roland Garros starts inside; the league ends inside; Extraliga neither.
        {day(2024, 5, 15), day(2024, 5, 22), {QStringLiteral("Liga"), QStringLiteral("Roland Garros")}},
        // Wimbledon ends inside, starting before.
        {day(2024, 7, 1), day(2024, 7, 20), {QStringLiteral("Wimbledon")}},
        // Every season spans a day in the winter but the tennis ones.
        {day(2024, 1, 10), day(2024, 1, 10), {QStringLiteral("Extraliga"), QStringLiteral("Liga")}},
        {day(2025, 1, 1), day(2025, 2, 1), {}},
    };
    for (const Case& c : cases) {
        w->Interval->setDoKdy(c.dod);
        w->Interval->setOdKdy(c.od);
        // The end is set again after the start, so it holds even if setting the start moved it.
        w->Interval->setDoKdy(c.dod);
        w->Interval->setOmez(true);
        w->Vypis();
        EXPECT_EQ(pwTexts(w->DostSout), c.want) << ztext::formatDate(c.od).toStdString();
    }
}

TEST_F(PackWindowTest, UnpackFilterExcludesAndOnlyListsLimit)
{
    // Turns the filter files on for the listing.
    Ses().Cache<TStavRozpakovani>().PouzitF = true;
    TPakovaniS* w = window();
    // The first case drops a whole sport, the second keeps one series given as sport and series,
    // and the third combines both files: tennis is left out and only a sport absent from the pack
    // is allowed, so nothing remains.
    struct Case { QByteArray filtr, pouze; QStringList want; };
    const Case cases[] = {
        {ztext::toCp1250(QStringLiteral("Sport: Hokej\r\n")), {},
         {QStringLiteral("Liga"), QStringLiteral("Roland Garros"), QStringLiteral("Wimbledon")}},
        {{}, ztext::toCp1250(QStringLiteral("Tenis - muži / ATP\r\n")),
         {QStringLiteral("Roland Garros"), QStringLiteral("Wimbledon")}},
        {ztext::toCp1250(QStringLiteral("Sport: Tenis - muži\r\n")), ztext::toCp1250(QStringLiteral("Sport: Basketbal\r\n")), {}},
    };
    // Both files are written on every turn, so no line of the case before stays in force, and
    // Aktivuj has to pick up the new contents.
    for (const Case& c : cases) {
        writeFilter(false, c.filtr);
        writeFilter(true, c.pouze);
        w->Aktivuj();
        EXPECT_EQ(pwTexts(w->DostSout), c.want);
    }
    EXPECT_EQ(w->LDost->text(), QStringLiteral("Dostupné soutěže ...0 (FILTR)"));

    // Only the competitions the update named.
    Ses().Cache<TStavRozpakovani>() = TStavRozpakovani();
    // The codes in NoveSout are texts: "102" is Roland Garros and "104" is Liga. The files of the
    // last case still lie on disk and would let nothing through, so the two names also show that
    // the reset state no longer uses them.
    Ses().Cache<TStavRozpakovani>().FiltrPodleZkracene = true;
    Ses().Cache<TStavRozpakovani>().NoveSout = {QStringLiteral("102"), QStringLiteral("104")};
    w->Vypis();
    EXPECT_EQ(pwTexts(w->DostSout), (QStringList{QStringLiteral("Liga"), QStringLiteral("Roland Garros")}));
    EXPECT_EQ(w->LDost->text(), QStringLiteral("Dostupné soutěže ...2"));
}

TEST_F(PackWindowTest, MovingEntriesAndRelisting)
{
    TPakovaniS* w = window();
    w->Aktivuj();
    // ">" with nothing chosen only chooses the first entry.
    w->BPridej->click();
    EXPECT_EQ(w->VybrSout->count(), 0);
    // That first click selected row 0. Row 2 is added to it, so the second click moves Extraliga
    // and Roland Garros together.
    ASSERT_TRUE(w->DostSout->item(0)->isSelected());
    w->DostSout->item(2)->setSelected(true);
    w->BPridej->click();
    EXPECT_EQ(pwTexts(w->VybrSout), (QStringList{QStringLiteral("Extraliga"), QStringLiteral("Roland Garros")}));
    EXPECT_EQ(pwTexts(w->DostSout), (QStringList{QStringLiteral("Liga"), QStringLiteral("Wimbledon")}));
    // No selection is left behind, so another click would again only choose an entry.
    EXPECT_TRUE(w->DostSout->selectedItems().isEmpty());
    EXPECT_EQ(w->LVybr->text(), QStringLiteral("Vybrané soutěže ...2"));
    EXPECT_EQ(w->LDost->text(), QStringLiteral("Dostupné soutěže ...2"));
    // Relisting never offers what is selected.
    w->Vypis();
    EXPECT_EQ(pwTexts(w->DostSout), (QStringList{QStringLiteral("Liga"), QStringLiteral("Wimbledon")}));
    // "<" with nothing chosen moves nothing.
    w->BOdeber->click();
    EXPECT_EQ(w->VybrSout->count(), 2);
    w->BPridejVse->click();
    EXPECT_EQ(w->DostSout->count(), 0);
    // With nothing left to offer, both buttons that add are disabled; emptying the other list
    // below does the same to BOdeber.
    EXPECT_FALSE(w->BPridej->isEnabled());
    EXPECT_FALSE(w->BPridejVse->isEnabled());
    w->BOdeberVse->click();
    EXPECT_EQ(w->DostSout->count(), 4);
    EXPECT_FALSE(w->BOdeber->isEnabled());
    // A double click moves the entry.
    emit w->DostSout->itemDoubleClicked(w->DostSout->item(3));
    // Row 3 is Wimbledon again, which shows that entries coming back are put in name order, not at
    // the end.
    EXPECT_EQ(pwTexts(w->VybrSout), (QStringList{QStringLiteral("Wimbledon")}));
    // A second activation empties the selection and keeps the sport.
    chooseSport(w, QStringLiteral("Tenis - muži"));
    w->Aktivuj();
    EXPECT_EQ(w->VybrSout->count(), 0);
    EXPECT_EQ(w->CBSport->currentText(), QStringLiteral("Tenis - muži"));
}

TEST_F(PackWindowTest, QuickModeMovesAllAndStarts)
{
    Ses().Settings.RychlaAktualizace = true;
    TPakovaniS* w = window();
    QList<int> ran;
    // Takes the place of the unpacking and only notes the codes it is handed, so the test sees
    // what would be unpacked and in which order.
    w->BehRozpakovani = [&ran](TPakovaniS&, const QList<TPolozkaSeznamu>& souteze) {
        for (const auto& s : souteze)
            ran << s.Kod;
    };
    // Together with quick update this makes Aktivuj move everything and start by itself. It is
    // false again afterwards, so the request counts for one activation.
    w->ChciDal = true;
    w->Aktivuj();
    // The codes come in the order of the names: Extraliga, Liga, Roland Garros, Wimbledon.
    EXPECT_EQ(ran, (QList<int>{103, 104, 102, 101}));
    EXPECT_FALSE(w->ChciDal);
    EXPECT_EQ(w->VybrSout->count(), 4);
    // Without a run for the mode the start button stays disabled.
    w->Zapakovat = true;
    w->BehZapakovani = nullptr;
    // Called directly, as this test never shows the window; it sets the button's text and state
    // for the changed mode.
    w->FormShow();
    EXPECT_FALSE(w->Spakuj->isEnabled());
    EXPECT_EQ(w->Spakuj->text(), QStringLiteral("Spakovat"));
}

TEST_F(PackWindowTest, PackModeListsLocalSeasonsByYears)
{
    const int fotbal = addSport(QStringLiteral("Fotbal"));
    const int hokej = addSport(QStringLiteral("Hokej"));
    const auto local = [&](const QString& name, int sport, int sezona, int delka) {
        const int kod = addSeason(sport, name, sezona);
        // The length in years is set by a separate update, since the addSeason call here passes
        // only sport, name and year.
        db().exec(QStringLiteral("UPDATE Souteze SET DelkaSouteze = ? WHERE \"Kod souteze\" = ?"), {delka, kod});
        return kod;
    };
    local(QStringLiteral("Liga 2024"), fotbal, 2024, 1);
    local(QStringLiteral("Liga 2020"), fotbal, 2020, 1);
    local(QStringLiteral("Dvouletá 2019"), fotbal, 2019, 2);   // two-year, three years back: in
    local(QStringLiteral("Dvouletá 2018"), fotbal, 2018, 2);   // four years back: out
    local(QStringLiteral("Čtyřletá 2020"), fotbal, 2020, 4);   // four-year: out
    local(QStringLiteral("Extraliga 2023"), hokej, 2023, 1);
    TPakovaniS* w = window();
    w->Zapakovat = true;
    w->Aktivuj();
    // This lower bound keeps out the one-year "Liga 2020". The two-year season of 2019 still
    // passes, so the length widens the range for it.
    EXPECT_EQ(w->OdRoku->value(), 2022);
    EXPECT_EQ(pwTexts(w->DostSout), (QStringList{QStringLiteral("Dvouletá 2019"), QStringLiteral("Extraliga 2023"),
                                                  QStringLiteral("Liga 2024")}));
    // The combo box keeps the sport's code as item data, so the choice is made by code rather than
    // by name.
    w->CBSport->setCurrentIndex(w->CBSport->findData(hokej));
    EXPECT_EQ(pwTexts(w->DostSout), (QStringList{QStringLiteral("Extraliga 2023")}));
}

TEST_F(PackWindowTest, Screenshot)
{
    TPakovaniS* w = window();
    w->resize(1280, 800);
    w->show();
    w->Aktivuj();
    // Moves Liga across, so that the picture shows entries in both lists.
    w->DostSout->item(1)->setSelected(true);
    w->BPridej->click();
    const QImage img = w->grab().toImage();
    EXPECT_GT(img.width(), 1000);
    img.save(TestPicture(QStringLiteral("pakovani.png")));

    auto* d = EnsureFormAs<TOdsouhlasRozp>(OdsouhlasRozpFormNumber);
    // Flag 1 with dates brings no question, whereas flag 2 asks about whole seasons; no responder
    // is set up here to answer one.
    d->Soubor = writePack(QStringLiteral("b.vys"), pwHeader(997, {QStringLiteral("Pohár"), QStringLiteral("Liga mužů")}, 1,
                                                          day(2024, 5, 1), day(2024, 5, 8)));
    ASSERT_TRUE(d->OdsouhlasRozpakovani());
    d->resize(1280, 800);
    d->grab().toImage().save(TestPicture(QStringLiteral("odsouhlas.png")));
    // Has to be on disk before NactiSeznam reads the list below.
    writeFilter(false, ztext::toCp1250(QStringLiteral("Sport: Hokej\r\nFotbal / Liga\r\n")));
    auto* f = EnsureFormAs<TFiltrRozpakovani>(FiltrRozpakovaniFormNumber);
    f->NactiSeznam();
    f->resize(1280, 800);
    f->grab().toImage().save(TestPicture(QStringLiteral("filtrrozp.png")));
}

TEST_F(PackWindowTest, ApprovalReadsTheHeader)
{
    auto* d = EnsureFormAs<TOdsouhlasRozp>(OdsouhlasRozpFormNumber);
    ASSERT_TRUE(d);
    d->Soubor = writePack(QStringLiteral("a.vys"), pwHeader(998, {QStringLiteral("Pohár"), QStringLiteral("Liga mužů")}, 2));
    DialogResponder dialogs;
    // Flag 2 raises this question. Answering no still lets the approval go on, but OmezeniDat is
    // set.
    dialogs.expectMessage(QStringLiteral("V souboru jsou uloženy VŠECHNY zápasy"), mrNo);
    ASSERT_TRUE(d->OdsouhlasRozpakovani());
    // The header names Pohár first; the dialog sorts.
    EXPECT_EQ(pwTexts(d->Souteze), (QStringList{QStringLiteral("Liga mužů"), QStringLiteral("Pohár")}));
    EXPECT_EQ(d->Omezit->text(), QStringLiteral("Datum není omezen"));
    EXPECT_TRUE(d->OdD->text().isEmpty());
    // The header carries no dates, so the end date becomes the clock's day.
    EXPECT_EQ(data->DatDoAkt, day(2024, 5, 10));
    EXPECT_TRUE(Ses().Cache<TStavRozpakovani>().OmezeniDat);
    EXPECT_TRUE(d->TlRozp->isEnabled());
    EXPECT_FALSE(d->JsouTamHraci);

    // A players' file asks nothing.
    d->Soubor = writePack(QStringLiteral("Tenis_Players.vys"), pwHeader(4320, {}, 0));
    // Cleared by hand, because the reading above left it true and the check below would pass
    // without this one.
    Ses().Cache<TStavRozpakovani>().OmezeniDat = false;
    ASSERT_TRUE(d->OdsouhlasRozpakovani());
    EXPECT_TRUE(Ses().Cache<TStavRozpakovani>().OmezeniDat);
    EXPECT_TRUE(d->JsouTamHraci);

    // A date-limited pack shows its dates.
    d->Soubor = writePack(QStringLiteral("b.vys"), pwHeader(997, {}, 1, day(2024, 5, 1), day(2024, 5, 8)));
    ASSERT_TRUE(d->OdsouhlasRozpakovani());
    EXPECT_EQ(d->Omezit->text(), QStringLiteral("Zápasy jsou z období"));
    EXPECT_EQ(d->OdD->text(), QStringLiteral("1.5.2024"));
    // The header's own end date wins over the clock's 10 May.
    EXPECT_EQ(data->DatDoAkt, day(2024, 5, 8));
}

TEST_F(PackWindowTest, ApprovalOfAForeignFileOnlyLeaves)
{
    auto* d = EnsureFormAs<TOdsouhlasRozp>(OdsouhlasRozpFormNumber);
    // Formats 997, 998 and 4320 are accepted in the other tests; 3210 is not.
    d->Soubor = writePack(QStringLiteral("x.vys"), pwHeader(3210, {}, 0));
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        // Only leaving is possible, and that choice ends the dialog with mrAbort.
        EXPECT_FALSE(d->TlRozp->isEnabled());
        EXPECT_TRUE(d->Nech->isEnabled());
        d->Nech->click();
        return 0;
    });
    dialogs.expectMessage(QStringLiteral("Soubor \"x.vys\" není v odpovídajícím formátu"));
    EXPECT_EQ(d->ShowModal(), mrAbort);
    EXPECT_FALSE(d->MuzeRozbalit());
}

TEST_F(PackWindowTest, ApprovalDefaultsAndSettings)
{
    Ses().Settings.RychlaAktualizace = true;
    auto* d = EnsureFormAs<TOdsouhlasRozp>(OdsouhlasRozpFormNumber);
    EXPECT_TRUE(d->ZapasyNechat->isChecked());   // tips kept
    EXPECT_TRUE(d->KurzyPrepsat->isChecked());   // hidden choices overwrite
    EXPECT_TRUE(d->SestavyPrepsat->isChecked());
    EXPECT_TRUE(d->Kurzy->isHidden());
    // Checking the box first makes the click turn it off. The click is needed because setChecked
    // does not emit clicked().
    d->Rychle->setChecked(true);
    d->Rychle->click();
    EXPECT_FALSE(Ses().Settings.RychlaAktualizace);  // written at once

    // Quick mode: read and confirmed without showing.
    d->Soubor = writePack(QStringLiteral("q.vys"), pwHeader(4320, {QStringLiteral("Liga")}, 1, day(2024, 5, 1), day(2024, 5, 8)));
    // Must be ticked before the quick confirmation, which carries it over into PouzitF.
    d->PouzitFiltr->setChecked(true);
    DialogResponder dialogs;
    EXPECT_TRUE(d->RychlePotvrzeni(true));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_TRUE(Ses().Settings.VseNove);
    EXPECT_TRUE(Ses().Cache<TStavRozpakovani>().PouzitF);
    // Nothing in this test created the pack window, so finding it shows that the confirmation did.
    auto* w = ExistingFormAs<TPakovaniS>(PakovaniFormNumber);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->PridatVseNove);
    // The radio buttons arrive as flags: ZapasyNechat, ticked by default, becomes true here, and
    // KurzyPrepsat makes NechatKurzy false.
    EXPECT_TRUE(w->NechatZapasy);
    EXPECT_FALSE(w->NechatKurzy);
    EXPECT_FALSE(w->IHrace->isHidden());
}

TEST_F(PackWindowTest, FilterDialogLoadsSavesAndAdds)
{
    // Hokej is there twice on purpose: the dialog lists a repeated line once, at its first place.
    writeFilter(false, ztext::toCp1250(QStringLiteral("Sport: Hokej\r\nFotbal / Liga\r\nSport: Hokej\r\n")));
    // The literal is split because "a" is a hex digit: in one piece the escape would run on into
    // the word.
    writeFilter(true, QByteArray("Tenis / \x8A" "ampion\r\n"));  // a Windows-1250 byte that is no UTF-8
    auto* f = EnsureFormAs<TFiltrRozpakovani>(FiltrRozpakovaniFormNumber);
    f->FormShow();
    EXPECT_EQ(pwTexts(f->SSout), (QStringList{QStringLiteral("Sport: Hokej"), QStringLiteral("Fotbal / Liga")}));
    f->SSout->setCurrentRow(0);
    f->BUsunac->click();
    f->Pouze->click();  // the edit is dropped, the other file shown
    EXPECT_EQ(pwTexts(f->SSout), (QStringList{QStringLiteral("Tenis / Šampion")}));
    f->NeNacitat->click();
    // Both lines are back, so the removal before the switch never reached the file.
    EXPECT_EQ(f->SSout->count(), 2);
    f->SSout->setCurrentRow(0);
    f->BUsunac->click();
    f->BZapisat->click();
    EXPECT_EQ(ReadFilterFile(Ses(), false), (QStringList{QStringLiteral("Fotbal / Liga")}));

    // "Dodaj" through a scripted picker replaces the list.
    EXPECT_FALSE(f->BDodaj->isEnabled());
    // Keeps the rows it was offered and replaces them through the reference, which is how a picker
    // hands back its choice.
    struct Picker : TFiltrSpSoOkno {
        QList<TRadekFiltru> given;
        bool Vyber(QList<TRadekFiltru>& radky) override
        {
            given = radky;
            radky = {{QStringLiteral("Sport: Tenis"), 1}, {QStringLiteral("Hokej / Extraliga"), 20}};
            return true;
        }
    };
    QList<TRadekFiltru> seen;
    VytvorFiltrSpSo = [&seen] {
        auto p = std::make_unique<Picker>();
        // The dialog takes ownership of the picker it gets, so the test cannot look into it later.
        // This wrapper copies the offered rows out into `seen` instead.
        struct Record : TFiltrSpSoOkno {
            std::unique_ptr<Picker> p;
            QList<TRadekFiltru>* seen;
            bool Vyber(QList<TRadekFiltru>& r) override
            {
                // Runs first, because `given` is filled only by this call.
                const bool ok = p->Vyber(r);
                *seen = p->given;
                return ok;
            }
        };
        auto r = std::make_unique<Record>();
        r->p = std::move(p);
        r->seen = &seen;
        return std::unique_ptr<TFiltrSpSoOkno>(std::move(r));
    };
    f->FormShow();
    // The button was disabled while VytvorFiltrSpSo was empty; showing the form again takes notice
    // of the new one.
    EXPECT_TRUE(f->BDodaj->isEnabled());
    f->BDodaj->click();
    // The function holds a reference to the local `seen`, so it must not outlast the test. It is
    // cleared before the ASSERT below, which could leave the test early.
    VytvorFiltrSpSo = nullptr;
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].Text, QStringLiteral("Fotbal / Liga"));
    EXPECT_EQ(pwTexts(f->SSout), (QStringList{QStringLiteral("Sport: Tenis"), QStringLiteral("Hokej / Extraliga")}));
    EXPECT_EQ(ReadFilterFile(Ses(), false), (QStringList{QStringLiteral("Fotbal / Liga")}));  // not saved yet
}

}  // namespace
