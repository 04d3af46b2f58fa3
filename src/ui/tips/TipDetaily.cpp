/*
 * Builds and fills the details page of the tipping window, which shows the two chosen teams side
 * by side. TStrSestavy lays out the widgets, and vytvorStrSestavy connects them to the notes
 * tables PD and PH and to other windows. ZobrazDetaily refreshes the page: a sport with players
 * goes on to DetailyHracu, while clubs get their INFOTYM data and table places, and ZobrazSestavy
 * adds line-ups if the teams are those of the current fixture. KolikRozestaveno carries the number
 * of listed players back to it, and TenCtDom and TenCtHos remember which member of each pair is
 * shown.
 */
#include "ui/tips/TipDetaily.h"
#include "domain/standings/VyjimkySouteze.h"

#include "domain/common/Doubles.h"
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "ui/matches/ZapasSestavy.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/web/WebWindows.h"
#include "store/ATPPoradi.h"
#include "ui/teams/Hriste.h"
#include "domain/teams/SestavaText.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <cmath>

// Lays out the widgets without connecting any signal; index 0 is the home side and 1 the guests.
// PanPozn stays hidden until ZobrazDetaily shows it.
TStrSestavy::TStrSestavy(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrSestavy"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* horni = new QHBoxLayout;
    // The row is the side and the column the number used below: 0 to 5 are labels, 6 to 8 push
    // buttons, 9 and 10 tool buttons. A name moved in one row must move in the other too.
    static const char* const jmena[2][11] = {
        {"SidloD", "KapacitaD", "ObrDom", "KondD", "CtyrD", "DZeb", "IDom", "BitBtn2", "StatD", "SpeedButton1", "ProhD"},
        {"SidloH", "KapacitaH", "ObrHos", "KondH", "CtyrH", "HZeb", "IHos", "BitBtn6", "StatH", "SpeedButton2", "ProhH"}};
    PanPozn = new QWidget(this);
    PanPozn->setObjectName(QStringLiteral("PanPozn"));
    // Made before the loop because the Zeb label of each side is created inside it, while its
    // place in PanPozn is settled further down.
    PTenZeb = new QWidget(PanPozn);
    PTenZeb->setObjectName(QStringLiteral("PTenZeb"));
    auto* zeb = new QHBoxLayout(PTenZeb);
    for (int s = 0; s < 2; ++s) {
        TStrana& st = Strana[s];
        auto stitek = [&](QLabel*& lb, int i, QWidget* rodic) {
            lb = new QLabel(rodic);
            lb->setObjectName(QString::fromLatin1(jmena[s][i]));
        };
        auto* sloupec = new QVBoxLayout;
        stitek(st.Sidlo, 0, this);
        st.Sidlo->setWordWrap(true);
        stitek(st.Kapacita, 1, this);
        stitek(st.Obr, 2, this);
        st.Obr->setFixedSize(100, 100);
        st.Obr->setScaledContents(true);
        stitek(st.Kond, 3, this);
        st.Kond->setToolTip(QStringLiteral("Kondyciogram gracza\nF...stan fizyczny\nE...stan emocionalmy\n"
                                           "l....stan intelektualny\nod -100 do 100"));
        // Stays hidden until DetailyHracu finds a birth date; for clubs ZobrazDetaily hides it
        // again.
        st.Kond->hide();
        stitek(st.Ctyr, 4, this);
        st.Ctyr->setToolTip(QStringLiteral("Bilans debli za określony czas(skuteczność, ilość wygranych spotkań)"));
        stitek(st.Zeb, 5, PTenZeb);
        st.Zeb->setAlignment(Qt::AlignCenter);
        st.Zeb->setWordWrap(true);
        zeb->addWidget(st.Zeb);
        auto tlacitko = [&](QPushButton*& b, int i, const QString& text) {
            b = new QPushButton(text, this);
            b->setObjectName(QString::fromLatin1(jmena[s][i]));
        };
        tlacitko(st.Internet, 6, QStringLiteral("Internet"));
        tlacitko(st.Detaily, 7, QStringLiteral("..."));
        tlacitko(st.Stat, 8, QStringLiteral("Statystyka"));
        st.Pozn = new QToolButton(this);
        st.Pozn->setObjectName(QString::fromLatin1(jmena[s][9]));
        st.Pozn->setText(QStringLiteral("N"));
        st.Proh = new QToolButton(this);
        st.Proh->setObjectName(QString::fromLatin1(jmena[s][10]));
        st.Proh->setToolTip(QStringLiteral("Informacja o drugim z  tej pary"));
        st.Proh->setStyleSheet(QStringLiteral("QToolButton { background: yellow; border-radius: 7px; }"));
        st.Proh->setFixedSize(14, 14);
        st.Proh->hide();
        auto* tl = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(st.Internet), static_cast<QWidget*>(st.Detaily),
                           static_cast<QWidget*>(st.Stat), static_cast<QWidget*>(st.Pozn), static_cast<QWidget*>(st.Proh)})
            tl->addWidget(w);
        auto* udaje = new QHBoxLayout;
        auto* texty = new QVBoxLayout;
        for (QWidget* w : {st.Sidlo, st.Kapacita, st.Kond, st.Ctyr})
            texty->addWidget(w);
        texty->addStretch(1);
        udaje->addWidget(st.Obr);
        udaje->addLayout(texty, 1);
        sloupec->addLayout(tl);
        sloupec->addLayout(udaje);
        horni->addLayout(sloupec, 1);
    }
    l->addLayout(horni);
    auto* pozn = new QVBoxLayout(PanPozn);
    pozn->setContentsMargins(0, 0, 0, 0);
    pozn->addWidget(PTenZeb);
    PodHristem = new QWidget(PanPozn);
    PodHristem->setObjectName(QStringLiteral("PodHristem"));
    auto* hriste = new QHBoxLayout(PodHristem);
    hriste->setContentsMargins(0, 0, 0, 0);
    ObrHriste = new QLabel(PodHristem);
    ObrHriste->setObjectName(QStringLiteral("ObrHriste"));
    ObrHriste->setFixedSize(220, 300);
    PomSest = new QListWidget(PodHristem);
    PomSest->setObjectName(QStringLiteral("PomSest"));
    PomSest->hide();
    hriste->addWidget(ObrHriste);
    SestavyM = new QPlainTextEdit(PodHristem);
    SestavyM->setObjectName(QStringLiteral("SestavyM"));
    SestavyM->setReadOnly(true);
    hriste->addWidget(SestavyM, 1);
    pozn->addWidget(PodHristem, 1);
    PanPodM = new QWidget(PanPozn);
    PanPodM->setObjectName(QStringLiteral("PanPodM"));
    auto* memo = new QHBoxLayout(PanPodM);
    memo->setContentsMargins(0, 0, 0, 0);
    memo->setSpacing(0);
    // Equal stretch keeps DBMemo1 at half of PanPodM whichever way the panel is resized.
    for (int s = 0; s < 2; ++s) {
        Strana[s].Memo = new QPlainTextEdit(PanPodM);
        Strana[s].Memo->setObjectName(s == 0 ? QStringLiteral("DBMemo1") : QStringLiteral("DBMemo2"));
        memo->addWidget(Strana[s].Memo, 1);
    }
    pozn->addWidget(PanPodM, 1);
    l->addWidget(PanPozn, 1);
    PanPozn->hide();
}

