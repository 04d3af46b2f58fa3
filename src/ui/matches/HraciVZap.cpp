// The match values window of match entry.
#include "ui/matches/HraciVZap.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "ui/common/PrintRecords.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/ui/ModalResults.h"
#include "store/Nastaveni.h"
#include "ui/teams/ZadHodn.h"
#include "store/Session.h"

#include <QBoxLayout>
#include <QHash>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <memory>

using namespace zapaspole;

// Shows the values one match holds for its two teams, a list per side, and opens the dialog that
// changes them. Zobraz takes the match and team codes from the match entry window and has
// ZobrazHodnHracu fill each list; ZadejHodnoty runs the dialog for one side and then calls Zobraz
// again. The lines carry their kind in their first character, written by ZobrazHodnHracu and
// turned into colours and alignment by the delegate's paint, so a marker changed in one must be
// changed in the other.
void HodnotyDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QChar znak = text.isEmpty() ? QChar() : text.at(0);
    const bool znacka = znak == QLatin1Char('!') || znak == QLatin1Char('~') || znak == QLatin1Char('`');
    const QString ukaz = znacka ? text.mid(1) : text;
    const QRect r = option.rect;
    p->save();
    QColor pozadi = option.palette.base().color(), barva = option.palette.text().color();
    Qt::Alignment zarovnani = Qt::AlignLeft;
    if (znak == QLatin1Char('!')) {
        pozadi = Qt::black;
        barva = Qt::white;
        zarovnani = Qt::AlignHCenter;
    } else if (znak == QLatin1Char('~')) {
        // The competition heading colours of the settings; unset ones give silver.
        pozadi = ColorFromWin(Ses().Colours.PNazevSouteze);
        barva = ColorFromWin(Ses().Colours.NazevSouteze);
        if (pozadi == barva) {
            pozadi = QColor(192, 192, 192);
            barva = Qt::black;
        }
        zarovnani = Qt::AlignHCenter;
    } else if (znak == QLatin1Char('`')) {
        pozadi = QColor(255, 255, 192);
    }
    if (option.state & QStyle::State_Selected) {
        pozadi = option.palette.highlight().color();
        barva = option.palette.highlightedText().color();
    }
    p->fillRect(r, pozadi);
    p->setPen(barva);
    p->drawText(r.adjusted(2, 0, -2, 0), zarovnani | Qt::AlignVCenter, ukaz);
    p->restore();
}

THraciVZapase::THraciVZapase(TFormZadaniZap* zadani, QWidget* parent) : TForm(parent), Zadani(zadani)
{
    setObjectName(QStringLiteral("HraciVZapase"));
    setCaption(QStringLiteral("Szczegóły meczu"));
    resize(420, 360);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    // Builds one side of the window and hands the created widgets back through the pointer
    // references, so both sides share one layout. It has to run for both sides before the connect
    // calls, which need the buttons to exist.
    auto strana = [this, l](const char* seznam, const char* hraci, const char* tym, QListWidget*& s, QPushButton*& bh,
                            QPushButton*& bt) {
        auto* sloupec = new QVBoxLayout;
        auto* tlacitka = new QHBoxLayout;
        tlacitka->addStretch(1);
        bt = new QPushButton(QStringLiteral("Tým"), this);
        bt->setObjectName(QLatin1String(tym));
        bh = new QPushButton(QStringLiteral("Gracze"), this);
        bh->setObjectName(QLatin1String(hraci));
        for (QPushButton* b : {bt, bh}) {
            b->setAutoDefault(false);
            tlacitka->addWidget(b);
        }
        s = new QListWidget(this);
        s->setObjectName(QLatin1String(seznam));
        // A view does not take ownership of its delegate, so the list is made its parent and
        // deletes it.
        s->setItemDelegate(new HodnotyDelegate(s));
        QFont f(QStringLiteral("Courier New"));
        // The hint asks for another fixed-pitch font where Courier New is missing; the lines are
        // plain text, and a proportional font would put their columns out of line.
        f.setStyleHint(QFont::Monospace);
        s->setFont(f);
        sloupec->addLayout(tlacitka);
        sloupec->addWidget(s, 1);
        l->addLayout(sloupec, 1);
    };
    strana("HDom", "BDHraci", "BDTym", HDom, BDHraci, BDTym);
    strana("HHos", "BHHraci", "BHTym", HHos, BHHraci, BHTym);
    connect(BDHraci, &QPushButton::clicked, this, [this] { ZadejHodnoty(true, true); });
    connect(BHHraci, &QPushButton::clicked, this, [this] { ZadejHodnoty(false, true); });
    connect(BDTym, &QPushButton::clicked, this, [this] { ZadejHodnoty(true, false); });
    connect(BHTym, &QPushButton::clicked, this, [this] { ZadejHodnoty(false, false); });
    FormCreate();
}

// Signs the window off in the registry only when the registry holds this very object, so
// destroying another instance leaves the registered one alone.
THraciVZapase::~THraciVZapase()
{
    if (ExistingForm(HraciVZapaseFormNumber) == this)
        OdznacFormular(HraciVZapaseFormNumber);
}

void THraciVZapase::FormActivate()
{
    Zobraz();
}

