// Goal events in match entry: the timeline with running score and periods, and the events
// per side.
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "ui/matches/Strelec.h"
#include "platform/ui/DataGrid.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "store/RoundTexts.h"
#include "store/DataVse.h"
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"
#include "ui/matches/ZapasSestavy.h"
#include "store/UvodniGoly.h"
#include "store/Session.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QStringBuilder>
#include <algorithm>

using namespace zapaspole;

namespace {

// Kept apart from Qt::UserRole, which carries Objekt: an untimed event has Objekt 999 there, so
// its side can be read only from this role.
constexpr int RoleStrana = Qt::UserRole + 1;   // 1 home, 2 away event line; 0 other lines

// An entry has no time when Sekunda is -2 or when its minute is 0 and its second is not above 0;
// 0:01 is already a timed event. Sekunda -1 with minute 12 also counts as timed, with only the
// minute known.
bool bezCasu(const JedenGol& g)
{
    return g.Sekunda == -2 || (g.Minuta == 0 && g.Sekunda <= 0);
}

// Only the low three bits of Jak are compared, so higher bits may be set without changing the
// answer: 6 and 14 both match.
bool nepromenenaPenalta(const JedenGol& g)
{
    return (g.Jak & 7) == 6;
}

QString dveCislice(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString jmenoHrace(int kod)
{
    return Ses().Data ? Ses().Data->VratHrace(kod, false) : QString();
}

}  // namespace

// Objekt picks the layout. The fields come from splitting the text at "/", so their order has to
// match the one CasovaOsa builds: score, time or count, action, scorer, assists.
void StrelciDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const int objekt = index.data(Qt::UserRole).toInt();
    const QRect r = option.rect;
    const bool vybrany = option.state & QStyle::State_Selected;
    p->save();
    if (objekt == 5) {
        p->fillRect(r, QColor(192, 192, 192));
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(QRect(r.left(), r.top(), 320, r.height()), Qt::AlignCenter, text.trimmed());
        // This branch returns early, so it needs its own restore to balance the save above.
        p->restore();
        return;
    }
    p->fillRect(r, vybrany ? option.palette.highlight() : option.palette.base());
    p->setPen(vybrany ? option.palette.highlightedText().color() : (objekt == 2 ? QColor(Qt::blue) : QColor(Qt::black)));
    // The carets around the score are dropped, and the padding gives a line without assists enough
    // blank fields for all the columns.
    const QStringList pole = (QString(text).remove(QLatin1Char('^')) + QStringLiteral("/ / / / / / / "))
                                 .split(QLatin1Char('/'));
    auto kresli = [&](int od, int po, const QString& t, Qt::Alignment zarovnani) {
        p->drawText(QRect(r.left() + od, r.top(), po - od, r.height()), zarovnani | Qt::AlignVCenter, t);
    };
    if (objekt == 999) {
        kresli(0, 27, pole.value(0), Qt::AlignRight);
        kresli(30, 182, pole.value(1), Qt::AlignLeft);
        kresli(30, 182, pole.value(2), Qt::AlignRight);
        kresli(185, 310, pole.value(3), Qt::AlignLeft);
    } else {
        // Seven edges bound six columns; column i runs from x[i] to x[i + 1], so the score takes 1
        // to 27 and the time 27 to 58.
        static const int x[] = {1, 27, 58, 80, 160, 240, 320};
        for (int i = 0; i < 6; ++i)
            kresli(x[i], x[i + 1], pole.value(i), Qt::AlignLeft);
    }
    p->restore();
}

// Period lines start with two spaces and event lines with "^", so the leading space is what makes
// period rows 3 pixels lower. The text built in CasovaOsa must keep that difference.
QSize StrelciDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(Qt::DisplayRole).toString().startsWith(QLatin1Char(' ')))
        s.setHeight(std::max(1, s.height() - 3));
    return s;
}