// ---------------------------------------------------------------- the tipping window's side

namespace {
// A button to another window stays off while that window cannot be made; the details and
// statistics windows differ for clubs and players.
void povolTlacitkaDetailu(TStrSestavy* p, bool hraci)
{
    for (TStrSestavy::TStrana& st : p->Strana) {
        st.Internet->setEnabled(FormFactoryRegistered(OdkazyIntFormNumber));
        st.Detaily->setEnabled(FormFactoryRegistered(hraci ? DetailyOTenisuFormNumber : DetailyOTymuFormNumber));
        st.Stat->setEnabled(FormFactoryRegistered(hraci ? TenisHraciFormNumber : OTymuFormNumber));
        st.Pozn->setEnabled(FormFactoryRegistered(PoznamkyKTymuFormNumber));
    }
}
}  // namespace

// Needs Stranky, Domaci and Hoste to exist. The handlers keep the combo box, not the team code, so
// a click acts on the team chosen at that moment.
void TTipovani::vytvorStrSestavy()
{
    StrSestavy = new TStrSestavy(Stranky);
    Stranky->addTab(StrSestavy, QStringLiteral("Szczególy"));
    for (int s = 0; s < 2; ++s) {
        TStrSestavy::TStrana& st = StrSestavy->Strana[s];
        QComboBox* box = s == 0 ? Domaci : Hoste;
        auto* zdroj = new zui::DataSource(s == 0 ? &PD : &PH, StrSestavy);
        new zui::DBMemoBinder(zdroj, QStringLiteral("Poznamky"), st.Memo);
        // Leaves the data source on the memo as a property, so that naTym can find it and tell it
        // that the table has moved.
        st.Memo->setProperty("zdroj", QVariant::fromValue(static_cast<QObject*>(zdroj)));
        connect(st.Internet, &QPushButton::clicked, this, [this, box] {
            const int tym = kodBoxu(box);
            if (tym > 0 && ShowTeamLinks(tym, TeamName(Ses(), tym), true))
                EnsureLinksWindow()->show();
        });
        connect(st.Detaily, &QPushButton::clicked, this, [this, box] {
            const int cislo = SportHasPlayers(Ses(), sezona_.KodSport) ? DetailyOTenisuFormNumber : DetailyOTymuFormNumber;
            QWidget* w = EnsureForm(cislo);
            // The cast gives null both for a missing window and for one of another type, and the
            // click then does nothing.
            auto* d = dynamic_cast<TDetailyClenaOkno*>(w);
            if (!d)
                return;
            d->KodTymu = kodBoxu(box);
            d->Tym = box->currentText().left(50);
            d->Najdi();
            w->show();
        });
        connect(st.Stat, &QPushButton::clicked, this, [this, box] {
            if (SportHasPlayers(Ses(), sezona_.KodSport)) {
                if (!FormFactoryRegistered(TenisHraciFormNumber))
                    return;
                // The move to the season's competition comes before the window is requested. The
                // callback may be unset, hence the test.
                if (Ses().Navigator.PrejdiNaSoutezKod)
                    Ses().Navigator.PrejdiNaSoutezKod(sezona_.Kod);
                QWidget* w = EnsureForm(TenisHraciFormNumber);
                if (auto* h = dynamic_cast<TTenisHraciOkno*>(w)) {
                    h->Vybrat = kodBoxu(box);
                    w->show();
                }
                return;
            }
            ShowClubWindow(kodBoxu(box), sezona_.KodSport);
        });
        connect(st.Pozn, &QToolButton::clicked, this, [this, box] { ShowTeamNotes(kodBoxu(box)); });
        connect(st.Proh, &QToolButton::clicked, this, [this, s] {
            int& ktery = s == 0 ? TenCtDom : TenCtHos;
            // Flips between the two players of the pair: 2 becomes 1, and any other value becomes
            // 2. DetailyHracu then refills both sides.
            ktery = ktery == 2 ? 1 : 2;
            DetailyHracu();
        });
    }
    povolTlacitkaDetailu(StrSestavy, SportHasPlayers(Ses(), sezona_.KodSport));
}

