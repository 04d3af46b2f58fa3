// A user who only looks: every window the registry makes and every window a main-window
// command opens, over real seasons with odds, a ticket series of every kind, a catalogue of bet
// systems and a tennis draw, is opened, turned through its pages, its grids run from the first
// row to the last, and closed. Looking writes nothing, reports nothing, asks nothing.
#include "NemeckyProgram.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "support/WindowCheck.h"

#include "domain/tickets/TicketEvaluation.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/exchange/Odsouhla.h"
#include "domain/tickets/TicketStore.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/GridView.h"
#include "platform/ui/TForm.h"
#include "store/Changes.h"
#include "store/PackedFields.h"

#include <QAbstractItemView>
#include <QListView>
#include <QTableView>
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// What the process writes to its standard error while it lives.
class ProChybovyVystup {
public:
    ProChybovyVystup()
    {
        if (!soubor_.open())
            return;
        std::fflush(stderr);
        puvodni_ = ::dup(2);
        ::dup2(soubor_.handle(), 2);
    }
    ~ProChybovyVystup() { vrat(); }
    QString text()
    {
        vrat();
        soubor_.seek(0);
        return QString::fromLocal8Bit(soubor_.readAll());
    }

private:
    void vrat()
    {
        if (puvodni_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(puvodni_, 2);
        ::close(puvodni_);
        puvodni_ = -1;
    }
    QTemporaryFile soubor_;
    int puvodni_ = -1;
};

// The rows that differ between two snapshots of a database, a few per table; rows changed in
// place name the columns that changed (`sloupce`: a table's column names).
QStringList ProRozdily(const std::map<QString, QStringList>& pred, const std::map<QString, QStringList>& po,
                       const std::function<QStringList(const QString&)>& sloupce)
{
    QStringList r;
    std::set<QString> tabulky;
    for (const auto& [t, _] : pred)
        tabulky.insert(t);
    for (const auto& [t, _] : po)
        tabulky.insert(t);
    for (const QString& t : tabulky) {
        const QStringList a = pred.count(t) ? pred.at(t) : QStringList();
        const QStringList b = po.count(t) ? po.at(t) : QStringList();
        if (a == b)
            continue;
        if (a.size() == b.size()) {
            const QStringList jmena = sloupce(t);
            int n = 0;
            for (int i = 0; i < a.size() && n < 3; ++i) {
                if (a[i] == b[i])
                    continue;
                ++n;
                const QStringList x = a[i].split(QLatin1Char('|')), y = b[i].split(QLatin1Char('|'));
                QStringList zmeny;
                for (int c = 0; c < std::min(x.size(), y.size()); ++c)
                    if (x[c] != y[c])
                        zmeny << QStringLiteral("%1 %2 -> %3").arg(jmena.value(c, QString::number(c)), x[c], y[c]);
                r << QStringLiteral("%1 row %2 (%3): %4").arg(t).arg(i).arg(x.value(0), zmeny.join(QStringLiteral(", ")));
            }
            continue;
        }
        int n = 0;
        for (const QString& radek : a)
            if (!b.contains(radek) && n++ < 3)
                r << QStringLiteral("%1 - %2").arg(t, radek.left(160));
        for (const QString& radek : b)
            if (!a.contains(radek) && n++ < 6)
                r << QStringLiteral("%1 + %2").arg(t, radek.left(160));
    }
    return r;
}

// The lines of the standard error but the offscreen platform's notes on window calls it
// cannot honour.
QStringList ProBezSumu(const QString& text)
{
    QStringList r;
    for (const QString& l : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!l.startsWith(QLatin1String("This plugin does not support")))
            r << l;
    return r;
}

// Guarded pointers to widgets that walking the others may free.
template <class W>
QList<QPointer<W>> ProHlidane(const QList<W*>& widgety)
{
    QList<QPointer<W>> r;
    for (W* w : widgety)
        r << QPointer<W>(w);
    return r;
}

// One finding a line, for the failure's text.
std::string ProText(const QStringList& radky)
{
    return radky.join(QLatin1Char('\n')).toStdString();
}

// Panes that stay empty over this fixture, rightly: they are filled on the user's request, or
// the fixture holds none of their data.
bool ProPrazdnaPravem(QWidget* okno, QWidget* mrizka)
{
    static const QStringList prazdne{
        // No ranking ladders, players, transfers, injuries, player ratings, links, groupings,
        // related competitions, events or positions of a sport, tennis doubles, success of tips.
        QStringLiteral("TATPPoradiOkno Mrizka"), QStringLiteral("TOTymu Mrizka"), QStringLiteral("TOTymu MrizkaPrest"),
        QStringLiteral("TOTymu MrizkaZran"), QStringLiteral("TPrestupyHracu Mrizka"), QStringLiteral("THodnoceniHracu Mrizka"),
        QStringLiteral("TOdkazyInt Mriz"), QStringLiteral("TZadaniSeskupeni Mrizka"), QStringLiteral("TZadaniSoutezi DBGSesk"),
        QStringLiteral("TFSouvisi Cleny"), QStringLiteral("TZadaniSportu GAkce"), QStringLiteral("TZadaniSportu GPosty"),
        QStringLiteral("TTipovani GCt1"), QStringLiteral("TUspesnostTipu DBGrid1"),
        // The leagues list opens on a sport with no league here (the fixture's league is of a
        // second "Fotbal").
        QStringLiteral("TNazevLigy Mrizka"),
        // The two players met no opponent in common.
        QStringLiteral("TTipovani GProti"),
        // The tips service's forum is out of reach in tests.
        QStringLiteral("TFForum M"),
        // The odds scanners and the history of a season's statistics fill on the user's command.
        QStringLiteral("TFStazeneKursy Mrizka"), QStringLiteral("TFSureBet Mrizka"), QStringLiteral("TFValueBet Mrizka"),
        QStringLiteral("TFZmenyKursu Mrizka"), QStringLiteral("TStatistikaSouteze StrHistorie"),
    };
    return prazdne.contains(QStringLiteral("%1 %2").arg(zui::windowClassName(okno), mrizka->objectName()));
}

// A window by its class and caption, for the reports.
QString ProJmeno(QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(zui::windowClassName(w), w->windowTitle());
}

class ProchazkaOkenTest : public NemeckyProgramTest<OddsTest> {
protected:
    void SetUp() override
    {
        NemeckyProgramTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        QObject::connect(&Ses().Changed, &Changes::problemFound, &Ses().Changed,
                         [this](const QString& text, int) { hlaseni << QStringLiteral("%1: %2").arg(kde, text); });
        // A user who has looked at the seasons before: the tables and statistics the program
        // stores when a season's table is first shown are there.
        for (const int s : {sezona, starsi, starsi + 1, season, tenis}) {
            uvod->PrejdiNaSoutezKod(s);
            for (const char* prikaz : {"XTabulka", "MHistorie", "MStatistika", "MUmisteni"})
                if (auto* a = uvod->findChild<QAction*>(QString::fromLatin1(prikaz)); a && a->isEnabled())
                    a->trigger();
            QCoreApplication::processEvents();
            for (const QPointer<QWidget>& w : nova({}))
                if (w)
                    zavri(w);
        }
        uvod->PrejdiNaSoutezKod(sezona);
        odpovedi.allowAnyMessage(mrOk);
        odpovedi.allowAnyDialog([this](QWidget* w) {
            // Closed as its Cancel closes it, looked at first unless every answer is Cancel.
            if (storno)
                zavri(w);
            else
                projdi(w, QStringLiteral("modal ") + ProJmeno(w));
            return int(mrCancel);
        });
    }