// Works in three passes: sort pointers to both sides' events, total the goals of each period, then
// emit the lines while keeping the running score. The totals must come first because a period's
// line stands above its events. Without events the result is just the period lines, and with no
// periods it is empty.
std::vector<TRadekOsy> CasovaOsa(const TGolyZapasu& g, int sport, int casti, int minuty, bool asistence)
{
    std::vector<TRadekOsy> osa;
    if (casti <= 0)
        return osa;
    // Points into the lists of g, which stay unchanged while the function runs.
    struct U { const JedenGol* g; int strana; };
    std::vector<U> vse;
    for (int s = 0; s < 2; ++s)
        for (const JedenGol& x : g.Goly[s])
            vse.push_back({&x, s + 1});
    // By time; on equal times the home event first; untimed home events before everything away.
    auto klic = [](const U& u) {
        if (bezCasu(*u.g))
            return u.strana == 1 ? -2 : -1;
        // An unknown second counts as 0, so "12." sorts together with 12:00 and before 12:01.
        return u.g->Minuta * 60 + std::max(0, u.g->Sekunda);
    };
    std::stable_sort(vse.begin(), vse.end(), [&](const U& a, const U& b) {
        const int ka = klic(a), kb = klic(b);
        return ka != kb ? ka < kb : a.strana < b.strana;
    });
    // The lower bound of one minute keeps the divisor above zero when minuty is smaller than
    // casti.
    const int delkaCasti = std::max(1, minuty / casti) * 60;
    auto castUdalosti = [&](const JedenGol& x) {
        const int t = x.Minuta * 60 + std::max(0, x.Sekunda);
        // Rounds up, so a goal on the boundary belongs to the period that ends there. With 2 x 45
        // minutes a period has 2700 s: 45:00 gives 1, 45:01 gives 2, and 93:00 would give 3 but is
        // clamped to 2.
        return std::clamp((t + delkaCasti - 1) / delkaCasti, 1, casti);
    };
    // Home and away goals of every period, for the period lines.
    std::vector<std::pair<int, int>> poCastech(casti + 1, {0, 0});
    for (const U& u : vse)
        if (!bezCasu(*u.g) && !nepromenenaPenalta(*u.g))
            (u.strana == 1 ? poCastech[castUdalosti(*u.g)].first : poCastech[castUdalosti(*u.g)].second) += 1;
    auto radekCasti = [&](int c) {
        return TRadekOsy{QStringLiteral("  ") % PeriodName(c, casti) % QLatin1Char(' ')
                             % QString::number(poCastech[c].first) % QLatin1Char(':')
                             % QString::number(poCastech[c].second),
                         5, 0};
    };
    int dom = 0, hos = 0, posledniCast = 0;
    for (const U& u : vse) {
        const JedenGol& x = *u.g;
        const bool bez = bezCasu(x);
        if (!bez) {
            const int c = castUdalosti(x);
            // Emits the lines of all periods up to the event's own, including those without
            // events: a first goal at 50:00 in a 2 x 45 match puts both lines before it.
            while (posledniCast < c)
                osa.push_back(radekCasti(++posledniCast));
        }
        QString skore;
        // A missed penalty leaves dom and hos alone and gets a blank score of its own.
        if (nepromenenaPenalta(x)) {
            skore = QStringLiteral("^     ^   ");
        } else {
            // Only an untimed entry can stand for several goals; a Pocet of 0 still counts as one.
            // golyStrany counts by the same rule.
            const int kolik = bez ? std::max(1, x.Pocet) : 1;
            (u.strana == 1 ? dom : hos) += kolik;
            skore = QLatin1Char('^') % QString::number(dom) % QLatin1Char(':') % QString::number(hos) % QLatin1Char('^');
        }
        QString cas;
        // A count above 1 takes the place of the time, giving "3x "; otherwise the field reads
        // "12:05 ", or "12. " when the second is unknown.
        if (bez || x.Pocet > 1)
            cas = x.Pocet > 1 ? QString::number(x.Pocet) + QStringLiteral("x ") : QString();
        else
            cas = QString::number(x.Minuta)
                  + (x.Sekunda < 0 ? QStringLiteral(". ") : QLatin1Char(':') % dveCislice(x.Sekunda) % QLatin1Char(' '));
        const QString akce = bez || !Ses().Data ? QString() : Ses().Data->VratObeAkceNeZ(sport, x.Jak);
        QString text = skore % QLatin1Char('/') % cas % QLatin1Char('/') % akce % QLatin1Char('/') % jmenoHrace(x.Strelec);
        if (asistence && x.As1 != 0)
            text += QLatin1Char('/') % jmenoHrace(x.As1)
                    % (x.As2 != 0 ? QStringLiteral(", ") % jmenoHrace(x.As2) : QString());
        osa.push_back({text, bez ? 999 : u.strana, u.strana});
    }
    // Periods after the last timed event still get their lines.
    while (posledniCast < casti)
        osa.push_back(radekCasti(++posledniCast));
    return osa;
}

