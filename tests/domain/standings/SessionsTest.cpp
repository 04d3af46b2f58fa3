// Sessions side by side: each computes from its own data folder, and a computation without open
// data says so instead of finding nothing.
#include "domain/standings/Historic.h"
#include "domain/standings/PoradiVypocet.h"
#include "domain/tips/TipKolo.h"
#include "platform/db/Error.h"
#include "store/Progress.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/Session.h"
#include "support/TestData.h"

#include <QTemporaryDir>

namespace {

class SessionsTest : public DataTest {
protected:
    // A season of two teams and one played match in the data module `data` points at.
    struct Sezona {
        int kod = 0, domaci = 0, hoste = 0;
    };
    Sezona season(int goluDomaci, int goluHoste)
    {
        Sezona z;
        z.kod = addSeason(301, QStringLiteral("Liga"), 2024);
        db().exec(QStringLiteral("UPDATE Souteze SET Body = 67, Hodnoceni = 26, Kola = 1 WHERE \"Kod souteze\" = ?"),
                  {z.kod});
        z.domaci = addTeam(QStringLiteral("Domácí"), z.kod);
        z.hoste = addTeam(QStringLiteral("Hosté"), z.kod);
        const int m = addMatch(z.kod, z.domaci, z.hoste, day(2024, 3, 1), goluDomaci, goluHoste, 1);
        const int vysledek = goluDomaci > goluHoste ? 1 : goluDomaci < goluHoste ? 2 : 4;
        db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                  {QByteArray(1, char(vysledek)), m});
        return z;
    }
    // Block-0 points of each team after computing the season in `ses`.
    static std::pair<int, int> points(Session& ses, const Sezona& z)
    {
        TBufTymy tymy(ses);
        tymy.NactiTymy(z.kod);
        TVypocetTabulky& v = VypocetTabulky(ses);
        v.ZapomenZapasy();
        v.SpoctiCelouSezonu(tymy, z.kod);
        auto body = [&](int kod) {
            JedenTym* t = tymy.VratInfoOTymuPodleKodu(kod);
            EXPECT_TRUE(t && t->Statistika);
            return t && t->Statistika ? t->Statistika->Bil[0].Bodu : -1;
        };
        return {body(z.domaci), body(z.hoste)};
    }
};

TEST_F(SessionsTest, TwoDataFoldersComputeTheirOwnTables)
{
    // The second Session has its own folder and is never made current: whatever it computes
    // comes from what it was given.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session druha;
    druha.Folders.Program = dir.path();
    druha.Folders.SetDataFolder(dir.path());
    InstallTestDatabase(druha.Folders.Tables, druha.Folders.Tickets);
    druha.Data = std::make_unique<TData>(druha);
    druha.Data->Connect(druha.Folders.Tables, druha.Folders.Tickets);

    const Sezona prvniSezona = season(3, 0);
    TData* prvniData = data;
    data = druha.Data.get();
    const Sezona druhaSezona = season(0, 2);
    data = prvniData;

    EXPECT_NE(&VypocetTabulky(session()), &VypocetTabulky(druha));
    EXPECT_EQ(points(session(), prvniSezona), std::make_pair(3, 0));
    EXPECT_EQ(points(druha, druhaSezona), std::make_pair(0, 3));
    // Computing the second changed nothing of the first.
    EXPECT_EQ(points(session(), prvniSezona), std::make_pair(3, 0));
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 1);
    EXPECT_EQ(druha.Data->DBZon.scalar(QStringLiteral("SELECT count(*) FROM Zapasy")).toInt(), 1);
}

TEST_F(SessionsTest, AllTimeTableComputesMissingTablesOnTheSessionGiven)
{
    // The season has no stored table yet: the build computes it on the way, in the Session it
    // was given, while another one is current.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session druha;
    druha.Folders.Program = dir.path();
    druha.Folders.SetDataFolder(dir.path());
    InstallTestDatabase(druha.Folders.Tables, druha.Folders.Tickets);
    druha.Data = std::make_unique<TData>(druha);
    druha.Data->Connect(druha.Folders.Tables, druha.Folders.Tickets);
    season(1, 1);
    TData* prvniData = data;
    data = druha.Data.get();
    const Sezona z = season(0, 2);
    data = prvniData;

    TVolbyHistorie volby;
    volby.Liga = druha.Data->DBZon.scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {z.kod}).toInt();
    volby.Vsechny = true;
    NoProgress prubeh;
    const TVysledekHistorie r = SpoctiHistorii(druha, volby, prubeh);
    EXPECT_EQ(r.Sezon, 1);
    EXPECT_EQ(r.Spocteno, 1);
    auto body = [&](int tym) {
        return druha.Data->DBZon.scalar(QStringLiteral("SELECT BoduC FROM Historie WHERE KodTymu = ?"), {tym}).toInt();
    };
    EXPECT_EQ(body(z.domaci), 0);
    EXPECT_EQ(body(z.hoste), 3);
    EXPECT_EQ(count(QStringLiteral("PorTym")), 0);
    EXPECT_EQ(count(QStringLiteral("Historie")), 0);
}

TEST_F(SessionsTest, ComputationWithoutOpenDataRaisesTheTypedError)
{
    const Sezona z = season(1, 0);
    Session bezDat;
    TBufTymy tymy(bezDat);
    auto spocti = [&](Session& ses) { VypocetTabulky(ses).SpoctiCelouSezonu(tymy, z.kod); };
    auto kind = [](auto&& f) {
        try {
            f();
        } catch (const zdb::DbError& e) {
            return e.kind();
        }
        return zdb::DbError::General;
    };
    EXPECT_EQ(kind([&] { spocti(bezDat); }), zdb::DbError::NotOpen);

    TBufZapasy zapasy(session());
    TBufTymy mojeTymy(session());
    TNatipovaniKola kolo(session(), db(), zapasy, mojeTymy, VypocetTabulky(session()));
    db().close();
    EXPECT_EQ(kind([&] { spocti(session()); }), zdb::DbError::NotOpen);
    EXPECT_EQ(kind([&] { kolo.Spust(TNastaveniKola{}); }), zdb::DbError::NotOpen);
}

}  // namespace
