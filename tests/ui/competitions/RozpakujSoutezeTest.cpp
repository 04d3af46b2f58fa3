// The editor's unpack driver over packs made in the test: .vsl and .vys, the approval dialog,
// quick mode, broken packs, and the pack window it hands the tables to.
#include "ui/competitions/ZadSoute.h"

#include "domain/competitions/SeasonFixture.h"
#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/Pakovani.h"
#include "platform/archive/RarStore.h"
#include "platform/db/Database.h"
#include "store/Nastaveni.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/Odsouhla.h"
#include "ui/exchange/Pakovani.h"

#include "support/DialogResponder.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class RozpakujSouteze : public SeasonFixture {
protected:
    QTemporaryDir tam;  // the installation that made the pack
    std::unique_ptr<Session> zdroj;
    std::unique_ptr<TDataPakovani> src;
    std::unique_ptr<TZadaniSoutezi> okno;
    QList<QStringList> behy;  // the competitions each unpack run got
    QList<int> zapasyBehu;    // the pack matches each unpack run found in the pack tables
    void SetUp() override
    {
        SeasonFixture::SetUp();
        Ses().Settings.RychlaAktualizace = false;
        Ses().Cache<TStavRozpakovani>() = TStavRozpakovani();
        RegisterPakovaniS();
        RegisterOdsouhlasRozp();
        zdroj = std::make_unique<Session>();
        zdroj->Folders.SetDataFolder(tam.path());
        QDir().mkpath(zdroj->Folders.PackTemplate);
        src = std::make_unique<TDataPakovani>(*zdroj);
        zdb::Database& p = src->Pak();
        p.exec(QStringLiteral("INSERT INTO PSporty (Kod, Sport) VALUES (1, 'Fotbal')"));
        p.exec(QStringLiteral("INSERT INTO PakSout (\"Kod souteze\", Nazev, KodSport, Sezona, MinDatum, MaxDatum) "
                              "VALUES (7, 'Liga', 1, 2024, 45400, 45500)"));
        p.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, KodDom, KodHos) VALUES (7, 45450, 1, 1, 2)"));
        okno = std::make_unique<TZadaniSoutezi>();
    }
    void TearDown() override
    {
        okno.reset();
        for (int n : {PakovaniFormNumber, OdsouhlasRozpFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        src.reset();
        SeasonFixture::TearDown();
    }
    // The pack, limited to a span so the approval asks nothing about reloading.
    QByteArray vys()
    {
        const QString f = tam.filePath(QStringLiteral("liga.vys"));
        TZapisPaku co;
        co.Nazvy = {QStringLiteral("Liga")};
        co.Omezit = true;
        co.OdDat = 45400;
        co.DoDat = 45500;
        QString chyba;
        EXPECT_TRUE(ZapisPak(*src, f, {QStringLiteral("PSporty"), QStringLiteral("PakSout"), QStringLiteral("pakZap")}, co,
                             chyba))
            << chyba.toStdString();
        QFile in(f);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString p = folder() + QLatin1Char('/') + name;
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return p;
    }
    QString vsl(const QList<zarch::RarEntry>& entries)
    {
        const QString p = folder() + QStringLiteral("/liga.vsl");
        EXPECT_TRUE(zarch::WriteStoredRar(p, entries));
        return p;
    }
    void run(const QString& soubor, bool neukazuj = false)
    {
        okno->UzMam = true;
        okno->UzMamSoubor = soubor;
        okno->NeukazujSeznam = neukazuj;
        okno->RozpakujSouteze(true);
    }
    TPakovaniS* pakWindow()
    {
        auto* w = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
        w->BehRozpakovani = [this](TPakovaniS&, const QList<TPolozkaSeznamu>& v) {
            QStringList t;
            for (const TPolozkaSeznamu& p : v)
                t << p.Text;
            behy << t;
            zapasyBehu << pakCount("pakZap");
        };
        return w;
    }
    static QString pakSoubor() { return Ses().Folders.Pack + QStringLiteral("/zondal.sqlite"); }
    int pakCount(const char* table)
    {
        return Ses().Cache<TDataPakovani>().Pak().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    static int approve(QWidget* w)
    {
        auto* d = static_cast<TOdsouhlasRozp*>(w);
        EXPECT_TRUE(d->TlRozp->isEnabled());
        d->TlRozp->click();
        return 0;
    }
};

}  // namespace

TEST_F(RozpakujSouteze, VslIsUnpackedFromDocasAndHandedToThePackWindow)
{
    TPakovaniS* pak = pakWindow();
    const QString f = vsl({{QStringLiteral("liga.vys"), vys(), {}}});
    DialogResponder r;
    r.expectModal(&RozpakujSouteze::approve);
    run(f);
    r.verify();
    const QString docas = Ses().Folders.Update + QStringLiteral("/Docas/liga.vys");
    EXPECT_FALSE(QFile::exists(docas));
    EXPECT_TRUE(QFile::exists(f));
    EXPECT_EQ(pakCount("pakZap"), 1);
    EXPECT_FALSE(okno->ChybaAkt);
    EXPECT_TRUE(pak->isVisible());
    EXPECT_EQ(pak->O_Soubor, docas);
    EXPECT_EQ(pak->TedSoubor, QStringLiteral("liga.vys"));
    EXPECT_EQ(pak->O_OdDat, 45400);
    EXPECT_EQ(pak->O_DoDat, 45500);
    EXPECT_FALSE(pak->Zapakovat);
    EXPECT_FALSE(pak->ChciDal);
    EXPECT_TRUE(pak->MamActivate);
    ASSERT_EQ(pak->DostSout->count(), 1);
    EXPECT_EQ(pak->DostSout->item(0)->text(), QStringLiteral("Liga"));
    EXPECT_TRUE(behy.isEmpty());
    // The approval dialog is freed after each call.
    EXPECT_EQ(ExistingForm(OdsouhlasRozpFormNumber), nullptr);
    // The pack's tables stay while the window shows them and go with it.
    EXPECT_TRUE(QFile::exists(pakSoubor()));
    pak->close();
    EXPECT_FALSE(QFile::exists(pakSoubor()));
}

TEST_F(RozpakujSouteze, RefusedArchivesUnpackNothing)
{
    pakWindow();
    const QString poskozen = QStringLiteral("\"liga.vsl\" nelze rozbalit - zřejmě je poškozen.");
    const QList<QList<zarch::RarEntry>> cases = {
        {{QStringLiteral("../liga.vys"), vys(), {}}},
        {{QStringLiteral("liga.vys"), vys(), {}}, {QStringLiteral("jina.vys"), vys(), {}}},
    };
    for (const auto& entries : cases) {
        const QString f = vsl(entries);
        DialogResponder r;
        r.expectMessage(poskozen);
        run(f);
        r.verify();
        EXPECT_EQ(pakCount("pakZap"), 0);
    }
    // A program: told so, nothing copied.
    {
        const QString f = vsl({{QStringLiteral("zondal.exe"), QByteArray("MZ"), {}}});
        DialogResponder r;
        r.expectMessage(QStringLiteral("obsahuje program zondal.exe"));
        run(f);
        r.verify();
        EXPECT_EQ(r.messages().first().type, mtWarning);
        EXPECT_FALSE(QFile::exists(Ses().Folders.Data + QStringLiteral("/zondal.exe")));
        EXPECT_TRUE(QDir(Ses().Folders.Update + QStringLiteral("/Docas")).entryList(QDir::Files).isEmpty());
    }
    // A text file named .vsl; "update.dat"; a cancelled open dialog.
    {
        DialogResponder r;
        r.expectMessage(poskozen);
        run(file(QStringLiteral("liga.vsl"), "plain text\n"));
        r.verify();
    }
    {
        DialogResponder r;
        run(file(QStringLiteral("update.dat"), vys()));
        r.verify();
        EXPECT_TRUE(r.messages().isEmpty());
    }
    {
        DialogResponder r;
        r.expectOpenFile(QString());
        okno->UzMam = false;
        okno->RozpakujSouteze(true);
        r.verify();
        ASSERT_EQ(r.messages().size(), 1);
        EXPECT_EQ(r.messages().first().caption, QStringLiteral("Wpisz nazwę pliku z którego chcesz wgrać wyniki"));
        EXPECT_EQ(r.messages().first().filter,
                  QStringLiteral("Zapakované výsledky|*.vys;*.vsl;update.dat|Detaily o tenistech|*.ten"));
    }
    EXPECT_EQ(pakCount("pakZap"), 0);
}

TEST_F(RozpakujSouteze, BrokenKeyStopsBeforeThePackWindow)
{
    TPakovaniS* pak = pakWindow();
    zdb::TableDef d = PakDefinice(*NajdiPakTabulku(QStringLiteral("pakZap")));
    d.primaryKey.clear();
    d.indexes.clear();
    src->Pak().dropTable(QStringLiteral("pakZap"));
    src->Pak().ensureTable(d);
    for (int i = 0; i < 2; ++i)
        src->Pak().exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu) VALUES (7, 45450, 1)"));
    const QString f = file(QStringLiteral("liga.vys"), vys());
    DialogResponder r;
    r.expectModal(&RozpakujSouteze::approve);
    r.expectMessage(QStringLiteral("Je porušen soubor PakZap. Není možné pokračovat v aktualizaci."));
    run(f);
    r.verify();
    EXPECT_TRUE(okno->ChybaAkt);
    EXPECT_FALSE(pak->isVisible());
    EXPECT_TRUE(pak->O_Soubor.isEmpty());
    EXPECT_FALSE(QFile::exists(pakSoubor()));  // no window goes on with them
}