// Joins the team's place now with those of up to three earlier seasons, newest first. A season
// without a competition code is left out with no gap, so the third part of the text need not be
// two seasons back.
QString TTipovani::UmisteniTymu(int tym)
{
    if (!Ses().Data)
        return {};
    const double doDatumu = double(QDate(1899, 12, 30).daysTo(DoDatumu->date()));
    const TLosRadek* r = AktualniRadek();
    // TabLos is read where it stands, so its current row has to be the one AktualniRadek returned.
    const int kolo = r ? TabLos.field(QStringLiteral("Kolo")).asInt() : 0;
    int misto = 0;
    // The current season is taken up to the day before DoDatumu and the round before the
    // fixture's: in round 12 the argument is 11. The earlier seasons below pass the full date and
    // 100 as the round.
    QString t = VratporadiTymuS(Ses(), sezona_.Kod, tym, doDatumu - 1, kolo - 1, misto);
    for (int zpet = 1; zpet <= 3; ++zpet) {
        const int kod = CompetitionSeasonCode(Ses(), sezona_.Liga, sezonaInt("Sout"), sezonaInt("Sezona") - zpet);
        if (kod > 0)
            t += QStringLiteral(" - ") + VratporadiTymuS(Ses(), kod, tym, doDatumu, 100, misto);
    }
    return t;
}

namespace {
// INFOTYM's row of a club: seat, founding year, capacity and crest.
struct TInfoKlubu {
    QString Sidlo;
    int Zalozeni = 0, Divaku = 0;
    QByteArray Znak;
};
// A club with no INFOTYM row comes back with empty texts and zeros, which ZobrazDetaily takes as
// unknown. The caller must have checked Ses().Data.
TInfoKlubu infoKlubu(int tym)
{
    TInfoKlubu i;
    sqlite3_stmt* st =
        Ses().Data->DBZon.prepare(QStringLiteral("SELECT Sidlo, Zalozeni, Divaku, Znak FROM INFOTYM WHERE KodTymu = ?1"));
    sqlite3_bind_int(st, 1, tym);
    if (sqlite3_step(st) == SQLITE_ROW) {
        i.Sidlo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        i.Zalozeni = sqlite3_column_int(st, 1);
        i.Divaku = sqlite3_column_int(st, 2);
        // Copied because the blob belongs to SQLite and is gone after the reset; NULL leaves the
        // crest empty.
        if (const void* b = sqlite3_column_blob(st, 3))
            i.Znak = QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, 3));
    }
    sqlite3_reset(st);
    return i;
}