// Clears both lists before any check, so a hidden entry window or one without a current row leaves
// them empty and no values of an earlier match stay on view.
void THraciVZapase::Zobraz()
{
    HDom->clear();
    HHos->clear();
    if (!Zadani || !Zadani->isVisible() || !Zadani->Zapasy.active() || !Zadani->Zapasy.hasRow())
        return;
    const TSezonaZapasu& s = Zadani->u->Sezona;
    // Which buttons show depends on the detail settings of the season, read again on each call
    // because the entry window may have moved to another season.
    for (QPushButton* b : {BDHraci, BHHraci})
        b->setVisible(DetPlayersTables(s.Det));
    const QString tym = SportHasPlayers(Ses(), s.Sport) ? QStringLiteral("Hráč") : QStringLiteral("Tým");
    for (QPushButton* b : {BDTym, BHTym}) {
        b->setVisible(DetTeamRatings(s.Det));
        b->setText(tym);
    }
    const int zapas = Zadani->Zapasy.field(fKodZapasu).asInt();
    const int dom = Zadani->Zapasy.field(fKodDom).asInt(), hos = Zadani->Zapasy.field(fKodHos).asInt();
    ZobrazHodnHracu(HDom, s.Kod, zapas, dom, TeamName(Ses(), dom));
    ZobrazHodnHracu(HHos, s.Kod, zapas, hos, TeamName(Ses(), hos));
}

// Joins three sources in memory: the kinds active for the season, the team's values in this match,
// and the Hodn table that gives names, abbreviations and order. A kind that is inactive or has no
// value adds no line, so a match without values shows just the team name.
void THraciVZapase::ZobrazHodnHracu(QListWidget* Kam, int ISoutez, int IZapas, int ITymSout, const QString& Tym)
{
    Kam->clear();
    Kam->addItem(QLatin1Char('!') + Tym);
    if (!Ses().Data)
        return;
    // The season's active kinds (kind -> SKod), and the team's values of the match in one read.
    QHash<int, int> aktivni[3];
    {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Co, SKod, Ceho FROM STabHrac WHERE Soutez = ? AND Aktivni = 1"));
        q.setParams({ISoutez});
        q.open();
        // Ceho serves directly as the array index, so just 1 and 2 are let through; slot 0 of the
        // three stays unused.
        for (; !q.eof(); q.next())
            if (const int ceho = q.fieldAt(2).asInt(); ceho == 1 || ceho == 2)
                aktivni[ceho].insert(q.fieldAt(0).asInt(), q.fieldAt(1).asInt());
    }
    // The key is TabHrac.Co, which corresponds to SKod of STabHrac and not to the Kod of Hodn. The
    // aktivni map translates between them: Kod 4 with SKod 12 finds its values under 12.
    QHash<int, QList<std::pair<int, double>>> hodnoty;   // SKod -> (player, value) in key order
    {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Co, Hrac, Kolik FROM TabHrac WHERE Zapas = ? AND Tym = ? ORDER BY Co, Hrac"));
        q.setParams({IZapas, ITymSout});
        q.open();
        for (; !q.eof(); q.next())
            hodnoty[q.fieldAt(0).asInt()].append({q.fieldAt(1).asInt(), q.fieldAt(2).asFloat()});
    }
    const int sport = CompetitionSport(Ses(), ISoutez);
    zdb::Table h(&Ses().Data->DBZon, QStringLiteral("Hodn"));
    h.open();
    // Team values (2) come before player values (1), so the list opens with the team's own lines.
    for (const int ceho : {2, 1}) {
        h.setRange({sport, ceho}, {sport, ceho});
        for (h.first(); !h.eof(); h.next()) {
            const auto druh = aktivni[ceho].constFind(h.field(QStringLiteral("Kod")).asInt());
            if (druh == aktivni[ceho].constEnd())
                continue;
            const QList<std::pair<int, double>> radky = hodnoty.value(*druh);
            if (radky.isEmpty())
                continue;
            // A kind whose name contains "minut" is a time, and TextHodnoty is told so for each of
            // its values.
            const bool cas = h.field(QStringLiteral("Nazev")).asString().contains(QLatin1String("minut"));
            const QString zkratka = h.field(QStringLiteral("Zkratka")).asString();
            // A team value is one line holding the first row found for the kind, followed by the
            // abbreviation; a player kind gets a sub-header and a line per player.
            if (ceho == 2) {
                Kam->addItem(QLatin1Char('`') + TextHodnoty(radky.first().second, cas) + zkratka);
                continue;
            }
            Kam->addItem(QLatin1Char('~') + zkratka);
            // Each row goes right below the sub-header, so they show in reverse key order.
            const int pod = Kam->count();
            // The insert position stays fixed while the list grows. With the sub-header at index
            // 3, pod is 4; player 5 goes in at 4, then player 9 also at 4 and pushes player 5 down
            // to 5.
            for (const auto& [hrac, kolik] : radky)
                Kam->insertItem(pod, TextHodnoty(kolik, cas) + Ses().Data->VratHrace(hrac, false));
        }
    }
}

// Opens the dialog for one side with the codes of the current match. It makes the same row checks
// as Zobraz, since reading the fields needs a current row.
void THraciVZapase::ZadejHodnoty(bool domaci, bool hraci)
{
    if (!Zadani || !Zadani->Zapasy.active() || !Zadani->Zapasy.hasRow())
        return;
    const int tym = Zadani->Zapasy.field(domaci ? fKodDom : fKodHos).asInt();
    auto d = std::make_unique<TZadaniHodnoceni>();
    // All the fields are filled before ShowModal, as the dialog has no other source here for the
    // match, the season and the team.
    d->JsouHraci = hraci;
    d->KZapasu = true;
    d->ISoutez = Zadani->u->Sezona.Kod;
    d->IZapas = Zadani->Zapasy.field(fKodZapasu).asInt();
    d->ITymSout = tym;
    d->ITym = tym;
    d->INazevTymu = TeamName(Ses(), tym);
    d->ShowModal();
    // The dialog is destroyed before the lists are read again, so nothing it still holds overlaps
    // with the new queries.
    d.reset();
    Zobraz();
}
