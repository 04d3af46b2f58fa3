// Moving through the season in the match entry: round and day steps, restrictions, today's
// matches, go-to, the return leg; keys of the grid; filling missing times; grid colours and
// storing typed odds.
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"

#include "store/Odds.h"
#include "ui/common/TiketZapas.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "ui/matches/HledejZ.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "store/UvodniGoly.h"
#include "store/Session.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

using namespace zapaspole;

namespace {


// Grid columns read by the colours (hidden ones included).
enum { SDom = 3, SHos = 5, SK1 = 9, SK0 = 10, SK2 = 11, STip = 12, SVy = 13, SOdehrano = 15, SV = 16, SVyslo = 17,
       SVysloVy = 18 };

// Added to a whole day number, this gives the upper bound of a one-day range. It is 0.864 seconds
// short of midnight, so a date carrying a time of day is still inside the range and the next day
// is not.
constexpr double KonecDne = 0.99999;

// With the Teams object loaded, the name is looked up by season and team code together; without
// it, by the team code alone.
QString jmenoTymu(int soutez, int kod)
{
    return Ses().Teams ? Ses().Teams->VratJmenoTymuSout(soutez, kod) : TeamName(Ses(), kod);
}

}  // namespace

// ---- restrictions ---------------------------------------------------------------------------------

void TFormZadaniZap::Omez(Omezeni o, int kolo, double den)
{
    const int soutez = u->Sezona.Kod;
    if (!Zapasy.active())
        return;
    // A pending edit is stored before the range and filter move the cursor off the row. A database
    // error is swallowed here, so the restriction changes even when the match could not be saved.
    try {
        UlozZapas();
    } catch (const zdb::DbError&) {
    }
    // While kalkuluj is false, UlozKurzy returns at once, so passing over rows stores no typed
    // odds. It has to be true again before ZobrazZapas shows the final row.
    kalkuluj = false;
    Mriz->disableControls();
    // The current row is remembered by its id, because the new index and range change its place.
    // Zero stands for no row.
    const qint64 radek = Zapasy.hasRow() ? Zapasy.rowId() : 0;
    // Must be set before pouzijFiltr, which picks its conditions by omezeni_.
    omezeni_ = o;
    pouzijFiltr();
    switch (o) {
    case Omezeni::Kolo:
        // The round's matches in date order: an index by field list, ranged on season and round.
        Zapasy.setIndexFieldNames(QStringLiteral("Soutez;Kolo;Datum;Cas"));
        // Both bounds name just the first two index fields, so every match of that season and
        // round falls in, while Datum and Cas serve to order them.
        Zapasy.setRange({soutez, kolo}, {soutez, kolo});
        omezKolo_ = kolo;
        Filtrovan = QStringLiteral("Zápasy z kola ") + QString::number(kolo);
        break;
    case Omezeni::Den:
        Zapasy.setIndexName(QStringLiteral("ISoutez"));
        // A moment inside the day works as well as the day itself: 45000.75 gives the range 45000
        // to 45000.99999. omezDen_ keeps the whole day, from which DalsiKolo steps by one.
        Zapasy.setRange({soutez, std::floor(den)}, {soutez, std::floor(den) + KonecDne});
        omezDen_ = std::floor(den);
        Filtrovan = QStringLiteral("Zápasy hrané ") + ztext::formatDate(omezDen_);
        break;
    case Omezeni::Zadne:
    case Omezeni::Domaci:
    case Omezeni::Hoste:
    case Omezeni::Vzajemne:
        Zapasy.setIndexName(QStringLiteral("ISoutez"));
        // The range narrows to the season alone; teams are narrowed by the filter that pouzijFiltr
        // has already set from omezDom_ and omezHos_.
        Zapasy.setRange({soutez}, {soutez});
        if (o == Omezeni::Zadne)
            Filtrovan = QStringLiteral("Všechny zápasy");
        else if (o == Omezeni::Vzajemne)
            Filtrovan = QStringLiteral("Zápasy: ") + jmenoTymu(soutez, omezDom_) + QStringLiteral(" vs. ")
                        + jmenoTymu(soutez, omezHos_);
        else
            Filtrovan = QStringLiteral("Zápasy: ") + jmenoTymu(soutez, omezDom_);
        break;
    }
    // The former row is kept when it passes the new restriction; otherwise the cursor goes to the
    // first match left.
    if (!radek || !Zapasy.gotoRowId(radek))
        Zapasy.first();
    MJenKolo->setChecked(o == Omezeni::Kolo);
    MJenDen->setChecked(o == Omezeni::Den);
    // Stays checked under a round or day restriction too, since it stands for no restriction by
    // team.
    MVsechny->setChecked(o == Omezeni::Zadne || o == Omezeni::Kolo || o == Omezeni::Den);
    MDomaci->setChecked(o == Omezeni::Domaci);
    MHoste->setChecked(o == Omezeni::Hoste);
    MVzajemne->setChecked(o == Omezeni::Vzajemne);
    kalkuluj = true;
    Mriz->enableControls();
    Mriz->refresh();
    ZobrazZapas();
    zobrazStav();
}

