/*
 * Fills and shows the balance window opened before a match, and adds the menu entries and the
 * button that ask for it. The handlers turn a fixture row, a row of a match list or the pair in
 * the boxes into season, teams, round and date, and hand these to one method that splits by sport:
 * two of them get a list for each player, the rest a grid of periods for each team. The requests
 * share the global FBilance, which points to the window last used. The last function opens the
 * second tipping window on a match and stacks it under the first.
 */
#include "domain/tips/TipBilancePred.h"

#include "store/SportPom.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/standings/uBilance.h"
#include "store/Dotaz.h"
#include "ui/tips/SouctyTipu.h"
#include "ui/tips/Tip.h"

#include <QApplication>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QScreen>
#include "ui/FormRegistry.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "domain/tips/TipKursy.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"

#include <QDate>

#include <sqlite3.h>

#include <cmath>

// ---------------------------------------------------------------- the tipping window's balance

namespace {
// Row labels by grid row. Entry 0 belongs to the header row and entry 4 stays empty, as
// naplnMrizku writes "Doma" or "Venku" there itself.
const char* const NazvyRadku[7] = {"", "Celkem", "-před rokem", "-min.sezóna", "", "-před rokem", "-min.sezóna"};

// Lays out one team's grid: rows 1 to 3 hold the three periods over index 0 of the second
// dimension, rows 4 to 6 the same periods for `prostredi`. Ranks in `poradi` follow the period
// index; they appear in the upper three rows only, and a value below 1 leaves the cell blank.
void naplnMrizku(StringGrid* g, const StatistikaProstredi (&b)[3][3], int prostredi, const QString& datum,
                 const int (&poradi)[3], bool domaci)
{
    g->setColCount(7);
    g->setRowCount(7);
    g->setFixedRows(1);
    const int sirky[7] = {68, 25, 70, 50, 25, 35, 20};
    for (int c = 0; c < 7; ++c)
        g->setColWidth(c, sirky[c]);
    g->setRowTexts(0, {domaci ? datum : QString(), QStringLiteral("Z"), QStringLiteral("Bilance"), QStringLiteral("Skóre"),
                       QStringLiteral("B"), QStringLiteral("B/Záp"), QStringLiteral("#")});
    for (int r = 1; r < 7; ++r) {
        // Both halves run through the same periods: row 2 and row 5 each give 1, so row 5 reads
        // b[1][prostredi] under the label "-před rokem".
        const int obdobi = (r - 1) % 3;
        const StatistikaProstredi& s = b[obdobi][r <= 3 ? 0 : prostredi];
        QStringList t{r == 4 ? (domaci ? QStringLiteral("Doma") : QStringLiteral("Venku"))
                             : QString::fromUtf8(NazvyRadku[r])};
        // The rank appended next lands under "#" only if this yields exactly five texts, for
        // columns 1 to 5.
        t << BunkyBilance(s);
        t << (r <= 3 && poradi[obdobi] >= 1 ? QString::number(poradi[obdobi]) : QString());
        g->setRowTexts(r, t);
        // 111 marks the head row of each half. The others are set to 0 explicitly, since a reused
        // window may still carry older marks.
        g->setObject(0, r, r == 1 || r == 4 ? 111 : 0);
    }
    // The widths suit the old small font; a text that does not fit widens its column (measured
    // bold, as rows 1 and 4 are painted).
    QFont tucne = g->font();
    tucne.setBold(true);
    const QFontMetrics fm(tucne);
    int sirka = 2 * g->frameWidth();
    for (int c = 0; c < 7; ++c) {
        // The fixed width is a lower bound: in column 1 (25), a text 22 pixels wide needs 22 + 8
        // and makes it 30.
        int w = sirky[c];
        for (int r = 0; r < 7; ++r)
            w = std::max(w, fm.horizontalAdvance(g->cells(c, r)) + 8);
        g->setColWidth(c, w);
        sirka += w;
    }
    // The window grows to show every column.
    g->setMinimumWidth(sirka);
    // The window is only ever widened here, to its new minimum; its height and any larger width
    // the user chose are kept.
    if (QWidget* okno = g->window(); okno && okno->width() < okno->minimumSizeHint().width())
        okno->resize(okno->minimumSizeHint().width(), okno->height());
}

// The balance window of a request: a new one, or with Bil1Okno the current one shown again.
TFBilance* oknoBilance()
{
    // FBilance is repointed to each new window, so with the setting off, later code reaches just
    // the latest one.
    if (!Ses().Settings.Bil1Okno || !FBilance)
        FBilance = new TFBilance;
    FBilance->Show();
    // A window that is still not visible after Show is replaced by a new one, so callers fill the
    // one left in FBilance.
    if (!FBilance->isVisible()) {
        FBilance = new TFBilance;
        FBilance->Show();
    }
    return FBilance;
}

// Fills one player's list. An empty `radky` still gives a header and one blank row, which is how
// BilanceTenisu resets the grids; three entries give four rows.
void naplnTenis(StringGrid* g, const std::vector<TRadekTenisu>& radky, const QString& datum)
{
    g->beginUpdate();
    g->setColCount(4);
    g->setFixedRows(1);
    g->setRowCount(1 + std::max<int>(1, int(radky.size())));
    const int sirky[4] = {120, 100, 27, 28};
    for (int c = 0; c < 4; ++c)
        g->setColWidth(c, sirky[c]);
    g->setRowTexts(0, {datum, QString(), QStringLiteral("kolo"), QStringLiteral("#")});
    // Row 1 exists even without data, so its old text and mark have to be removed here.
    g->clearRow(1);
    g->setObject(0, 1, 0);
    for (size_t i = 0; i < radky.size(); ++i) {
        const int r = int(i) + 1;
        g->setRowTexts(r, {radky[i].Text[0], radky[i].Text[1], radky[i].Text[2], radky[i].Text[3]});
        g->setObject(0, r, radky[i].Oddil ? 111 : 0);
    }
    g->endUpdate();
}

// MinZ: the last mutual match and its code for the odds on a double-click.
void ukazVzajemny(TFBilance* okno, int sezona, int domaci, double datum, int hoste)
{
    okno->MinZ->clear();
    okno->MinZTag = 0;
    QString text;
    // The text comes back through the reference and is shown only with a match code of at least 1;
    // otherwise the field stays empty and the tag 0.
    const int zapas = PosledniVzajemnyZapas(Ses(), sezona, domaci, text, datum, hoste);
    if (zapas >= 1) {
        okno->MinZ->setText(text);
        okno->MinZTag = zapas;
    }
}

}  // namespace