TEST_F(RozpakujSouteze, QuickModeAsksNothingAndClosesThePackWindow)
{
    Ses().Settings.RychlaAktualizace = true;
    TPakovaniS* pak = pakWindow();
    const QString f = file(QStringLiteral("liga.vys"), vys());
    DialogResponder r;
    run(f, true);
    r.verify();
    EXPECT_TRUE(r.messages().isEmpty());
    EXPECT_FALSE(pak->isVisible());
    EXPECT_EQ(behy, QList<QStringList>{QStringList{QStringLiteral("Liga")}});
    EXPECT_EQ(zapasyBehu, QList<int>{1});
    EXPECT_TRUE(QFile::exists(f));  // a .vys given is never deleted
    // The run over, the window closed: the pack's tables are gone.
    EXPECT_FALSE(QFile::exists(pakSoubor()));
}

// A pack that is not unpacked leaves the tables of the pack the pack window shows; with no window
// showing a pack, nothing of the tables is left.
TEST_F(RozpakujSouteze, CancelledApprovalLeavesThePackTables)
{
    TPakovaniS* pak = pakWindow();
    {
        DialogResponder r;
        r.expectModal(&RozpakujSouteze::approve);
        run(file(QStringLiteral("prvni.vys"), vys()));
        r.verify();
    }
    ASSERT_TRUE(pak->isVisible());
    Ses().Cache<TDataPakovani>().Pak().exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES ('earlier')"));
    // Another pack, of two matches.
    src->Pak().exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, KodDom, KodHos) VALUES (7, 45451, 2, 2, 1)"));
    const QString f = file(QStringLiteral("liga.vys"), vys());
    DialogResponder r;
    r.expectModal(mrAbort);
    run(f);
    r.verify();
    EXPECT_EQ(pakCount("PAKSEZN"), 1);
    EXPECT_EQ(pakCount("pakZap"), 1);
    // A truncated pack: the reader's message, nothing unpacked.
    QByteArray cut = vys();
    cut.chop(50);
    const QString g = file(QStringLiteral("cut.vys"), cut);
    r.expectModal(&RozpakujSouteze::approve);
    r.expectMessage(QStringLiteral("Je porušen soubor cut.vys. Není možné pokračovat v aktualizaci."));
    run(g);
    r.verify();
    EXPECT_EQ(pakCount("PAKSEZN"), 1);
    EXPECT_EQ(pakCount("pakZap"), 1);
    EXPECT_TRUE(pak->isVisible());
    // The window closed, a cancelled approval or a truncated pack leaves no pack tables behind.
    pak->close();
    for (const QString& soubor : {f, g}) {
        if (soubor == f) {
            r.expectModal(mrAbort);
        } else {
            r.expectModal(&RozpakujSouteze::approve);
            r.expectMessage(QStringLiteral("Je porušen soubor cut.vys. Není možné pokračovat v aktualizaci."));
        }
        run(soubor);
        r.verify();
        EXPECT_FALSE(QFile::exists(pakSoubor())) << soubor.toStdString();
    }
}

// A .ten that is no tennis archive is refused with its reason and not counted as loaded, so the
// update window does not list it; a text file named .ten, a pack renamed so.
TEST_F(RozpakujSouteze, AForeignTenIsToldAndNotLoaded)
{
    pakWindow();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"detaily.ten", "plain text\n"}, {"liga.ten", vys()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString f = file(QString::fromLatin1(c.name), c.bytes);
        DialogResponder r;
        r.expectMessage(QLatin1Char('"') + QString::fromLatin1(c.name)
                        + QStringLiteral("\" není archiv s detaily o tenistech (nelze jej rozbalit). Nic nebylo načteno."));
        okno->UzMam = true;
        okno->UzMamSoubor = f;
        okno->NeukazujSeznam = true;
        EXPECT_FALSE(okno->RozpakujSouteze(true));
        r.verify();
        EXPECT_EQ(r.messages().first().type, mtError);
    }
}