void TFormZadaniZap::MJenKoloClick(bool on)
{
    // Switching off, or switching on with no row to read a round from, ends in the whole season.
    // Omez then sets the check marks to what really applies.
    if (on && Zapasy.hasRow())
        Omez(Omezeni::Kolo, Zapasy.field(fKolo).asInt(), 0);
    else
        Omez(Omezeni::Zadne, 0, 0);
}

void TFormZadaniZap::MJenDenClick(bool on)
{
    // With no current match the day comes from the date box, so a day can be chosen even in an
    // empty list.
    if (on)
        Omez(Omezeni::Den, 0, Zapasy.hasRow() ? Zapasy.field(fDatum).asFloat() : ztext::dateToDay(datum->date()));
    else
        Omez(Omezeni::Zadne, 0, 0);
}

void TFormZadaniZap::OmezTymy(Omezeni o, int dom, int hos)
{
    // The codes are stored before Omez runs, because both the filter and the title are built from
    // them. JdiNaDnesek then replaces the row Omez had kept by the nearest match from now on.
    omezDom_ = dom;
    omezHos_ = hos;
    Omez(o, 0, 0);
    JdiNaDnesek();
}

// The team restriction and the part restriction as one filter with bound codes.
void TFormZadaniZap::pouzijFiltr()
{
    // Conditions and bound values are collected side by side, so values must be appended in the
    // order of the question marks. With no condition the filter text is empty.
    QStringList podminky;
    QVariantList hodnoty;
    switch (omezeni_) {
    case Omezeni::Domaci:
    case Omezeni::Hoste:
        // Both cases look for omezDom_ on either side of the match, so the one code is bound
        // twice; omezHos_ plays no part.
        podminky << QStringLiteral("(KodDom = ? OR KodHos = ?)");
        hodnoty << omezDom_ << omezDom_;
        break;
    case Omezeni::Vzajemne:
        // The pair is accepted in both orders, so the match and its return leg are both listed.
        podminky << QStringLiteral("((KodDom = ? AND KodHos = ?) OR (KodHos = ? AND KodDom = ?))");
        hodnoty << omezDom_ << omezHos_ << omezDom_ << omezHos_;
        break;
    default:
        break;
    }
    // The part is one byte; no part is a missing byte or a zero.
    if (FiltrCast == 0) {
        // Zero asks for matches without a part. A negative FiltrCast skips both branches and adds
        // no condition.
        podminky << QStringLiteral("(Casti IS NULL OR length(Casti) = 0 OR substr(hex(Casti), 1, 2) = '00')");
    } else if (FiltrCast > 0) {
        podminky << QStringLiteral("substr(hex(Casti), 1, 2) = ?");
        // The byte is compared as two hex digits. SQLite's hex() writes capitals, hence toUpper:
        // part 10 is bound as "0A", and "0a" would match nothing.
        hodnoty << QStringLiteral("%1").arg(FiltrCast & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    }
    Zapasy.setFilter(podminky.join(QStringLiteral(" AND ")), hodnoty);
}

// "<" and ">": the restriction moves, or the walk goes to the next round or day.
void TFormZadaniZap::DalsiKolo(bool dopredu)
{
    if (omezeni_ == Omezeni::Kolo) {
        // The step counts rounds, not matches, so a round with no match shows an empty list. Going
        // back stops at round 1.
        const int kolo = omezKolo_ + (dopredu ? 1 : -1);
        if (kolo >= 1)
            Omez(Omezeni::Kolo, kolo, 0);
        return;
    }
    if (omezeni_ == Omezeni::Den) {
        // Moves by one calendar day, even when nothing is played on it.
        Omez(Omezeni::Den, 0, omezDen_ + (dopredu ? 1 : -1));
        return;
    }
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    try {
        UlozZapas();
    } catch (const zdb::DbError&) {
    }
    kalkuluj = false;
    Mriz->disableControls();
    // Seasons with rounds are walked by round, others by day. The values of the starting row are
    // read before the loop, as the cursor leaves that row.
    const bool kola = u->Sezona.Kola;
    const int kolo = Zapasy.field(fKolo).asInt();
    const double den = std::floor(Zapasy.field(fDatum).asFloat());
    const qint64 start = Zapasy.rowId();
    bool nalezeno = false;
    try {
        for (;;) {
            // The walk stops on the first row that differs. Forwards from round 5 that is the
            // first row after it; backwards it is the row just before, so with rows in round order
            // the last match of round 4.
            dopredu ? Zapasy.next() : Zapasy.prior();
            if (dopredu ? Zapasy.eof() : Zapasy.bof())
                break;
            const bool jine = kola ? Zapasy.field(fKolo).asInt() != kolo : std::floor(Zapasy.field(fDatum).asFloat()) != den;
            if (jine) {
                nalezeno = true;
                break;
            }
        }
    } catch (...) {
    }
    // Running off either end, or an error on the way, puts the cursor back on the starting match.
    if (!nalezeno)
        Zapasy.gotoRowId(start);
    kalkuluj = true;
    Mriz->enableControls();
    Mriz->sync();
    ZobrazZapas();
}

// Today() is a whole day number, so the difference is the time of day as a fraction: 18:00 gives
// 0.75.
void TFormZadaniZap::JdiNaDnesek() { jdiOd(Today(), Now() - Today()); }

void TFormZadaniZap::jdiOd(double den, double ted)
{
    if (!Zapasy.active())
        return;
    kalkuluj = false;
    try {
        Zapasy.first();
        // Relies on the rows being in date order: the loop stops at the first match on or after
        // den, so a day without matches leads to the next day played.
        while (!Zapasy.eof() && std::floor(Zapasy.field(fDatum).asFloat()) < den)
            Zapasy.next();
        // Skips matches of that day that have already begun. With ted 0.75 a match at 0.625
        // (15:00) is passed and one at 0.8125 (19:30) stops the walk. A match with time 0 stops it
        // too, and a negative ted turns the step off.
        while (ted >= 0 && !Zapasy.eof() && std::floor(Zapasy.field(fDatum).asFloat()) == den
               && Zapasy.field(fCas).asFloat() > 0 && Zapasy.field(fCas).asFloat() < ted)
            Zapasy.next();
        // When every match lies before the wanted moment, the last one is shown instead of a
        // position past the end.
        if (Zapasy.eof())
            Zapasy.last();
    } catch (...) {
    }
    kalkuluj = true;
    Mriz->sync();
    ZobrazZapas();
}

// The first match of a round (true when there is one).
bool TFormZadaniZap::JdiNaKolo(int kolo)
{
    kalkuluj = false;
    bool ok = false;
    const qint64 start = Zapasy.hasRow() ? Zapasy.rowId() : 0;
    try {
        // Searches from the top of the rows now listed, so a round hidden by the current range or
        // filter is not found and the cursor returns to where it was.
        for (Zapasy.first(); !Zapasy.eof(); Zapasy.next())
            if (Zapasy.field(fKolo).asInt() == kolo) {
                ok = true;
                break;
            }
    } catch (...) {
    }
    if (!ok && start)
        Zapasy.gotoRowId(start);
    kalkuluj = true;
    Mriz->sync();
    ZobrazZapas();
    return ok;
}

void TFormZadaniZap::DoRevanse()
{
    if (!Zapasy.hasRow())
        return;
    // Goes back by the number of entries in the home team box less two. With 17 entries, round 18
    // leads to 18 - 17 + 2 = 3; round 10 gives -5 and nothing happens.
    const int kolo = Zapasy.field(fKolo).asInt() - CBDomaci->count() + 2;
    if (kolo > 0)
        JdiNaKolo(kolo);
}

void TFormZadaniZap::JdiNaZapas()
{
    // The dialog is filled from the current match, or with today and round 1 when there is none.
    TJdiNa* d = EnsureJdiNa();
    d->PlayOff = u->Sezona.PlayOff;
    d->Datum = Zapasy.hasRow() ? Zapasy.field(fDatum).asFloat() : Today();
    d->Kolo = Zapasy.hasRow() ? Zapasy.field(fKolo).asInt() : 1;
    d->JeKolo = u->Sezona.Kola;
    d->JeDatum = u->Sezona.ZadatDatum;
    d->setCaption(QStringLiteral("Nalezení zápasu"));
    d->Nadpis->setTitle(QStringLiteral("Co se má najít ?"));
    if (d->Spust() != mrOk)
        return;
    if (d->JdiDatum->isChecked()) {
        // The time -1 turns off the skipping of matches already begun, so the first match of the
        // chosen day is shown.
        jdiOd(d->Datum, -1);
    } else if (JdiNaKolo(d->Kolo)) {
        // JdiNaKolo has left the cursor on the match it found, so these fields belong to the new
        // row. A jump by date leaves the three values alone.
        u->MinKolo = Zapasy.field(fKolo).asInt();
        u->MinDat = Zapasy.field(fDatum).asFloat();
        u->MinPlayOff = Zapasy.field(fPlayOff).asBool();
    }
}

TJdiNa* TFormZadaniZap::EnsureJdiNa()
{
    // An instance that already exists is used first; otherwise one is created on first need and
    // kept in jdiNa_.
    if (TJdiNa* d = TJdiNa::Instance())
        return d;
    if (!jdiNa_)
        jdiNa_ = new TJdiNa(this);
    return jdiNa_;
}

// ---- keys of the grid ------------------------------------------------------------------------------

bool TFormZadaniZap::KlavesaMrize(QKeyEvent* k)
{
    const QString t = k->text();
    // Keys 4, 5 and 6 stand for the double tips 10, 02 and 12; the star stores a single blank as
    // the tip.
    static const std::pair<const char*, const char*> tipy[] = {{"1", "1"}, {"0", "0"}, {"2", "2"}, {"4", "10"},
                                                              {"5", "02"}, {"6", "12"}, {"*", " "}};
    // The flag lives for one key: it is copied and cleared at once, so "P" works right after "S"
    // and any other key in between cancels it.
    const bool sp = prepinacSP_;
    prepinacSP_ = false;
    for (const auto& [klavesa, tip] : tipy)
        if (t == QLatin1String(klavesa)) {
            UlozUzTip(QLatin1String(tip));
            return true;
        }
    if (t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) {
        prepinacSP_ = true;
        return true;
    }
    if (t.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 && sp) {
        // "S" followed by "P" exchanges the two team codes held in Goals.
        std::swap(Ses().Goals.KodDom, Ses().Goals.KodHos);
        return true;
    }
    if (t == QLatin1String("+") || t == QLatin1String("-")) {
        Krok(t == QLatin1String("+"));
        return true;
    }
    return false;
}

void TFormZadaniZap::UlozUzTip(const QString& tip)
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    // findText gives -1 for a tip missing from the list, and max turns that into the first entry.
    TipVy->setCurrentIndex(std::max(0, TipVy->findText(tip)));
    u->OznacZmenu();
    u->E.UzTip = tip;
    const int kod = Zapasy.field(fKodZapasu).asInt();
    // The tip is written through the data layer, not by posting the match row, so u->E.UzTip is
    // set by hand above to agree with it.
    Ses().Data->ZapisUzTip(kod, DefaultOddsType(Ses()), tip, PackedByte(Zapasy.field(fVysledek)), Zapasy.field(fOdehrano).asBool(),
                     Zapasy.field(fDet).asInt(), false);
    // The remembered tip is dropped before the refresh, so that the grid does not draw the old
    // one.
    uzTipy_.remove(kod);
    Mriz->refresh();
}