// A picture that does not decode leaves the image empty.
void ukazObrazek(QLabel* kam, const QByteArray& data)
{
    QPixmap p;
    if (data.isEmpty() || !p.loadFromData(data))
        kam->clear();
    else
        kam->setPixmap(p);
}

// Moves a notes table to the team's row. A failure is logged and not passed on, so the rest of the
// page still gets filled.
void naTym(zdb::Table& t, QPlainTextEdit* memo, int tym)
{
    try {
        if (!t.active())
            t.open();
        // An edit still open is posted before the move, so the text typed for the previous team is
        // stored in that team's row.
        if (t.editing())
            t.post();
        t.findKey({tym});
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "team notes:" << e.what();
    }
    if (auto* z = qobject_cast<zui::DataSource*>(memo->property("zdroj").value<QObject*>()))
        z->notify();
}
}  // namespace

// Refreshes the whole page from the combo boxes and the current fixture. Both branches end with
// PanPozn visible and the notes tables moved to the chosen teams.
void TTipovani::ZobrazDetaily()
{
    TStrSestavy* p = StrSestavy;
    if (!p || !Ses().Data)
        return;
    const int tymy[2] = {kodBoxu(Domaci), kodBoxu(Hoste)};
    povolTlacitkaDetailu(p, SportHasPlayers(Ses(), sezona_.KodSport));
    for (int s = 0; s < 2; ++s) {
        TStrSestavy::TStrana& st = p->Strana[s];
        // Cleared before the branch, so a switch between a club sport and a player sport leaves no
        // text of the other kind.
        for (QLabel* l : {st.Ctyr, st.Sidlo, st.Kapacita})
            l->clear();
        st.Internet->setText((s == 0 ? Domaci : Hoste)->currentText().section(QLatin1Char(','), 0, 0));
    }
    if (SportHasPlayers(Ses(), sezona_.KodSport)) {
        p->PodHristem->hide();
        p->SestavyM->hide();
        p->PanPozn->show();
        for (int s = 0; s < 2; ++s)
            naTym(s == 0 ? PD : PH, p->Strana[s].Memo, tymy[s]);
        DetailyHracu();
        return;
    }
    for (int s = 0; s < 2; ++s) {
        TStrSestavy::TStrana& st = p->Strana[s];
        st.Zeb->clear();
        st.Proh->hide();
        st.Kond->hide();
        const TInfoKlubu i = infoKlubu(tymy[s]);
        st.Sidlo->setText(i.Sidlo);
        // Unknown parts are left out: 1905 and 20000 give "(*1905) Kapacita: 20000", and a year of
        // 0 leaves just the capacity.
        QString k;
        if (i.Zalozeni > 0)
            k = QStringLiteral("(*") + QString::number(i.Zalozeni) + QStringLiteral(") ");
        if (i.Divaku > 0)
            k += QStringLiteral("Kapacita: ") + QString::number(i.Divaku);
        st.Kapacita->setText(k);
        st.Zeb->setText(QStringLiteral("Umístění: ") + UmisteniTymu(tymy[s]));
        st.Zeb->setToolTip(QStringLiteral("Umístění v tabulce (aktuální, minulá sezóna, předminulá sezóna, ...)"));
        ukazObrazek(st.Obr, i.Znak);
    }
    const TLosRadek* r = AktualniRadek();
    // The fixture's teams in the order the page shows them. With Prohozeno set, KodDom 5 and
    // KodHos 8 give d = 8 and h = 5; without a fixture both are 0.
    const int d = r ? (r->Prohozeno ? r->KodHos : r->KodDom) : 0, h = r ? (r->Prohozeno ? r->KodDom : r->KodHos) : 0;
    // Reset here because ZobrazSestavy may be skipped, and the visibility tests below would
    // otherwise use the previous count.
    KolikRozestaveno = 0;
    p->SestavyM->clear();
    p->Rozestaveni.clear();
    // Line-ups belong to the fixture, so they are drawn if the combo boxes hold its two teams in
    // the same order.
    if (r && tymy[0] == d && tymy[1] == h)
        ZobrazSestavy();
    p->PodHristem->setVisible(KolikRozestaveno != 0);
    p->SestavyM->setVisible(KolikRozestaveno > 0);
    p->PanPozn->show();
    for (int s = 0; s < 2; ++s)
        naTym(s == 0 ? PD : PH, p->Strana[s].Memo, tymy[s]);
    KodPrvnihoTymu = tymy[0];
    KodDruhehoTymu = tymy[1];
}