// Expects the real home team in `domaci`, because the first grid is computed for home matches and
// the second for away ones. The sport is read from the season loaded in the window, not from
// `sezona`.
void TTipovani::BilancePredZapasem(int sezona, int domaci, int hoste, int kolo, bool playOff, double datum)
{
    try {
        if (sezona_.KodSport == 303 || sezona_.KodSport == 306) {
            BilanceTenisu(sezona, domaci, datum, hoste);
            if (FBilance)
                ukazVzajemny(FBilance, sezona, domaci, datum, hoste);
            return;
        }
        TCekaciKurzor kurzor;
        // Starts from today without its time part (45000.75 becomes 45000); the calculation
        // receives this day and its result replaces it below.
        ProsleDatum = std::floor(EffectiveToday(Ses()));
        TFBilance* okno = oknoBilance();
        const TBilancePredZapasem v =
            SpoctiBilanciPredZapasem(Ses(), sezona, domaci, hoste, kolo, playOff, datum, sezonaBool("Kola"), ProsleDatum);
        ProsleDatum = v.ProsleDatum;
        okno->LD->setText(TeamName(Ses(), domaci));
        okno->LH->setText(TeamName(Ses(), hoste));
        okno->setCaption(QStringLiteral("Bilance před zápasem"));
        auto mista = [&](int tym, int (&p)[3]) {
            // The order must match the periods of naplnMrizku: the standing on the day before the
            // match and one round earlier, then last season's at ProsleDatum, then last season's
            // at the match date. Without a previous season the last two are 0 and show as blanks.
            p[0] = VratPoradiTymu(Ses(), sezona, tym, datum - 1, kolo - 1, true);
            p[1] = v.MinulaSezona > 0 ? VratPoradiTymu(Ses(), v.MinulaSezona, tym, v.ProsleDatum, kolo, true) : 0;
            p[2] = v.MinulaSezona > 0 ? VratPoradiTymu(Ses(), v.MinulaSezona, tym, datum, kolo, true) : 0;
        };
        int pd[3] = {}, ph[3] = {};
        mista(domaci, pd);
        mista(hoste, ph);
        naplnMrizku(okno->BD, v.Dom, 1, ztext::formatDate(datum), pd, true);
        naplnMrizku(okno->BH, v.Hos, 2, ztext::formatDate(datum), ph, false);
        ukazVzajemny(okno, sezona, domaci, datum, hoste);
    } catch (const std::exception& e) {
        // Quietly ended for the user; what was filled stays.
        qCWarning(lcTipovani) << "balance before the match:" << e.what();
    } catch (...) {
        qCWarning(lcTipovani) << "balance before the match failed";
    }
}