void TFormZadaniZap::Krok(bool dopredu)
{
    // The match is stored before the cursor leaves it; a database error does not hold back the
    // step.
    try {
        UlozZapas();
    } catch (const zdb::DbError&) {
    }
    dopredu ? Zapasy.next() : Zapasy.prior();
    // At the end of a season entered by sets the next bracket round is offered.
    if (dopredu && Zapasy.eof() && u->Sezona.Sety && Stranky->currentWidget() == PanTenis && Zapasy.hasRow()
        && Zapasy.field(fKolo).asInt() != KoloFinale)
        KontrolaDalTen();
    Mriz->sync();
    ZobrazZapas();
    if (u->Sezona.Sety && Stranky->currentWidget() == PanTenis)
        TenD[0]->setFocus();
}

// ---- small commands ----------------------------------------------------------------------------------

void TFormZadaniZap::DoplnCasy()
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    const double cas = Zapasy.field(fCas).asFloat();
    // The time offered is that of the current match. When it has none, the text is empty and the
    // rows below are set to null.
    const QString text = Zapasy.field(fCas).isNull() ? QString() : ztext::formatShortTime(cas);
    if (MessageDlg(QStringLiteral("Chcete u všech zápasů s chybějícím časem nastavit hodnotu ") + text + QStringLiteral("?"),
                   mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;
    // Only the time changes: written in one transaction without the per-match work.
    const auto mod = u->Mod;
    // The mode is changed for the whole run and has to be put back on both ways out, after the
    // commit and in the catch block.
    u->Mod = TUkladaniZapasu::Rezim::Hromadny;
    kalkuluj = false;
    Mriz->disableControls();
    try {
        zdb::Transaction tx(*Zapasy.database());
        // Where Cas is part of the index, a filled row can move later within its day. Going from
        // the end backwards, such a move never carries it over a row not yet visited.
        for (Zapasy.last(); !Zapasy.bof() && Zapasy.hasRow(); Zapasy.prior()) {
            // A time of zero counts as missing, just like null.
            if (!Zapasy.field(fCas).isNull() && Zapasy.field(fCas).asFloat() > 0)
                continue;
            Zapasy.edit();
            if (text.isEmpty())
                Zapasy.field(fCas).setNull();
            else
                Zapasy.field(fCas).setFloat(cas);
            Zapasy.post();
        }
        tx.commit();
    } catch (...) {
        // The state is restored before the exception goes on, otherwise the grid would stay
        // disabled and kalkuluj false.
        u->Mod = mod;
        kalkuluj = true;
        Mriz->enableControls();
        throw;
    }
    u->Mod = mod;
    u->ByloEditovano = true;
    kalkuluj = true;
    Mriz->enableControls();
    Mriz->refresh();
}

// ---- grid colours ----------------------------------------------------------------------------------------

void TFormZadaniZap::BarvaBunky(int row, int col, GridCell& cell)
{
    // Row 0 is the heading and keeps its own look.
    if (row < 1 || cell.state.fixed)
        return;
    const TBarvy& b = Ses().Colours;
    const QString v = Mriz->rawText(SV, row);
    // An empty result becomes 255, meaning not known; 0 is a draw, 1 a home win and 2 an away win.
    const int vysledek = v.isEmpty() ? 255 : v.toInt();
    auto styl = [&cell](bool tucne, bool kurziva, int text, int pozadi) {
        // Bold is set either way, while italic is just added and never taken off.
        cell.font.setBold(tucne);
        if (kurziva)
            cell.font.setItalic(true);
        cell.fontColor = zui::colorFromVcl(text);
        cell.background = zui::colorFromVcl(pozadi);
    };
    if ((col == SDom || col == SHos) && vysledek != 255) {
        if (vysledek == 0)
            styl(b.RTT, b.RTK, b.RTB, b.RTP);
        else if ((col == SDom) == (vysledek == 1))
            styl(b.VTT, b.VTK, b.VTB, b.VTP);
        else
            styl(b.PTT, b.PTK, b.PTB, b.PTP);
    }
    if ((col == SK1 && vysledek == 1) || (col == SK0 && vysledek == 0) || (col == SK2 && vysledek == 2))
        cell.font.setBold(true);
    // Tips are coloured for played matches alone; the flag is read as the text "True" from a
    // hidden column.
    if (Ses().Settings.BarvaTipy && (col == STip || col == SVy) && Mriz->rawText(SOdehrano, row) == QLatin1String("True")) {
        const QString tip = Mriz->rawText(col, row);
        if (!tip.trimmed().isEmpty() && tip != QLatin1String("-")) {
            // Each tip column has its own flag telling whether it came true: SVyslo for STip,
            // SVysloVy for SVy.
            const bool vyslo = Mriz->rawText(col == STip ? SVyslo : SVysloVy, row) == QLatin1String("True");
            cell.background = zui::colorFromVcl(vyslo ? b.PozadiSpravnehoTipu : b.PozadiSpatnehoTipu);
            cell.fontColor = zui::colorFromVcl(vyslo ? b.TxtSpravnehoTipu : b.TxtSpatnehoTipu);
            cell.font.setBold(vyslo);
        }
    }
    // Comes last so that the link colour wins over earlier colours; the bold type of the odds that
    // won stays.
    if ((col == SK1 || col == SK0 || col == SK2) && jeOdkazRadku(row)) {
        cell.font.setUnderline(true);
        cell.fontColor = QColor(0, 0, 255);
    }
}

// ---- typed odds ------------------------------------------------------------------------------------------

void TFormZadaniZap::UlozKurzy(int kod)
{
    if (!kalkuluj || !MKursy->isChecked() || kod <= 0 || !Ses().Data)
        return;
    TSkutKursy k;
    // The order of the pointers must be that of the boxes in KS: 1, 10, 0, 02, 2, 12. Text that is
    // not a number counts as 0.
    double* pole[6] = {&k.K1, &k.K10, &k.K0, &k.K02, &k.K2, &k.K12};
    for (int i = 0; i < 6; ++i)
        *pole[i] = ztext::strToFloatDef(KS[i]->text(), 0);
    // Unchanged odds (within the rounding of the boxes) add no link.
    if (!kurzyNacteny_)
        zobrazKurzy();
    // A match without stored odds yields a default entry. Stored 2.154 shown as 2.15 differs by
    // 0.004, under the limit of 0.008, so merely viewing a match writes nothing.
    const TSkutKursy s = kurzy_.value(kod);
    if (std::fabs(k.K1 - s.K1) < 0.008 && std::fabs(k.K0 - s.K0) < 0.008 && std::fabs(k.K2 - s.K2) < 0.008)
        return;
    if (!(k.K1 > 1.0 || k.K10 > 1.0 || k.K0 > 1.0 || k.K02 > 1.0 || k.K2 > 1.0))
        return;
    // The link in KursZap refers to a set of odds by its number, so an equal set that already
    // exists can be used again.
    const int sada = FindOrAddOddsSet(Ses(), k, u->Sezona.Sport);
    if (sada <= 0)
        return;
    // When the latest link of this match already points to the same set, a second one would repeat
    // it.
    int posledni = 0;
    if (FindMatchOdds(Ses(), u->E.Kancelar, kod, DefaultOddsType(Ses()), Zapasy.field(fDatum).asFloat(), true, posledni)
        && posledni == sada)
        return;
    // A new row is added with the current time and older ones stay, so changes of the odds remain
    // on record.
    Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO KursZap (Zapas, Kancelar, Kurs, Typ, Kdy) VALUES (?, ?, ?, ?, ?)"),
                     {kod, u->E.Kancelar, sada, DefaultOddsType(Ses()), Now()});
    // The remembered odds are renewed after the insert, so the next call compares with what was
    // just stored.
    kurzy_.insert(kod, k);
}