// Draws the line-ups of both teams on one pitch and writes the fixture's own line-ups as text
// beside it. The players drawn may come from two different matches, since the match is looked up
// for each team separately.
void TTipovani::ZobrazSestavy()
{
    TStrSestavy* p = StrSestavy;
    KolikRozestaveno = 0;
    const TLosRadek* r = AktualniRadek();
    if (!r || !Ses().Data)
        return;
    zdb::Database& db = Ses().Data->DBZon;
    const QString tabulka = zdb::Database::quoted(MatchTableOfSport(Ses(), sezona_.KodSport));
    // The match whose line-up a team shows: the fixture when played, else the team's latest
    // earlier match in any competition.
    auto zapasTymu = [&](int tym, bool& doma) {
        // If the fixture is played and lies before the as-of date, both teams get its own line-up
        // and no search is made.
        if (TabLos.field(QStringLiteral("Odehrano")).asBool() && IsBeforeAsOfDate(Ses(), r->Datum)) {
            doma = tym == r->KodDom;
            return r->KodZapasu;
        }
        // A match earlier on the same day counts: for a fixture at time 0.75, one at 0.5 is found
        // and another at 0.75 is not. The match code as last sort key settles equal dates and
        // times.
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, KodDom FROM %1 WHERE (KodDom = ?1 OR KodHos = ?1) "
                                                     "AND (Datum < ?2 OR (Datum = ?2 AND Cas < ?3)) "
                                                     "ORDER BY Datum DESC, Cas DESC, KodZapasu DESC LIMIT 1")
                                          .arg(tabulka));
        sqlite3_bind_int(st, 1, tym);
        sqlite3_bind_double(st, 2, r->Datum);
        sqlite3_bind_double(st, 3, r->Cas);
        int kod = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            kod = sqlite3_column_int(st, 0);
            doma = sqlite3_column_int(st, 1) == tym;
        }
        sqlite3_reset(st);
        return kod;
    };
    // The clean pitch first: the players without a stored place are spread over its picture.
    THriste hriste;
    hriste.ZobrazPozice(p->ObrHriste, true, sezona_.KodSport);
    const int tymy[2] = {r->Prohozeno ? r->KodHos : r->KodDom, r->Prohozeno ? r->KodDom : r->KodHos};
    for (int s = 0; s < 2; ++s) {
        bool doma = s == 0;
        const int zapas = zapasTymu(tymy[s], doma);
        // A team with no such match adds no players; the other side is still drawn.
        if (zapas <= 0)
            continue;
        p->PomSest->clear();
        QStringList texty;
        QList<int> kody;
        // Stored places map into the side's half: the home side on the lower one.
        for (const TPolozkaSestavy& h : NactiSestavuTymu(db, zapas, tymy[s])) {
            // A gap enters both lists, with code 0, so that one index means the same entry in
            // texty and kody; it is not counted as a player.
            texty << h.Text();
            kody << (h.Mezera ? 0 : h.Hrac);
            if (h.Mezera)
                continue;
            p->PomSest->addItem(h.Text());
            ++KolikRozestaveno;
            if (h.X != 0 || h.Y != 0) {
                // Squeezes the full height into one half: Y = 100 gives (256 + 100) / 2 = 178 for
                // the home side and 256 - 178 = 78 for the guests. X is the same for both.
                const int y = (256 + h.Y) / 2;
                hriste.PridejPozici(h.Hrac, 0, h.X, s == 0 ? y : 256 - y);
            }
        }
        // Comes after the stored places are in hriste and gets the full lists, since the players
        // without a place are spread at this step.
        RozhodHrace(hriste, p->ObrHriste, texty, kody, s == 0, false, true, sezona_.KodSport);
    }
    // Draws the pitch again, now with the players of both sides.
    hriste.ZobrazPozice(p->ObrHriste, true, sezona_.KodSport);
    p->Rozestaveni = hriste.Pozice();
    QStringList radky;
    for (int s = 0; s < 2; ++s) {
        // The text is taken from the fixture itself, even when the pitch shows a team's earlier
        // match; an empty line-up text is left out.
        const QString t = TextSestavyTymu(db, r->KodZapasu, tymy[s], (s == 0 ? Domaci : Hoste)->currentText());
        if (!t.isEmpty())
            radky << t;
    }
    p->SestavyM->setPlainText(radky.join(QStringLiteral("\n \n")));
}