void TTipovani::BilanceTenisu(int sezona, int hracA, double datum, int hracB)
{
    TFBilance* okno = oknoBilance();
    okno->LD->setText(TeamName(Ses(), hracA));
    okno->LH->setText(TeamName(Ses(), hracB));
    okno->setCaption(QStringLiteral("Bilance: minulý ročník + poslední zápas na následujícím turnaji"));
    auto misto = [sezona](int souper, double den) { return VratPoradiTymu(Ses(), sezona, souper, den, 0, true); };
    // Each grid is laid out afresh first, so a failure leaves no rows of an earlier balance.
    naplnTenis(okno->BD, {}, ztext::formatDate(datum));
    naplnTenis(okno->BH, {}, QString());
    // Both players share one try: if the first list throws, the second is not filled either and
    // keeps its blank row.
    try {
        naplnTenis(okno->BD, BilanceTenisuHrace(Ses(), sezona, hracA, misto), ztext::formatDate(datum));
        naplnTenis(okno->BH, BilanceTenisuHrace(Ses(), sezona, hracB, misto), QString());
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "tennis balance:" << e.what();
    } catch (...) {
        qCWarning(lcTipovani) << "tennis balance failed";
    }
}

void TTipovani::Bilance4Click()
{
    const TLosRadek* r = AktualniRadek();
    if (!r)
        return;
    // A row with Prohozeno set holds the teams the other way round, so they are swapped back:
    // KodDom 12 and KodHos 7 are passed as home 7, away 12. Round and play-off come from the
    // current record of TabLos, which must therefore stand on the same match as the row.
    BilancePredZapasem(sezona_.Kod, r->Prohozeno ? r->KodHos : r->KodDom, r->Prohozeno ? r->KodDom : r->KodHos,
                       TabLos.field(QStringLiteral("Kolo")).asInt(), TabLos.field(QStringLiteral("PlayOff")).asBool(),
                       r->Datum);
}

void TTipovani::Analzazpasu3Click()
{
    if (const TLosRadek* r = AktualniRadek())
        OtevriAnalyzuZapasu(sezona_.Kod, r->KodZapasu);
}

namespace {
// Returns the current row of a match list only when its Pom is 2; for other rows, or a list
// without a TModelZapasu, it gives nullptr and the menu commands do nothing.
const TRadekZapasu* radekSeznamu(QListView* seznam)
{
    const auto* model = seznam ? qobject_cast<TModelZapasu*>(seznam->model()) : nullptr;
    const TRadekZapasu* r = model ? model->Radek(seznam->currentIndex().row()) : nullptr;
    return r && r->Pom == 2 ? r : nullptr;
}
}  // namespace

void TTipovani::BilanceSeznamu(QListView* seznam)
{
    // The season is the row's own, as a list may hold matches from outside the loaded one.
    if (const TRadekZapasu* r = radekSeznamu(seznam))
        BilancePredZapasem(r->Soutez, r->D, r->H, KoloBezCasu(r->Kolo), r->PlayOff, r->Datum);
}

void TTipovani::AnalyzaSeznamu(QListView* seznam)
{
    if (const TRadekZapasu* r = radekSeznamu(seznam))
        OtevriAnalyzuZapasu(r->Soutez, r->KodZapasu);
}

// Teams and date come from the controls, while the fixture row supplies just season, round and
// play-off. Without a row these fall back to the loaded season, round 0 and no play-off.
void TTipovani::SZapClick()
{
    const TLosRadek* r = AktualniRadek();
    const int kolo = r ? TabLos.field(QStringLiteral("Kolo")).asInt() : 0;
    const bool playOff = r && TabLos.field(QStringLiteral("PlayOff")).asBool();
    const int sezona = r ? TabLos.field(QStringLiteral("Soutez")).asInt() : sezona_.Kod;
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    // Dates are day counts from 30 December 1899, so 1 January 2024 is passed as 45292.
    if (d > 0 && h > 0)
        BilancePredZapasem(sezona > 0 ? sezona : sezona_.Kod, d, h, kolo, playOff,
                           double(QDate(1899, 12, 30).daysTo(DoDatumu->date())));
    // The button is checkable and a click leaves it pressed, so it is released even when no pair
    // was chosen. setChecked does not emit clicked, so the handler is not entered again.
    SZap->setChecked(false);
}