// Reads the stored order without sorting. Unlike the timeline, the minute has two digits and
// assists are shown whatever the entry settings: "05:07 " comes first, then the scorer, the action
// and the assists in brackets.
QStringList StrelciStrany(const TGolyZapasu& g, int strana, int sport)
{
    QStringList radky;
    for (const JedenGol& x : g.Goly[strana - 1]) {
        QString t;
        if (bezCasu(x) || x.Pocet > 1)
            t = x.Pocet > 1 ? QString::number(x.Pocet) + QStringLiteral("x ") : QString();
        else
            t = dveCislice(x.Minuta)
                + (x.Sekunda < 0 ? QStringLiteral(". ") : QLatin1Char(':') % dveCislice(x.Sekunda) % QLatin1Char(' '));
        t += jmenoHrace(x.Strelec);
        const QString akce = Ses().Data ? Ses().Data->VratObeAkce(sport, x.Jak) : QString();
        if (!akce.trimmed().isEmpty())
            t += QLatin1Char(' ') + akce;
        if (x.As1 != 0)
            t += QStringLiteral(" (") % jmenoHrace(x.As1)
                 % (x.As2 != 0 ? QStringLiteral(", ") % jmenoHrace(x.As2) : QString()) % QLatin1Char(')');
        radky << t;
    }
    return radky;
}

// Fills the form's own list or one passed in from elsewhere; only the own list depends on the
// current row having a score. GH and GD are used just as a sum, so their order does not matter.
void TFormZadaniZap::ZobrazVsechnyStrelce(QListWidget* Kam, int KodZapasu, int KSp, int GH, int GD)
{
    if (!Kam)
        return;
    Kam->clear();
    const bool vlastni = Kam == StrelciVse;
    if (vlastni && (!Zapasy.active() || !Zapasy.hasRow() || Zapasy.field(fGoluDomaci).isNull()))
        return;
    // The session holds the goals of one match at a time; for another match the list stays empty
    // rather than showing foreign goals.
    if (Ses().Goals.KodZapasu != KodZapasu)
        return;
    int casti = 0, minuty = 0;
    FormatZapasuSezony(u->Sezona.Kod, casti, minuty);
    bool udalost = false;
    for (const TRadekOsy& r : CasovaOsa(Ses().Goals, KSp, casti, minuty, EntryHasAssists(u->Sezona.CoZadat))) {
        auto* item = new QListWidgetItem(r.Text);
        item->setData(Qt::UserRole, r.Objekt);
        item->setData(RoleStrana, r.Strana);
        Kam->addItem(item);
        udalost = udalost || r.Strana != 0;
    }
    if (!vlastni && KartyVOknechKurzu())
        VlozKartyDoPrehledu(Kam, KodZapasu);
    // A score with goals but no recorded events leaves the own list empty; at 0:0 the period lines
    // stay.
    if (vlastni && !udalost && GH + GD > 0)
        Kam->clear();
}

void TFormZadaniZap::ZobrazStrelce(QListWidget* Dom, QListWidget* Hos)
{
    const int sport = u->Sezona.Sport;
    for (auto [kam, strana] : {std::pair{Dom, 1}, std::pair{Hos, 2}}) {
        if (!kam)
            continue;
        kam->clear();
        kam->addItems(StrelciStrany(Ses().Goals, strana, sport));
    }
}

// Counts lines of the displayed list, not goals, so the result follows the last fill of
// StrelciVse: a "3x" line adds one, and so does a missed penalty.
int TFormZadaniZap::PocetDStrelcu() const
{
    int n = 0;
    for (int i = 0; i < StrelciVse->count(); ++i)
        n += StrelciVse->item(i)->data(RoleStrana).toInt() == 1 ? 1 : 0;
    return n;
}