// Fills both sides for single players or for one member of each pair, as TenCtDom and TenCtHos
// choose. The Proh buttons call it directly, so it checks page and data itself.
void TTipovani::DetailyHracu()
{
    TStrSestavy* p = StrSestavy;
    if (!p || !Ses().Data)
        return;
    const double dnes = std::floor(EffectiveToday(Ses()));
    auto den = [](const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); };
    // Without CBOdSezony the doubles are counted from 1 January 1900 to the current effective day.
    const double od = CBOdSezony->isChecked() ? den(OdData->date()) : den(QDate(1900, 1, 1));
    const double po = CBOdSezony->isChecked() ? den(DoData->date()) : dnes;
    const int tymy[2] = {kodBoxu(Domaci), kodBoxu(Hoste)};
    const bool ctyrhra = tymy[0] > 0 && GoToGrouping(Ses(), TeamGrouping(Ses(), tymy[0])) &&
                         Ses().Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool();
    // Single players reset the choice, so a pair shown after them starts with its first member.
    if (!ctyrhra)
        TenCtDom = TenCtHos = 1;
    for (int s = 0; s < 2; ++s) {
        TStrSestavy::TStrana& st = p->Strana[s];
        st.Ctyr->clear();
        st.Proh->setVisible(ctyrhra);
        int hrac = tymy[s];
        if (ctyrhra) {
            const bool druhy = (s == 0 ? TenCtDom : TenCtHos) == 2;
            // From here on hrac is the code of one player and no longer that of the pair.
            hrac = Ses().Data->DBZon
                       .scalar(druhy ? QStringLiteral("SELECT Druhy FROM Ctyrhry WHERE KodDvojky = ?")
                                     : QStringLiteral("SELECT Prvni FROM Ctyrhry WHERE KodDvojky = ?"),
                               {hrac})
                       .toInt();
        }
        const TUdajeHrace u = NactiUdajeHrace(Ses(), hrac);
        ukazObrazek(st.Obr, u.Fotka);
        (s == 0 ? NarDD : NarHH) = u.Narozen;
        st.Sidlo->setText(NarozeniHrace(u));
        const int specialista = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Spec FROM TYMSESK WHERE Kod = ?"), {hrac}).toInt();
        st.Kapacita->setText(u.Nalezen ? InfoHrace(u, specialista) : QString());
        st.Internet->setText(TeamName(Ses(), hrac).section(QLatin1Char(','), 0, 0));
        int procent = 0, vyher = 0;
        // The doubles are counted in the match table of the main tipping window's sport.
        auto* hlavni = ExistingFormAs<TTipovani>(TipovaniFormNumber);
        // With no main tipping window, 0 is passed as the sport.
        DoublesWinPercent(Ses(), hrac, procent, vyher, od, po, hlavni ? hlavni->SoutezKodSport() : 0);
        st.Ctyr->setText(QStringLiteral("D: ") + QString::number(procent) + QStringLiteral("% (") +
                         QString::number(vyher) + QStringLiteral("+)"));
        QString hint;
        // A member of a pair shows his singles ladder.
        const int liga = ctyrhra ? vyjimky::TenisovaLiga(TeamGrouping(Ses(), hrac) == 2398) : sezona_.Liga;
        const QString zeb = Ses().Data->ZebTen(liga, hrac, hint);
        // Points are added for single players but not for members of a pair. The tooltip is set
        // after ZebTen, which receives hint to fill.
        st.Zeb->setText(ctyrhra ? zeb : zeb + QStringLiteral("\nBody: ") + BodyNaZebricku(Ses(), sezona_.Liga, hrac, dnes));
        st.Zeb->setToolTip(hint);
        const double narozen = s == 0 ? NarDD : NarHH;
        // A birth date of 0 or less counts as unknown, and the label is hidden so that it does not
        // show the previous player's values.
        st.Kond->setVisible(narozen > 0);
        if (narozen > 0)
            st.Kond->setText(QStringLiteral("Kondiciogram: ") + BiorhythmText(den(DoDatumu->date()), narozen));
    }
}