// Must run once, after the actions, the lists with their menus and the layout of StrSouperi exist;
// a second run would connect the actions twice and add the entries again.
void TTipovani::vytvorBilanci()
{
    connect(Bilance4, &QAction::triggered, this, [this] { Bilance4Click(); });
    connect(Analzazpasu3, &QAction::triggered, this, [this] { Analzazpasu3Click(); });
    // "Bilans" and "Analiza spotkania" head the popups of the three match lists.
    const struct {
        QListView* seznam;
        const char *bilance, *analyza;
    } seznamy[] = {{MDom, "Bilance1", "Analza1"}, {MHos, "Bilance2", "Analzazpasu1"}, {MSpolu, "Bilance3", "Analzazpasu2"}};
    for (const auto& s : seznamy) {
        // The popup is found by name, the list's object name plus "Menu"; a list without one is
        // skipped.
        auto* menu = s.seznam ? s.seznam->findChild<QMenu*>(s.seznam->objectName() + QStringLiteral("Menu")) : nullptr;
        if (!menu)
            continue;
        // Taken before inserting, as it marks the old top of the menu. In an empty menu it is
        // null: the new actions are then appended and no separator is added.
        QAction* prvni = menu->actions().value(0);
        auto* bilance = new QAction(QStringLiteral("Bilans"), menu);
        bilance->setObjectName(QString::fromLatin1(s.bilance));
        auto* analyza = new QAction(QStringLiteral("Analiza spotkania"), menu);
        analyza->setObjectName(QString::fromLatin1(s.analyza));
        menu->insertActions(prvni, {bilance, analyza});
        if (prvni)
            menu->insertSeparator(prvni);
        QListView* v = s.seznam;
        connect(bilance, &QAction::triggered, this, [this, v] { BilanceSeznamu(v); });
        connect(analyza, &QAction::triggered, this, [this, v] { AnalyzaSeznamu(v); });
    }
    // "B" beside the date of the pair on page "Przeciwnicy".
    SZap = new QToolButton(StrSouperi);
    SZap->setObjectName(QStringLiteral("SZap"));
    SZap->setText(QStringLiteral("B"));
    SZap->setToolTip(QStringLiteral("Bilans"));
    SZap->setCheckable(true);
    connect(SZap, &QToolButton::clicked, this, [this] { SZapClick(); });
    auto* strana = qobject_cast<QBoxLayout*>(StrSouperi->layout());
    // The date's row is expected as the first item of the page layout. If DoDatumu is not directly
    // in it, indexOf returns -1 and the button goes to position 0.
    auto* pary = strana && strana->count() > 0 ? qobject_cast<QBoxLayout*>(strana->itemAt(0)->layout()) : nullptr;
    if (pary)
        pary->insertWidget(pary->indexOf(DoDatumu) + 1, SZap);
}

TTipovani* OtevriAnalyzuZapasu(int sezona, int zapas)
{
    if (!Ses().Data)
        return nullptr;
    // The second window loads its season afresh on the match.
    TTipovani* druhe = OtevriTipovani(Tipovani2FormNumber, Ses().Data->SoutPom1, sezona, zapas, true, true);
    if (!druhe)
        return nullptr;
    // Lets pending show and layout events run before the window sizes are read below.
    QCoreApplication::processEvents();
    TTipovani* prvni = ExistingFormAs<TTipovani>(TipovaniFormNumber);
    // With no first window there is nothing to stack, and the second stays where it opened.
    if (!prvni || prvni == druhe)
        return druhe;
    // Stacked: the first on top, each at most half the screen high, the second below it; both
    // at the smaller left edge with the larger width.
    const QScreen* obrazovka = prvni->screen() ? prvni->screen() : QGuiApplication::primaryScreen();
    const QRect s = obrazovka ? obrazovka->availableGeometry() : QRect(0, 0, 1024, 768);
    for (TTipovani* w : {prvni, druhe})
        if (w->height() > s.height() / 2)
            w->resize(w->width(), s.height() / 2);
    const int vlevo = std::min(prvni->x(), druhe->x());
    const int sirka = std::max(prvni->width(), druhe->width());
    prvni->move(vlevo, s.top());
    prvni->resize(sirka, prvni->height());
    // Uses the first window's frame height, title bar included, so it must follow the resizing
    // above: with the screen top at 0 and a frame of 550, the second starts at 551.
    druhe->move(vlevo, s.top() + prvni->frameGeometry().height() + 1);
    druhe->resize(sirka, druhe->height());
    return druhe;
}