int TFormZadaniZap::PocetHStrelcu() const
{
    int n = 0;
    for (int i = 0; i < StrelciVse->count(); ++i)
        n += StrelciVse->item(i)->data(RoleStrana).toInt() == 2 ? 1 : 0;
    return n;
}

namespace {

// Goals an event list stands for (a missed penalty is no goal).
int golyStrany(int strana)
{
    int n = 0;
    for (const JedenGol& g : Ses().Goals.Goly[strana - 1])
        if (!nepromenenaPenalta(g))
            n += bezCasu(g) ? std::max(1, g.Pocet) : 1;
    return n;
}

// Untimed events get 0 to sort to the front, as they do in CasovaOsa. StrelciVseKlik finds an
// event by its position within its side, so the stored lists and the timeline must agree on that
// order.
int casovyKlic(const JedenGol& g)
{
    return bezCasu(g) ? 0 : GoalTimeCode(g);
}

}  // namespace

// Opens the dialog repeatedly until the side's events account for the score in the edit fields.
// With 2:1 and nothing recorded, side 1 asks for two home goals and then one away goal. Vynutit
// opens the dialog even when no goal is missing. If d->UzJe is set on entry, the entry at
// d->UzJeKde is edited instead of a new one being added.
void TFormZadaniZap::ZadejStrelce(int Strana, bool Vynutit)
{
    if (!Ses().Data || !Zapasy.active() || !Zapasy.hasRow())
        return;
    auto* d = EnsureFormAs<TZadaniStrelcu>(ZadaniStrelcuFormNumber);
    if (!d)
        return;
    const int goly[2] = {FirstIntInText(EGoluDomaci->text()), FirstIntInText(EGoluHoste->text())};
    const int kodZapasu = Zapasy.field(fKodZapasu).asInt();
    auto smycka = [&](int strana) {
        // Taken before the loop because UzJe is cleared at the end of each side; an edit of a home
        // goal is therefore followed by ordinary entry for the away side.
        const bool edit = d->UzJe;
        if (!Vynutit && !edit && golyStrany(strana) >= goly[strana - 1])
            return;
        const int tym = strana == 1 ? Ses().Goals.KodDom : Ses().Goals.KodHos;
        d->KodSouteze = u->Sezona.Kod;
        d->KodTymu = tym;
        d->KodSoupere = strana == 1 ? Ses().Goals.KodHos : Ses().Goals.KodDom;
        d->Minuta->setValue(0);
        d->Sekunda->setValue(0);
        const bool minuty = EntryHasGoalMinutes(u->Sezona.CoZadat);
        do {
            const int cislo = edit ? d->UzJeKde + 1 : std::max(1, int(Ses().Goals.Goly[strana - 1].size()) + 1);
            if (!minuty)
                d->setCaption(QStringLiteral("Góly týmu ") + TeamName(Ses(), tym));
            else if (Vynutit)
                d->setCaption(QStringLiteral("Zápis k týmu ") + TeamName(Ses(), tym));
            else
                d->setCaption(QString::number(cislo) + QStringLiteral(". gól týmu ") + TeamName(Ses(), tym));
            d->JeDatum = Zapasy.field(fDatum).asFloat();
            // Only a new entry starts blank; for an edit the fields already hold the values
            // StrelciVseKlik copied in.
            if (!d->UzJe) {
                d->Str = d->As1 = d->As2 = 0;
                d->Minut = 0;
                d->Sekund = 0;
                d->Pocet = 1;
            }
            d->ShowModal();
            // Leaving without saving ends this side only; after the home side the away side is
            // still offered.
            if (!d->Ulozit)
                break;
            JedenGol g;
            g.Strelec = d->Str;
            g.As1 = d->As1;
            g.As2 = d->As2;
            g.Pocet = d->Pocet;
            g.Minuta = d->Minut;
            g.Sekunda = d->Sekund;
            g.Jak = d->PadnulAkce;
            std::vector<JedenGol>& seznam = Ses().Goals.Goly[strana - 1];
            if (d->UzJe && d->UzJeKde >= 0 && d->UzJeKde < int(seznam.size()))
                seznam[d->UzJeKde] = g;
            else
                Ses().Goals.add(strana - 1, g);
            OznacZmenu();
            // The stable sort keeps entries with equal keys in the order they were entered.
            for (std::vector<JedenGol>& s : Ses().Goals.Goly)
                std::stable_sort(s.begin(), s.end(),
                                 [](const JedenGol& a, const JedenGol& b) { return casovyKlic(a) < casovyKlic(b); });
            ZobrazVsechnyStrelce(StrelciVse, kodZapasu, u->Sezona.Sport, goly[1], goly[0]);
        } while (!d->UzJe && golyStrany(strana) < goly[strana - 1]);
        // Cleared after a cancel too, otherwise the next new entry would overwrite the one edited
        // last.
        d->UzJe = false;
    };
    if (Strana == 1) {
        smycka(1);
        smycka(2);
    } else {
        smycka(2);
    }
}