    void pridejData() override
    {
        setNow(ztext::toDayNumber(Dnes) + 10 * Hour);
        // The user works offline: no update check goes out.
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        IniFile ini(folder() + QStringLiteral("/Konfig/Zondal9.INI"));
        ini.writeBool(QStringLiteral("Zondal"), QStringLiteral("KontrolovatWEB"), false);
        ASSERT_TRUE(ini.save());
        pridejKursy();
        pridejTikety();
        pridejPavouka();
    }

    // The English season of the odds fixture with its odds, and the coming German rounds
    // quoted by three bookmakers twice (a week and a day before), with the fixture's odds.
    void pridejKursy()
    {
        const int kancl = addBookmaker(QStringLiteral("Tipsport"));
        addEplSeason(season, kancl, 99, true, true);
        const QList<int> kancelare{kancl, addBookmaker(QStringLiteral("Fortuna")),
                                   addBookmaker(QStringLiteral("Bet-At-Home"), QStringLiteral("AUT"))};
        const QList<EplRow> radky = eplRows(QStringLiteral("odds-epl-2006-2007.csv"));
        const double dnes = ztext::toDayNumber(Dnes);
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT KodZapasu, Datum FROM Zapasy WHERE Soutez = ? AND Datum > ? AND Datum < ? "
                                "ORDER BY Datum, KodZapasu"));
        q.setParams({sezona, dnes, dnes + 14});
        q.open();
        int i = 0;
        for (; !q.eof(); q.next(), ++i) {
            const EplRow& r = radky.at(i % radky.size());
            const int z = q.field(QStringLiteral("KodZapasu")).asInt();
            const double datum = q.field(QStringLiteral("Datum")).asFloat();
            for (int b = 0; b < kancelare.size(); ++b) {
                const double m = 1 + 0.02 * (b - 1);
                addOdds(z, kancelare[b], 1, std::min(datum - 7, dnes - 1), odds(r.k1 * m, r.k0, r.k2 / m));
                addOdds(z, kancelare[b], 1, std::min(datum - 1, dnes), odds(r.k1, r.k0 * m, r.k2, 1.2, 1.3, 1.25));
            }
        }
        ASSERT_GT(i, 0);
        Ses().Choice.TedKancl = kancl;
    }

    // A series with a ticket of every kind on the last played German round, each counted by
    // the program as the ticket window counts it; a catalogue with a system of four.
    void pridejTikety()
    {
        zdb::Database& t = data->DBTikety;
        const int kancl = db().scalar(QStringLiteral("SELECT min(Kod) FROM Kancelare")).toInt();
        const int system = put(t, "Rozpis",
                               {{"Rozpis", "4/3"}, {"PocetSP", 4}, {"AKO", 3}, {"Garance", 1}, {"Sloupcu", 4},
                                {"Popis", "Cztery zakłady po trzy"}},
                               "Kod");
        const int sloupce[4][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
        for (int c = 0; c < 4; ++c)
            for (int sp : sloupce[c])
                put(t, "RSl", {{"IDRozp", system}, {"Sloupec", c + 1}, {"SP", sp}});
        const int serie = put(t, "TIKSERIE", {{"Nazev", "Bundesliga 2024/25"}}, "KodSerie");
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT KodZapasu, Datum, KodDom, KodHos, GoluDomaci, GoluHoste FROM Zapasy "
                                "WHERE Soutez = ? AND Odehrano = 1 ORDER BY Datum DESC, KodZapasu LIMIT 4"));
        q.setParams({sezona});
        q.open();
        struct Polozka {
            int zapas, domaci, hoste;
            double datum;
            QString tip, stav;
        };
        std::vector<Polozka> polozky;
        for (; !q.eof(); q.next()) {
            const int gd = q.field(QStringLiteral("GoluDomaci")).asInt(), gh = q.field(QStringLiteral("GoluHoste")).asInt();
            polozky.push_back({q.field(QStringLiteral("KodZapasu")).asInt(), q.field(QStringLiteral("KodDom")).asInt(),
                               q.field(QStringLiteral("KodHos")).asInt(), q.field(QStringLiteral("Datum")).asFloat(),
                               QStringLiteral("1"), gd > gh ? QStringLiteral("A") : QStringLiteral("N")});
        }
        ASSERT_EQ(polozky.size(), 4u);
        TTicketStore st(session());
        st.Otevri();
        for (int druh = DruhAku; druh <= DruhKatalog; ++druh) {
            const int tiket = put(t, "Tikety",
                                  {{"Serie", serie}, {"Kancelar", kancl}, {"NVklad", 100}, {"VKLAD", 100}, {"MP", 0.05},
                                   {"BONIFIKACE", 1.0}, {"TypTiketu", druh}, {"RK", druh == DruhKatalog ? system : 0},
                                   {"Zapasy", true}, {"KOMBINATOR", druh == DruhKombinator || druh == DruhMaxiKombi},
                                   {"Sazka", 0}, {"DatumPodani", std::floor(polozky.back().datum) - 1}},
                                  "KODTIKETU");
            int n = 0;
            for (const Polozka& p : polozky) {
                ++n;
                if (druh == DruhKatalog)
                    put(t, "rv", {{"KodT", tiket}, {"Sl", n}, {"Vklad", 25}, {"NVklad", 25}});
                put(t, "TikZapas",
                    {{"ZTIKETU", tiket}, {"KODZAPASU", p.zapas}, {"SOUTEZ", sezona}, {"KodD", p.domaci}, {"KodH", p.hoste},
                     {"DOMACI", TeamName(session(), p.domaci)}, {"HOSTE", TeamName(session(), p.hoste)}, {"KURS", 1.5 + 0.25 * n},
                     {"TypSazky", 1}, {"Tip", p.tip}, {"STAV", p.stav}, {"DATUM", p.datum},
                     {"OznaceniZap", QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))},
                     {"CISLOUDALOSTI", QString::number(100 + n)}},
                    "KODUDALOSTI");
            }
            ASSERT_TRUE(st.VyberSerii(serie));
            ASSERT_TRUE(st.VyberTiket(tiket));
            SpoctiTiket(st, true);
            // The system's total odds are its four columns' odds added up (7.875 + 8.75 +
            // 9.84375 + 11.25); every column holds a lost bet.
            if (druh == DruhKatalog)
                t.exec(QStringLiteral("UPDATE Tikety SET KURS = 37.72, ZISK = -100 WHERE KODTIKETU = ?"), {tiket});
        }
        st.Zavri();
        Ses().Settings.TikSer = serie;
    }

    // The last rounds of a women's tennis tournament: its quarter-finals, semi-finals and final.
    void pridejPavouka()
    {
        for (int kod : {301, 303})
            if (count(QStringLiteral("SPORTY"), QStringLiteral("Kod = ?"), {kod}) == 0)
                put(db(), "SPORTY", {{"Kod", kod}, {"Sport", kod == 303 ? QStringLiteral("Tenis - ženy") : QStringLiteral("Fotbal")}});
        db().exec(QStringLiteral("UPDATE SPORTY SET NasazujeSe = (Kod = 303)"));
        const int liga = addLeague(QStringLiteral("Australian Open"), 303);
        const int s = tenis = addSeason(303, QStringLiteral("Australian Open"), 2024, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET JenPlayOff = 1, Sout = 7, Tipovat = 1, Tip0 = 1, ZadatDatum = 1, "
                                 "Tipovani = (SELECT min(Kod) FROM NastTip) WHERE \"Kod souteze\" = ?"),
                  {s});
        std::map<QString, int> hracky;
        for (const char* j : {"Sabalenka, Aryna", "Krejčíková, Barbora", "Gauff, Coco", "Kostyuk, Marta",
                              "Yastremska, Dayana", "Nosková, Linda", "Zheng, Qinwen", "Kalinskaya, Anna"})
            hracky[QString::fromUtf8(j)] = addTeam(QString::fromUtf8(j), s);
        auto hraje = [&](const char* a, const char* b, int kolo, int sa, int sb, int den) {
            const int m = addMatch(s, hracky.at(QString::fromUtf8(a)), hracky.at(QString::fromUtf8(b)), day(2024, 1, den), sa, sb, kolo);
            db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1, Vysledek = ? WHERE KodZapasu = ?"),
                      {ByteVariant(static_cast<uint8_t>(sa > sb ? 1 : 2)), m});
        };
        hraje("Sabalenka, Aryna", "Krejčíková, Barbora", -3, 2, 0, 23);
        hraje("Gauff, Coco", "Kostyuk, Marta", -3, 2, 1, 23);
        hraje("Yastremska, Dayana", "Nosková, Linda", -3, 2, 0, 24);
        hraje("Zheng, Qinwen", "Kalinskaya, Anna", -3, 2, 1, 24);
        hraje("Sabalenka, Aryna", "Gauff, Coco", -2, 2, 0, 25);
        hraje("Zheng, Qinwen", "Yastremska, Dayana", -2, 2, 0, 25);
        hraje("Sabalenka, Aryna", "Zheng, Qinwen", -1, 2, 0, 27);
    }

    // What the picture of `okno` shows wrong now: controls past its edges, cut texts of
    // controls and grid columns, grids without a row.
    void prohledni(QWidget* okno)
    {
        auto nalez = [this](const QString& ovladac, const QString& co) {
            vzhled.insert(QStringLiteral("%1 | %2 | %3").arg(kde, ovladac, co));
        };
        QWidget* w = okno->window();
        // What the user sees once the layouts the last changes asked for are done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Pictures of what is looked at, for the reader, when asked for.
        if (const QString kam = TestPicturesAsked(); !kam.isEmpty() && w->isVisible())
            w->grab().save(QStringLiteral("%1/%2 %3.png")
                               .arg(kam)
                               .arg(++obrazku, 4, 10, QLatin1Char('0'))
                               .arg(QString(kde).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ]")), QString()).left(60)));
        for (const QString& o : ObrPresahujici(w))
            nalez(o, QStringLiteral("past the edge"));
        for (const QString& o : ObrOrezaneOvladace(w))
            nalez(o, QStringLiteral("cut"));
        for (GridView* g : okno->findChildren<GridView*>()) {
            if (!g->isVisibleTo(w))
                continue;
            for (const QString& c : ObrOrezaneSloupce(*g, true))
                nalez(g->objectName(), c);
            // An empty pane is wrong only where the fixture holds its data: in a window a
            // command opened over the chosen season (the registry makes windows bare, without
            // the subject their command gives them).
            if (sPredmetem && ObrPrazdnaMrizka(*g) && !ProPrazdnaPravem(w, g))
                nalez(g->objectName(), QStringLiteral("empty"));
            if (ObrPrazdnoVPohledu(*g))
                nalez(g->objectName(), QStringLiteral("empty in view, its data scrolled away"));
        }
        // What the grids and lists paint: a value cut, elided, or run into the next one.
        for (QAbstractItemView* v : okno->findChildren<QAbstractItemView*>()) {
            if (!v->isVisibleTo(w) || !(qobject_cast<QTableView*>(v) || qobject_cast<QListView*>(v)))
                continue;
            for (const QString& c : ObrNecitelneBunky(*v))
                nalez(v->objectName(), c);
        }
    }

    // Moves the cursor of every grid of `okno` shown now to its first row and to its last.
    void kurzory(QWidget* okno)
    {
        prohledni(okno);
        QPointer<QWidget> o(okno);
        for (const QPointer<QAbstractItemView>& p : ProHlidane(okno->findChildren<QAbstractItemView*>())) {
            if (!o || !p || !p->isVisibleTo(okno) || !p->model() || p->model()->rowCount() == 0)
                continue;
            for (Qt::Key k : {Qt::Key_Home, Qt::Key_End}) {
                if (!p)
                    break;
                QKeyEvent e(QEvent::KeyPress, k, Qt::ControlModifier);
                QCoreApplication::sendEvent(p, &e);
                QCoreApplication::processEvents();
            }
        }
        // The last rows as they show now.
        if (o)
            prohledni(o);
    }

    // Every page of the tab controls of `koren` shown now, those on a page when it is shown.
    void stranky(QWidget* okno, QWidget* koren)
    {
        auto vnoreny = [koren](QWidget* w) {
            for (QWidget* p = w->parentWidget(); p && p != koren; p = p->parentWidget())
                if (qobject_cast<QTabWidget*>(p) || qobject_cast<QToolBox*>(p))
                    return true;
            return false;
        };
        QPointer<QWidget> k(koren);
        for (const QPointer<QTabWidget>& p : ProHlidane(koren->findChildren<QTabWidget*>())) {
            if (!k || !p || vnoreny(p) || !p->isVisibleTo(okno))
                continue;
            for (int i = 0; p && i < p->count(); ++i) {
                if (!p->isTabEnabled(i) || !p->isTabVisible(i))
                    continue;
                p->setCurrentIndex(i);
                QCoreApplication::processEvents();
                if (p) {
                    kurzory(p->widget(i));
                    stranky(okno, p->widget(i));
                }
            }
        }
        if (!k)
            return;
        for (const QPointer<QToolBox>& p : ProHlidane(koren->findChildren<QToolBox*>())) {
            if (!k || !p || vnoreny(p) || !p->isVisibleTo(okno))
                continue;
            for (int i = 0; p && i < p->count(); ++i) {
                if (!p->isItemEnabled(i))
                    continue;
                p->setCurrentIndex(i);
                QCoreApplication::processEvents();
                if (p)
                    kurzory(p->widget(i));
            }
        }
        // Tab bars of their own switch what the window shows below them.
        if (!k)
            return;
        for (const QPointer<QTabBar>& p : ProHlidane(koren->findChildren<QTabBar*>())) {
            if (!k || !p || qobject_cast<QTabWidget*>(p->parentWidget()) || vnoreny(p) || !p->isVisibleTo(okno))
                continue;
            for (int i = 0; p && i < p->count(); ++i) {
                if (!p->isTabEnabled(i))
                    continue;
                p->setCurrentIndex(i);
                QCoreApplication::processEvents();
                if (p)
                    kurzory(okno);
            }
        }
    }

    // Shows the window as its command does, looks at everything in it and closes it.
    void projdi(QWidget* w, const QString& jmeno)
    {
        QPointer<QWidget> p(w);
        const QString predtim = kde;
        kde = jmeno;
        const long long zapsanoPred = zapsano();
        if (!w->isVisible()) {
            if (auto* f = dynamic_cast<TForm*>(w); f && w->isWindow())
                f->Show();
            else
                w->show();
        }
        QCoreApplication::processEvents();
        if (p && p->isWindow()) {
            if (const QString m = ObrMimoObrazovku(p); !m.isEmpty())
                vzhled.insert(QStringLiteral("%1 | window | %2").arg(kde, m));
        }
        if (p)
            kurzory(p);
        if (p)
            stranky(p, p);
        if (p)
            vedlejsi(p);
        if (p)
            zavri(p);
        zpravyOkna();
        if (const long long n = zapsano() - zapsanoPred; n > 0)
            zapisy << QStringLiteral("%1: %2 rows written").arg(kde).arg(n);
        kde = predtim;
    }

    // The windows a window's commands open beside it only to be looked at (the ticket
    // window's totals and its series statistics), each walked in turn.
    void vedlejsi(QWidget* okno)
    {
        static const std::map<QString, QStringList> prikazy{
            {QStringLiteral("TSeznamTiketu"), {QStringLiteral("BCelkem"), QStringLiteral("BVse"), QStringLiteral("MInfo")}}};
        const auto it = prikazy.find(zui::windowClassName(okno));
        if (it == prikazy.end())
            return;
        QPointer<QWidget> o(okno);
        for (const QString& jmeno : it->second) {
            auto* a = o ? o->findChild<QAction*>(jmeno) : nullptr;
            if (!a || !a->isEnabled())
                continue;
            const std::set<QWidget*> pred = otevrena();
            a->trigger();
            QCoreApplication::processEvents();
            for (const QPointer<QWidget>& w : nova(pred))
                if (w)
                    projdi(w, QStringLiteral("%1 from %2").arg(ProJmeno(w), jmeno));
        }
    }

    static void zavri(QWidget* w)
    {
        QPointer<QWidget> p(w);
        if (auto* f = dynamic_cast<TForm*>(w); f && w->isWindow())
            f->Close();
        else if (w->isWindow())
            w->close();
        else
            w->hide();
        QCoreApplication::processEvents();
        if (p && p->isWindow() && p->isVisible())
            p->hide();
    }

    // What differs from `pred` now, but the writes of windows whose mends are pending.
    QStringList rozdily(const std::map<QString, QStringList>& pred)
    {
        static const QStringList cekajici{
            // The seasons editor stores the season it shows: empty check fields become 0.
            QStringLiteral("ZapsanPavouk NULL -> 1:0, Nezobrazit NULL -> 1:0"),
            // The success of the program's tips per season, counted and stored by a look.
            QStringLiteral("UspSoutez + "),
            // The forum adds its row of the user's own sent tips when it first opens.
            QStringLiteral("Uziv + 1:0|3:\"MNOU ODESLANÉ\""),
        };
        QStringList r;
        for (const QString& d : ProRozdily(pred, obsah(), [this](const QString& t) { return sloupce(t); }))
            if (std::none_of(cekajici.begin(), cekajici.end(), [&d](const QString& c) { return d.contains(c); }))
                r << d;
        return r;
    }

    // The column names of a table of the snapshots.
    QStringList sloupce(const QString& t)
    {
        const bool tikety = t.startsWith(QLatin1String("TIKETY/"));
        zdb::Database& db = tikety ? data->DBTikety : data->DBZon;
        sqlite3_stmt* st = nullptr;
        const QString sql = QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(zdb::Database::quoted(tikety ? t.mid(7) : t));
        QStringList r;
        if (sqlite3_prepare_v2(db.handle(), sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                r << QString::fromUtf8(sqlite3_column_name(st, c));
        sqlite3_finalize(st);
        return r;
    }

    // Rows written so far through both databases' connections.
    long long zapsano() const
    {
        return sqlite3_total_changes64(data->DBZon.handle()) + sqlite3_total_changes64(data->DBTikety.handle());
    }

    // The messages shown since the last call, with the window they came from.
    void zpravyOkna()
    {
        const auto& m = odpovedi.messages();
        for (; videno < m.size(); ++videno) {
            const DialogResponder::Record& r = m[videno];
            if (r.kind != DialogResponder::Kind::Message)
                continue;
            (r.buttons.size() > 1 || r.type == mtConfirmation ? dotazy : sdeleni)
                << QStringLiteral("%1: %2").arg(kde, r.text);
        }
    }

    // The windows shown now apart from the main window.
    std::set<QWidget*> otevrena() const
    {
        std::set<QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != uvod.get())
                r.insert(w);
        for (int n = 0; n < PocetFormularu; ++n)
            if (QWidget* w = ExistingForm(n); w && w->isVisible() && !w->isWindow())
                r.insert(w);
        return r;
    }

    // Every window of the registry not walked yet. Not the results download, which asks the
    // update service as it opens, nor the approval of a pack's content, which only unpacking
    // opens with its file.
    void registr()
    {
        for (int n = 0; n < PocetFormularu; ++n) {
            if (!FormFactoryRegistered(n) || n == VyslInternetFormNumber || n == OdsouhlasRozpFormNumber
                || !prosla.insert(n).second)
                continue;
            kde = QStringLiteral("registry %1").arg(n);
            QWidget* w = EnsureForm(n);
            zpravyOkna();
            if (!w) {
                ADD_FAILURE() << "the registry made no window " << n;
                continue;
            }
            projdi(w, QStringLiteral("%1 (%2)").arg(ProJmeno(w)).arg(n));
            for (const QPointer<QWidget>& dalsi : nova({}))
                if (dalsi)
                    projdi(dalsi, QStringLiteral("%1 from %2").arg(ProJmeno(dalsi)).arg(n));
        }
    }

    // The windows shown now that are not in `pred`; walking one may free another.
    QList<QPointer<QWidget>> nova(const std::set<QWidget*>& pred) const
    {
        QList<QPointer<QWidget>> r;
        for (QWidget* w : otevrena())
            if (!pred.count(w))
                r << QPointer<QWidget>(w);
        return r;
    }

    // The walk: the main window's pages, every window of the registry, then every command of
    // the main window that opens a window.
    void prochazka()
    {
        for (const QPointer<QWidget>& w : nova({}))
            if (w)
                zavri(w);
        kde = QStringLiteral("TUvod");
        kurzory(uvod.get());
        stranky(uvod.get(), uvod.get());
        zpravyOkna();
        registr();
        sPredmetem = true;
        for (const int s : {sezona, tenis}) {
            for (QObject* o : prikazy(s == tenis)) {
                const std::set<QWidget*> pred = otevrena();
                kde = QStringLiteral("command %1 on %2").arg(o->objectName()).arg(s);
                const long long zapsanoPred = zapsano();
                uvod->PrejdiNaSoutezKod(s);
                if (auto* a = qobject_cast<QAction*>(o))
                    a->trigger();
                else if (auto* b = qobject_cast<QAbstractButton*>(o))
                    b->click();
                QCoreApplication::processEvents();
                zpravyOkna();
                if (const long long n = zapsano() - zapsanoPred; n > 0)
                    zapisy << QStringLiteral("%1: %2 rows written").arg(kde).arg(n);
                for (const QPointer<QWidget>& w : nova(pred))
                    if (w)
                        projdi(w, QStringLiteral("%1 from %2").arg(ProJmeno(w), o->objectName()));
            }
        }
        sPredmetem = false;
        // Windows whose factories a command's window registers.
        registr();
    }

    // The main window's commands that open a window: those marked with their window's number
    // and the commands of the chosen season, the enabled ones. Those that go to the internet
    // (the maker's pages, the program update, live results) are not looking.
    QList<QObject*> prikazy(bool jenSezony) const
    {
        static const QStringList internet{QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton9"),
                                          QStringLiteral("SpeedButton12"), QStringLiteral("BNovaVerze")};
        QList<QObject*> r;
        for (QObject* o : uvod->findChildren<QObject*>()) {
            if (jenSezony || o->objectName().isEmpty() || !o->property("Okno").isValid() || internet.contains(o->objectName()))
                continue;
            if (auto* a = qobject_cast<QAction*>(o); a && a->isEnabled())
                r << o;
            else if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->isEnabled())
                r << o;
        }
        for (const char* j : {"XTabulka", "XKriz", "XPavouk", "XSerie", "TlTipy", "TlZapasy", "MMinule",
                              "MDalsiKolo", "MStrelci", "MGrafy", "MHistorie", "MUmisteni", "MStatistika",
                              "MRozhodci", "MSoupisky", "MOSezone", "MMBilance", "Oprogramu2", "ebky1"})
            if (auto* a = uvod->findChild<QAction*>(QString::fromLatin1(j)); a && a->isEnabled())
                r << a;
        return r;
    }

    // Every row of both databases but the work tables the windows fill anew on each run (the
    // tipping window's gathered matches and round, the offer's analysis, the all-time table,
    // the placings).
    std::map<QString, QStringList> obsah()
    {
        std::map<QString, QStringList> r = DatabaseRows(data->DBZon);
        for (auto& [t, radky] : DatabaseRows(data->DBTikety))
            r[QStringLiteral("TIKETY/") + t] = radky;
        // The table layer's own row number is no content: a row stored again with the same
        // values gets a new one.
        for (auto& [t, radky] : r) {
            const int c = sloupce(t).indexOf(QStringLiteral("zrowid"));
            if (c < 0)
                continue;
            for (QString& radek : radky) {
                QStringList x = radek.split(QLatin1Char('|'));
                x.removeAt(c);
                radek = x.join(QLatin1Char('|'));
            }
            radky.sort();
        }
        for (const char* t : {"Dom", "Hos", "Spolu", "Souper", "TipKolo", "ZadKola", "TipVse", "Historie", "UMISTENI"})
            r.erase(QString::fromLatin1(t));
        return r;
    }

    DialogResponder odpovedi;
    bool storno = false;
    QString kde;
    QStringList hlaseni, dotazy, sdeleni, zapisy;
    std::set<QString> vzhled;
    bool sPredmetem = false;   // walking windows a command opened over the chosen season
    std::set<int> prosla;
    int tenis = 0;   // the tennis tournament's season
    qsizetype videno = 0;
    int obrazku = 0;
};

TEST_F(ProchazkaOkenTest, LookingAtEveryWindowChangesNothing)
{
    const auto pred = obsah();
    ProChybovyVystup chyby;
    prochazka();
    const QString stderrText = chyby.text();
    EXPECT_EQ(ProText(rozdily(pred)), "") << ProText(zapisy);
    EXPECT_EQ(ProText(hlaseni), "");
    EXPECT_EQ(ProText(ProBezSumu(stderrText)), "");
    EXPECT_EQ(ProText(dotazy), "");
    // What the windows told without asking, for the reader of the log.
    for (const QString& t : sdeleni)
        std::printf("told: %s\n", qPrintable(t));
}

TEST_F(ProchazkaOkenTest, EveryWindowFitsTheScreenAndShowsItsTexts)
{
    prochazka();
    EXPECT_EQ(ProText(QStringList(vzhled.begin(), vzhled.end())), "");
}

TEST_F(ProchazkaOkenTest, EveryDialogAnsweredCancelChangesNothing)
{
    storno = true;
    odpovedi.allowAnyMessage(mrCancel);
    const auto pred = obsah();
    prochazka();
    EXPECT_EQ(ProText(rozdily(pred)), "") << ProText(zapisy);
}

}  // namespace