// ---- dragging onto a ticket ----------------------------------------------------------------------

void TFormZadaniZap::PripravTah()
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    try {
        const int kod = Zapasy.field(fKodZapasu).asInt();
        const double den = Zapasy.field(fDatum).asFloat();
        DraggedMatch.Kod = kod;
        DraggedMatch.Domaci = Zapasy.field(QStringLiteral("Dom")).asString();
        DraggedMatch.Hoste = Zapasy.field(QStringLiteral("Hos")).asString();
        DraggedMatch.Datum = den;
        DraggedMatch.TypKursu = 0;
        // Day number plus time fraction gives the moment of the match, and the odds are asked for
        // as of that moment.
        const double kdy = den + Zapasy.field(fCas).asFloat();
        MatchOddsWithChanges(Ses(), kod, DefaultOddsType(Ses()), kdy, false, false, DraggedMatch.Kursy);
        // Odds below 0.9 are no odds of a win: the winner odds (type 50) are taken instead.
        if (Ses().Settings.KursyVyher && (DraggedMatch.Kursy.K1 < 0.9 || DraggedMatch.Kursy.K2 < 0.9)) {
            // The type goes back to 0 if the home odds are still below 0.9 after this second
            // reading.
            MatchOddsWithChanges(Ses(), kod, 50, kdy, false, false, DraggedMatch.Kursy);
            DraggedMatch.TypKursu = 50;
            if (DraggedMatch.Kursy.K1 < 0.9)
                DraggedMatch.TypKursu = 0;
        }
        const QString vy = Zapasy.field(QStringLiteral("Vy")).asString();
        // The tip in Vy comes first; the one stored in the match is used when Vy yields none.
        DraggedMatch.Tip = TipFromText(vy);
        if (DraggedMatch.Tip == 0)
            DraggedMatch.Tip = TipFromText(Zapasy.field(fTip).asString());
    } catch (...) {
    }
}

bool TFormZadaniZap::JdiNaZapas(int KodZapasu)
{
    if (!Zapasy.active())
        return false;
    // Here -1 stands for no row, so the return to the former row is skipped when there was none.
    const qint64 puvodni = Zapasy.hasRow() ? Zapasy.rowId() : -1;
    Mriz->disableControls();
    bool nalezen = false;
    // Searches the rows now listed, so a match outside the current restriction gives false and the
    // caller can tell that nothing moved.
    for (Zapasy.first(); !Zapasy.eof(); Zapasy.next()) {
        if (Zapasy.field(fKodZapasu).asInt() == KodZapasu) {
            nalezen = true;
            break;
        }
    }
    if (!nalezen && puvodni >= 0)
        Zapasy.gotoRowId(puvodni);
    Mriz->enableControls();
    Mriz->sync();
    if (nalezen)
        Mriz->setFocus();
    return nalezen;
}