// A click on an event edits it, a click outside the rows starts entry of missing goals, and a
// period line does nothing.
void TFormZadaniZap::StrelciVseKlik(int radek)
{
    try {
        if (Zapasy.editing())
            UlozZapas();
    } catch (...) {
    }
    auto* d = EnsureFormAs<TZadaniStrelcu>(ZadaniStrelcuFormNumber);
    if (!d)
        return;
    if (radek < 0 || radek >= StrelciVse->count()) {
        d->UzJe = false;
        ZadejStrelce(1, false);
        return;
    }
    const int strana = StrelciVse->item(radek)->data(RoleStrana).toInt();
    if (strana == 0)
        return;
    StrelciVse->setCurrentRow(radek);
    // The event's index is the number of earlier rows of the same side. With rows period, home,
    // away, period, home, a click on the last gives 1, the second home entry.
    int misto = 0;
    for (int i = 0; i < radek; ++i)
        misto += StrelciVse->item(i)->data(RoleStrana).toInt() == strana ? 1 : 0;
    if (misto >= int(Ses().Goals.Goly[strana - 1].size()))
        return;
    const JedenGol& g = Ses().Goals.Goly[strana - 1][misto];
    d->UzJe = true;
    d->UzJeKde = misto;
    d->Str = g.Strelec;
    d->As1 = g.As1;
    d->As2 = g.As2;
    d->Minut = g.Minuta;
    d->Sekund = g.Sekunda;
    d->Pocet = g.Pocet;
    d->PadnulAkce = g.Jak;
    ZadejStrelce(strana, false);
}

// Clears a pending edit first so that the forced dialog adds an entry; both sides are offered,
// home first.
void TFormZadaniZap::VlozKarnyClick()
{
    if (auto* d = EnsureFormAs<TZadaniStrelcu>(ZadaniStrelcuFormNumber))
        d->UzJe = false;
    ZadejStrelce(1, true);
}

void TFormZadaniZap::SmazStrelceClick()
{
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat střelce všech branek u zápasu?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    StrelciVse->clear();
    for (int s = 0; s < 2; ++s) {
        // The event lists and their PocetGolu counters are reset together; the score fields are
        // left as they are.
        Ses().Goals.Goly[s].clear();
        Ses().Goals.PocetGolu[s] = 0;
    }
    OznacZmenu();
}

// Steps back from the current match to the nearest one whose number of event lines differs from
// its score, or stops at the first row.
void TFormZadaniZap::BChybiClick()
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    // Compares what the form displays, not the record, so ZobrazZapas has to run after every move
    // before the next test.
    auto uplny = [this] {
        return PocetDStrelcu() + PocetHStrelcu()
               == FirstIntInText(EGoluDomaci->text()) + FirstIntInText(EGoluHoste->text());
    };
    while (uplny()) {
        const qint64 radek = Zapasy.rowId();
        try {
            if (Zapasy.editing())
                UlozZapas();
        } catch (const zdb::DbError&) {
        }
        Zapasy.prior();
        // Comparing the row id also ends the loop when prior() did not move, which would otherwise
        // repeat forever on a complete match.
        if (Zapasy.bof() || Zapasy.rowId() == radek)
            break;
        Mriz->sync();
        ZobrazZapas();
    }
    // Needed for the exit by break, which skips the refresh inside the loop.
    Mriz->sync();
    ZobrazZapas();
}
