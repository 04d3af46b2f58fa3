// Line-ups in match entry: storing the picker's lines, the memo text and the pitch placement.
#include "ui/matches/ZapasSestavy.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "ui/matches/Rozest.h"
#include "ui/matches/Strelec.h"
#include "ui/matches/ZadVylou.h"
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "ui/teams/Hriste.h"
#include "domain/teams/SestavaText.h"
#include "ui/teams/Sezhracu.h"
#include "store/Session.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSet>
#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QStringBuilder>
#include <algorithm>


using namespace zapaspole;
// Replaces the whole stored line-up of one team in one match. texty and kody run in parallel: line
// i of the text belongs to player code i, and a missing code counts as 0.
void UlozSestavuTymu(zdb::Database& db, int zapas, int tym, int soutez, double datum, int delka,
                     const QStringList& texty, const QList<int>& kody, const THriste& pozice)
{
    // The players that exist, read once.
    QSet<int> znami;
    {
        QStringList otazky;
        QVariantList kodyHracu;
        // Codes of zero or less, such as those of gap lines, are left out of the query. With no
        // code left it is not run, znami stays empty and no player is stored.
        for (int k : kody)
            if (k > 0) {
                otazky << QStringLiteral("?");
                kodyHracu << k;
            }
        if (!kodyHracu.isEmpty()) {
            zdb::Query q(&db);
            q.setSql(QStringLiteral("SELECT Kod FROM HRACI WHERE Kod IN (%1)").arg(otazky.join(QLatin1Char(','))));
            q.setParams(kodyHracu);
            q.open();
            for (; !q.eof(); q.next())
                znami.insert(q.fieldAt(0).asInt());
        }
    }
    // Deleting and inserting share one transaction, so an error part of the way leaves the former
    // line-up in place.
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM SESTAVY WHERE Zapas = ? AND Tym = ?"), {zapas, tym});
    int poradi = 0, predchozi = 0;
    for (int i = 0; i < texty.size(); ++i) {
        const TRozborRadku r = RozeberRadekSestavy(texty[i]);
        // A gap line gets no row but uses up a number, and the hole in Pozice keeps the gap
        // between formation rows: goalkeeper 1, gap 2, first defender 3.
        if (r.Mezera) {
            ++poradi;
            continue;
        }
        const int hrac = i < kody.size() ? kody[i] : 0;
        // An unknown player is skipped before the counter moves; otherwise the missing number
        // would look like a gap.
        if (!znami.contains(hrac))
            continue;
        ++poradi;
        int cas = 0;
        // Cas packs two minutes: the low byte is when the player left, the high byte when he came
        // on. A starter who plays to the end has 0 and the match length. A substitute from minute
        // 60 of 90 has 60 * 256 + 90 = 15450.
        SetLowByte(cas, delka);
        uint8_t karty = 0;
        SetPlayerMark(karty, r.Znamka);
        int zaKoho = 0;
        if (r.Stridajici) {
            SetHighByte(cas, r.Prisel);
            // A substitute replaces the last player stored before him, so his line must follow
            // that player's line.
            zaKoho = predchozi;
        }
        // Two yellows take precedence, so just one of the two marks is set.
        if (r.DveZlute)
            SetTwoYellows(karty);
        else if (r.Zluta)
            SetYellowCard(karty);
        if (r.Cervena) {
            SetRedCard(karty);
            // A known minute of the sending-off overwrites the match length in the low byte; a
            // negative one leaves it.
            if (r.Odesel >= 0)
                SetLowByte(cas, r.Odesel);
        }
        int xy = 0;
        // The place is searched by player code; 0,0 means the player has not been placed, and xy
        // then stays 0.
        for (const TPoziceHrace& p : pozice.Pozice())
            if (p.KodHrace == hrac && (p.x != 0 || p.y != 0)) {
                // Both coordinates go into one signed 16-bit number, so x from 128 up turns
                // negative: x 200 and y 10 make 51210, stored as -14326.
                xy = static_cast<int16_t>(p.x * 256 + p.y);
                break;
            }
        // The minute KMin is stored just with a yellow card, otherwise 0.
        db.exec(QStringLiteral("INSERT INTO SESTAVY (Zapas, Cas, KdeJeXY, Karty, Pozice, Hrac, Tym, ZaKoho, Soutez,"
                               " Datum, KMin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {zapas, cas, xy, ByteVariant(karty), poradi, hrac, tym, zaKoho, soutez, datum, r.Zluta ? r.KMin : 0});
        // The replaced player left when the substitute came on; an unknown minute leaves him
        // the match length.
        if (r.Stridajici && predchozi > 0 && r.Prisel != NeznamaMinuta)
            db.exec(QStringLiteral("UPDATE SESTAVY SET Cas = (Cas & -256) | ? WHERE Zapas = ? AND Tym = ? AND Hrac = ?"),
                    {r.Prisel & 0xFF, zapas, tym, predchozi});
        // A substitute becomes the previous player in turn, so one who comes on and is later
        // replaced himself is handled the same way.
        predchozi = hrac;
    }
    tx.commit();
}

// Builds one line for a team: its name, a colon, the starters, a dash, then the substitutes in
// brackets with their minute, and a full stop. Without a stored player it returns an empty string,
// which UkazSestavu takes as no line-up.
QString TextSestavyTymu(zdb::Database& db, int zapas, int tym, const QString& nazev)
{
    QString radek;
    bool prvniNahradnik = true;
    int hracu = 0;
    for (const TPolozkaSestavy& p : NactiSestavuTymu(db, zapas, tym)) {
        if (p.Mezera)
            continue;
        // A first name is cut to its initial; a player without one is shown by surname alone.
        QString hrac = p.Jmeno.isEmpty() ? p.Prijmeni : p.Jmeno.left(1) % QStringLiteral(". ") % p.Prijmeni;
        hrac += MarkText(PlayerMarkValue(p.Karty), true);
        if (HasTwoYellows(p.Karty))
            hrac += Znacka2ZK;
        else if (HasYellowCard(p.Karty))
            hrac += ZnackaZK % (p.KMin > 0 ? QLatin1Char(' ') % QString::number(p.KMin) % QLatin1Char('.') : QString())
                    % QLatin1Char(')');
        // With a red card the minute is added when it is known and above 0. Without one, an
        // unknown minute of leaving is shown as " (>)".
        if (HasRedCard(p.Karty))
            hrac += ZnackaCK
                    % (p.Odesel > 0 && p.Odesel < NeznamaMinuta ? QLatin1Char(' ') % QString::number(p.Odesel) : QString())
                    % QLatin1Char(')');
        else if (p.Odesel == NeznamaMinuta)
            hrac += QStringLiteral(" (>)");
        QString oddelovac = QStringLiteral(", ");
        // Minute 0 means the player started. A substitute's finished text, cards included, is
        // wrapped in brackets, with "<" in place of an unknown minute.
        if (p.Prisel != 0) {
            hrac = (p.Prisel == NeznamaMinuta ? QStringLiteral("(< ") : QLatin1Char('(') % QString::number(p.Prisel)
                                                                           % QStringLiteral(". "))
                   % hrac % QLatin1Char(')');
            // The dash stands before the first substitute only; later ones are parted by commas.
            if (prvniNahradnik)
                oddelovac = QStringLiteral(" – ");
            prvniNahradnik = false;
        }
        // The first player gets no separator, even when he is a substitute.
        radek += (hracu == 0 ? QString() : oddelovac) + hrac;
        ++hracu;
    }
    if (hracu == 0)
        return QString();
    return nazev % QStringLiteral(": ") % radek % QLatin1Char('.');
}

void RozhodHrace(THriste& PozH, QLabel* Kam, const QStringList& texty, const QList<int>& kody, bool Domaci,
                 bool Plna, bool NajitJmena, int sport)
{
    // The picture gives the size for all calculations, so without one nobody is placed.
    if (!Kam || Kam->pixmap().isNull())
        return;
    const int sirka = Kam->pixmap().width(), vyska = Kam->pixmap().height();
    // A full pitch starts afresh. Otherwise positions already in PozH stay, which lets both teams
    // share one picture.
    if (Plna)
        PozH.SmazPozice();
    // The pitch is reckoned in 256 units each way; e and h are the pixels per unit in width and
    // height.
    const double e = sirka / 256.0, h = vyska / 256.0;
    // Formation rows: the lines between gap lines, without substitutes.
    std::vector<std::vector<int>> rady(1);
    for (int i = 0; i < texty.size(); ++i) {
        // Each gap line opens a new row, and the row made before the loop takes the lines above
        // the first gap. Two gaps in a row leave an empty one, which is skipped later but still
        // takes its share of the height.
        if (JeMezeraSestavy(texty[i])) {
            rady.emplace_back();
            continue;
        }
        // A substitute is known by ".)" in his line and gets no place on the pitch. The rows hold
        // line indexes, so text and code can both be reached later.
        if (!texty[i].contains(QLatin1String(".)")))
            rady.back().push_back(i);
    }
    const int n = int(rady.size()) - 1;   // separator lines
    const QFontMetrics fm(Kam->font());
    for (int j = 0; j < int(rady.size()); ++j) {
        const std::vector<int>& rada = rady[j];
        const int k = int(rada.size());
        if (k == 0)
            continue;
        // k players divide the width into k + 1 parts: four stand at 51.2, 102.4, 153.6 and 204.8
        // units.
        const double d = 256.0 / (k + 1);
        bool stridat = false;
        for (int i : rada) {
            const QString jmeno = NajitJmena && Ses().Data ? Ses().Data->VratHrace(kody.value(i), false) : texty[i];
            // One name wider than its share, less two units, makes the whole row zigzag by 7
            // pixels so that neighbouring names do not overlap.
            if (fm.horizontalAdvance(jmeno) > (d - 2) * e)
                stridat = true;
        }
        for (int l = 1; l <= k; ++l) {
            const int i = rada[l - 1];
            const int kod = kody.value(i);
            const int x = int(e * d * l);
            int y;
            if (j == 0) {
                // The first row stands by its own goal: 7 units from the bottom for the home side,
                // 249 for the away side. The away side is thus already turned round and skips the
                // mirroring below.
                y = vyska - int(h * (Domaci ? 7 : 249));
            } else {
                // The other rows are spread evenly upwards. With three gaps and a height of 256,
                // row 1 is 64 units above the bottom, at y = 192.
                y = vyska - int(h * j * 256 / (n + 1));
                if (!Plna)
                    y = y + (vyska - y) / 2;
                if (stridat)
                    y += (l % 2 == 1) ? -7 : 7;
                if (!Domaci)
                    y = vyska - y;
            }
            // A player who already has a position keeps it, so places set earlier are not
            // overwritten.
            if (PozH.VratPozici(kod))
                continue;
            const int cislo = NajitJmena ? 0 : LeadingNumber(texty[i]);
            // Clamping keeps the point inside the picture when rounding or the zigzag would push
            // it over the edge.
            PozH.NovaPozice(QSize(sirka, vyska), std::clamp(x, 0, sirka - 1), std::clamp(y, 0, vyska - 1), cislo, kod);
        }
    }
    PozH.ZobrazPozice(Kam, Domaci, sport);
}

void FormatZapasuSezony(int soutez, int& casti, int& minuty)
{
    casti = 0;
    minuty = 0;
    if (!Ses().Data)
        return;
    // A season with its own format wins over that of its sport.
    const TFormatZapasu f =
        RozbalJeKval(Ses().Data->DBZon.scalar(QStringLiteral("SELECT JeKval FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez})
                         .toInt());
    if (f.JinaDoba) {
        casti = f.Casti;
        minuty = f.Minuty;
        return;
    }
    // Otherwise the defaults of the sport are read. If the sport has no row, both results stay 0,
    // as they do without an open data module.
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Casti, Doba FROM SPORTY WHERE Kod = ?"));
    q.setParams({CompetitionSport(Ses(), soutez)});
    q.open();
    if (!q.eof()) {
        casti = q.fieldAt(0).asInt();
        minuty = q.fieldAt(1).asInt();
    }
}

void InstallPickerPlacement()
{
    // Sets the hook through which the line-up picker has its players placed. It uses the full
    // pitch, home side and looked-up names, and clears earlier positions. Without a current
    // competition the sport is asked for with code 0.
    TSeznamHracu::Rozmistit = [](TSeznamHracu& w) {
        RozhodHrace(w.PozHriste, w.Hriste, w.TextySestavy(), w.KodySestavy(), true, true, true,
                    CompetitionSport(Ses(), SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0));
    };
}

// ---- the match entry window ----

namespace {

// A double-click on the line-up memo: the home side's line-up when the caret stands in its
// line, else the away side's.
class DvojklikSestavy : public QObject {
public:
    // The window is the parent, so it deletes the filter and the pointer held here does not
    // outlive it.
    explicit DvojklikSestavy(TFormZadaniZap* okno) : QObject(okno), okno_(okno) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // With no picker registered the event goes on, and a double-click keeps its usual effect
        // in the memo.
        if (e->type() != QEvent::MouseButtonDblClick || !FormFactoryRegistered(SeznamHracuFormNumber))
            return false;
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        // The first text block is taken as the home side's line; every later block opens the away
        // side.
        okno_->ZadejSestavu(okno_->Sestava->cursorForPosition(p).blockNumber() == 0);
        return true;
    }

private:
    TFormZadaniZap* okno_;
};

// A left click on the timeline: the event under it, or a new one on an empty place.
class KlikStrelci : public QObject {
public:
    explicit KlikStrelci(TFormZadaniZap* okno) : QObject(okno), okno_(okno) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Acts on the release of the button, and lets everything pass when the scorer window is
        // not registered.
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton
            || !FormFactoryRegistered(ZadaniStrelcuFormNumber))
            return false;
        QListWidgetItem* item = okno_->StrelciVse->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // Row -1 tells StrelciVseKlik that the click fell on an empty place.
        okno_->StrelciVseKlik(item ? okno_->StrelciVse->row(item) : -1);
        // The event is passed on, so the list still finishes its own handling of the click.
        return false;
    }

private:
    TFormZadaniZap* okno_;
};

}  // namespace

// Serves two targets. With DoSeznamu the picker window, if it exists, loads the line-up itself;
// otherwise lines are appended to Kam, and positions to KamHriste when it is given. Kam is not
// cleared first.
void TFormZadaniZap::SestavaVSeznamu(int Soutez, int ZapasK, int KodTymu, bool JenZaklad, bool DoSeznamu,
                                     QListWidget* Kam, double Datum, THriste* KamHriste, int Vyska, bool Domaci)
{
    Q_UNUSED(Soutez);
    Q_UNUSED(Datum);
    Q_UNUSED(Vyska);
    if (!Ses().Data)
        return;
    if (DoSeznamu) {
        if (auto* vyber = ExistingFormAs<TSeznamHracu>(SeznamHracuFormNumber)) {
            vyber->KodTymu = KodTymu;
            vyber->NactiSestavu(ZapasK, JenZaklad);
        }
        return;
    }
    if (!Kam)
        return;
    int predchoziKod = 0;
    for (const TPolozkaSestavy& p : NactiSestavuTymu(Ses().Data->DBZon, ZapasK, KodTymu)) {
        if (p.Mezera) {
            auto* item = new QListWidgetItem(MezeraSestavy);
            // A gap item carries the code of the player above it, or 0 at the very top.
            item->setData(Qt::UserRole, predchoziKod);
            Kam->addItem(item);
            continue;
        }
        // Just starters are wanted: a minute of coming on other than 0 marks a substitute.
        if (JenZaklad && p.Prisel != 0)
            continue;
        auto* item = new QListWidgetItem(p.Predpona() + p.Nazev() + p.Pripona());
        item->setData(Qt::UserRole, p.Hrac);
        Kam->addItem(item);
        predchoziKod = p.Hrac;
        if (KamHriste && (p.X != 0 || p.Y != 0)) {
            // Both sides share one picture: the home side on its lower half, the away side mirrored.
            const int y = (256 + p.Y) / 2;
            // A stored Y of 200 becomes 228 for the home side and 256 - 228 = 28 for the away
            // side.
            KamHriste->PridejPozici(p.Hrac, 0, p.X, Domaci ? y : 256 - y);
        }
    }
}

void TFormZadaniZap::UkazSestavu(QPlainTextEdit* Kam, const QString& Dom, const QString& Hos, int ZapasK, int KD,
                                 int KH)
{
    if (!Kam || !Ses().Data)
        return;
    // The window's own memo is treated differently from another one passed in: it gets a note for
    // a team without a line-up, while the other gets a blank line between the teams.
    const bool vlastni = Kam == Sestava;
    // A match counts as played once the home goals are filled in; before that a missing line-up is
    // not mentioned.
    const bool odehrano = Zapasy.active() && Zapasy.hasRow() && !Zapasy.field(fGoluDomaci).isNull();
    QStringList radky;
    bool nejaka = false;
    for (const auto& [kod, nazev] : {std::pair{KD, Dom}, std::pair{KH, Hos}}) {
        QString r = TextSestavyTymu(Ses().Data->DBZon, ZapasK, kod, nazev);
        if (!r.isEmpty())
            nejaka = true;
        else if (vlastni && odehrano)
            r = nazev + QStringLiteral(":  nezadáno");
        if (!vlastni && !radky.isEmpty())
            radky << QStringLiteral(" ");
        if (!r.isEmpty())
            radky << r;
    }
    Kam->setPlainText(radky.join(QLatin1Char('\n')));
    // Reckons 13 pixels a line plus 2, and at least 72: two lines need 28 and get 72, six lines
    // get 80.
    const int vyska = 13 * int(radky.size()) + 2;
    Kam->setMinimumHeight(vyska > 71 ? vyska : 72);
    // The panel is opened when there is something to show and the setting allows it; this method
    // never hides it.
    if (vlastni && nejaka && Ses().Settings.Sestavy)
        PanSes->setVisible(true);
}

void TFormZadaniZap::ZadejSestavuDomacich()
{
    ZadejSestavu(true);
}

void TFormZadaniZap::ZadejSestavuHostu()
{
    ZadejSestavu(false);
}

void TFormZadaniZap::ZadejSestavu(bool domaci)
{
    if (!Ses().Data || !Zapasy.active() || !Zapasy.hasRow())
        return;
    try {
        // A match being edited is stored first, so the line-up is attached to saved data. An error
        // here does not stop the entry.
        if (Zapasy.editing())
            UlozZapas();
    } catch (...) {
    }
    // Code, team and date are read once and held in variables, so the save below uses the same
    // match the picker was opened for.
    const int zapas = Zapasy.field(fKodZapasu).asInt();
    const int tym = Zapasy.field(domaci ? fKodDom : fKodHos).asInt();
    const double den = Zapasy.field(fDatum).asFloat();
    auto* vyber = EnsureFormAs<TSeznamHracu>(SeznamHracuFormNumber);
    if (!vyber)
        return;
    // The date and the match are set before NactiHrace is called for the team.
    vyber->JeDatum = den;
    vyber->KodZapasu = zapas;
    vyber->NactiHrace(tym);
    vyber->KodTymu = tym;
    // Fills the picker from the stored line-up, substitutes included; the list and pitch arguments
    // are not needed on this path.
    SestavaVSeznamu(u->Sezona.Kod, zapas, tym, false, true, nullptr, den, nullptr, 0, domaci);
    vyber->setCaption(QStringLiteral("Sestava týmu ") + TeamName(Ses(), tym));
    // UkazujuSeznam is true just while the modal picker is open.
    UkazujuSeznam = true;
    vyber->ShowModal();
    UkazujuSeznam = false;
    // The picker's own flag decides, not the result of ShowModal.
    if (vyber->Ulozit) {
        try {
            int casti = 0, delka = 0;
            // The season's match length becomes the minute of leaving for everyone without another
            // one; the number of parts is not used here.
            FormatZapasuSezony(u->Sezona.Kod, casti, delka);
            UlozSestavuTymu(Ses().Data->DBZon, zapas, tym, u->Sezona.Kod, den, delka, vyber->TextySestavy(),
                            vyber->KodySestavy(), vyber->PozHriste);
        } catch (const zdb::DbError& e) {
            // After a failed save the message is shown and the work goes on; the memo is then
            // filled from the database again, so it shows what is really stored.
            ShowMessage(e.message());
        }
        OznacZmenu();
        UkazSestavu(Sestava, TeamName(Ses(), Zapasy.field(fKodDom).asInt()), TeamName(Ses(), Zapasy.field(fKodHos).asInt()), zapas,
                    Zapasy.field(fKodDom).asInt(), Zapasy.field(fKodHos).asInt());
        // The formation window is redrawn only if it exists and is visible.
        if (auto* r = ExistingFormAs<TRozestaveniHracu>(RozestaveniHracuFormNumber); r && r->isVisible())
            KresliRozestaveni(*r);
        try {
            if (Zapasy.editing())
                UlozZapas();
        } catch (...) {
        }
    }
    // Cleared on both ways out, saved or not, so the next team does not start with these
    // positions.
    vyber->PozHriste.SmazPozice();
}

void TFormZadaniZap::PripojSestavy()
{
    PopupSestava = new QMenu(Sestava);
    PopupSestava->setObjectName(QStringLiteral("PopupSestava"));
    QAction* dom = PopupSestava->addAction(QStringLiteral("Skład gospodarzy"));
    dom->setObjectName(QStringLiteral("Sestavadomcch1"));
    QAction* hos = PopupSestava->addAction(QStringLiteral("Skład gości"));
    hos->setObjectName(QStringLiteral("Sestavahost1"));
    connect(dom, &QAction::triggered, this, &TFormZadaniZap::ZadejSestavuDomacich);
    connect(hos, &QAction::triggered, this, &TFormZadaniZap::ZadejSestavuHostu);
    Sestava->setReadOnly(true);
    // The custom policy replaces the text box's standard menu by PopupSestava, which the handler
    // opens at the clicked point of the viewport.
    Sestava->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Sestava, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupSestava->popup(Sestava->viewport()->mapToGlobal(p)); });
    // The filter sits on the viewport, because in a scrolling widget that is where the mouse
    // events arrive.
    Sestava->viewport()->installEventFilter(new DvojklikSestavy(this));
    // Tested once, so the picker must be registered before this runs, or both menu items stay
    // disabled.
    for (QAction* a : {dom, hos})
        a->setEnabled(FormFactoryRegistered(SeznamHracuFormNumber));

    MVlozKarny = new QAction(QStringLiteral("Wpisać niestrzelonego karnego"), StrelciVse);
    MVlozKarny->setObjectName(QStringLiteral("MVlozKarny"));
    MSmazStrelce = new QAction(QStringLiteral("Usuń wszystkich strzelców"), StrelciVse);
    MSmazStrelce->setObjectName(QStringLiteral("MSmazStrelce"));
    StrelciVse->addAction(MVlozKarny);
    StrelciVse->addAction(MSmazStrelce);
    // Adding a missed penalty needs the scorer window, while deleting all scorers does not and
    // stays enabled.
    MVlozKarny->setEnabled(FormFactoryRegistered(ZadaniStrelcuFormNumber));
    connect(MVlozKarny, &QAction::triggered, this, &TFormZadaniZap::VlozKarnyClick);
    connect(MSmazStrelce, &QAction::triggered, this, &TFormZadaniZap::SmazStrelceClick);
    StrelciVse->viewport()->installEventFilter(new KlikStrelci(this));
    StrelciVse->setItemDelegate(new StrelciDelegate(StrelciVse));
    BStrelci->setEnabled(FormFactoryRegistered(ZadaniStrelcuFormNumber));
    // UzJe is reset on the window before ZadejStrelce is called, so a value left from earlier use
    // does not carry over.
    connect(BStrelci, &QPushButton::clicked, this, [this] {
        if (auto* d = EnsureFormAs<TZadaniStrelcu>(ZadaniStrelcuFormNumber))
            d->UzJe = false;
        ZadejStrelce(1, false);
    });
    BChybi = new QPushButton(QStringLiteral("Chybí"), BStrelci->parentWidget());
    BChybi->setObjectName(QStringLiteral("BChybi"));
    BChybi->setAutoDefault(false);
    // The new button goes right behind BStrelci when the parent has a box layout; with another
    // layout it is merely a child of the same parent.
    if (auto* box = qobject_cast<QBoxLayout*>(BStrelci->parentWidget()->layout()))
        box->insertWidget(box->indexOf(BStrelci) + 1, BChybi);
    connect(BChybi, &QPushButton::clicked, this, &TFormZadaniZap::BChybiClick);

    // Sendings-off: "N" per side, "E" and "V" for the selected one.
    auto* tlacitka = new QHBoxLayout;
    auto tlacitko = [this, tlacitka](const char* jmeno, const QString& text, const char* hint) {
        auto* b = new QPushButton(text, PanVylouceni);
        b->setObjectName(QLatin1String(jmeno));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFixedWidth(28);
        b->setAutoDefault(false);
        // Deleting needs no entry window, so buttons whose object name ends in "Vymaz" stay
        // enabled without it. The names passed below therefore matter.
        b->setEnabled(FormFactoryRegistered(ZadaniVyloucenychFormNumber) || QLatin1String(jmeno).endsWith(QLatin1String("Vymaz")));
        tlacitka->addWidget(b);
        return b;
    };
    // Per side "N", "E" and "V"; editing and deleting act on the selected line either way.
    VylDNovy = tlacitko("VylDNovy", QStringLiteral("N"), "Następny wykluczony");
    VylDEdit = tlacitko("VylDEdit", QStringLiteral("E"), "Edytacja kar");
    VylDVymaz = tlacitko("VylDVymaz", QStringLiteral("V"), "Usuń kary");
    tlacitka->addSpacing(12);
    VylHNovy = tlacitko("VylHNovy", QStringLiteral("N"), "Następny wykluczony");
    QPushButton* VylHEdit = tlacitko("VylHEdit", QStringLiteral("E"), "Edytacja kar");
    QPushButton* VylHVymaz = tlacitko("VylHVymaz", QStringLiteral("V"), "Usuń kary");
    tlacitka->addStretch(1);
    // The row of buttons goes to the top of the panel, above what the layout already holds.
    if (auto* box = qobject_cast<QBoxLayout*>(PanVylouceni->layout()))
        box->insertLayout(0, tlacitka);
    connect(VylDNovy, &QPushButton::clicked, this, [this] { NovyVyloucenyClick(true); });
    connect(VylHNovy, &QPushButton::clicked, this, [this] { NovyVyloucenyClick(false); });
    for (QPushButton* b : {VylDEdit, VylHEdit})
        connect(b, &QPushButton::clicked, this, &TFormZadaniZap::EditVyloucenyClick);
    for (QPushButton* b : {VylDVymaz, VylHVymaz})
        connect(b, &QPushButton::clicked, this, &TFormZadaniZap::SmazVyloucenyClick);
    connect(Vylouceni, &QListWidget::itemDoubleClicked, this, [this] {
        // Checked at each double-click, since the list itself, unlike the buttons, is not disabled
        // when the entry window is missing.
        if (FormFactoryRegistered(ZadaniVyloucenychFormNumber))
            EditVyloucenyClick();
    });
}
