// The offer grid: the model over the offer query with its cached rows, the row computation
// (calculated fields, display texts, link roles), the cell looks and the heading rows.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendBarvy.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/common/Openers.h"
#include "ui/tips/Tip.h"
#include "ui/web/WebWindows.h"
#include "domain/odds/OdkazyKancelari.h"
#include "platform/text/Clock.h"
#include "store/Odds.h"

#include <QAction>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

namespace S = SloupecNabidky;

// The TipVse column of each grid column; empty for a calculated one. Odds columns 21-26 are
// arranged by K110 when the row is read.
const char* const PoleSloupcu[S::Pocet] = {
    "Datum", "Cas", "KodUd", "Domaci", nullptr, "Hoste", "GoluDOmaci", nullptr, "GoluHoste", nullptr,
    "G1D", nullptr, "G1H", "ProtiD", "ProtiH", "ProtiRozdil", "ProtiRozdil", "TipProti", "Prognoza", "Tip",
    nullptr, "K1", "K10", "K0", "K02", "K2", "K12", "Pom", "KodZapasu", "Soutez",
    "Vzajemne", "PVzaj", "DalsiKursy", "RozdilBodu", "RozdilUsp", "Detail", "Prohozeno", "VV", "VR", "VP",
    "VDV", "VDR", "VDP", "VkaD", "VkaH", "Navyseni", "Typ", "KodSouteze", nullptr, "Vyslo",
    nullptr, "ProtiVyslo", nullptr, "JinaKancl", nullptr, nullptr, "KolikratA", "PlusMinus"};

// Indexed by the same column numbers as PoleSloupcu, so an inserted column must shift both tables
// alike. The texts hold Polish letters in UTF-8, hence fromUtf8 in headerData. The entries of the
// odds columns 21-26 are not shown from here: headerData picks those by K110.
const char* const Nadpisy[S::Pocet] = {
    "Datum", "Czas", "Nr", "Gospodarze", "", "Goście", "", "", "", "Spec.",
    "", "", "", "Gosp. %", "Goście %", "Różn.", "Różn.", "Typ P.", "Prg.", "Typ",
    "Twój", "1", "10", "0", "02", "2", "12", "Pom", "Kod", "Rozgrywki",
    "Wz. %", "Wz.", "+", "Różn. pkt.", "Różn. sk.", "Linia", "Odwr.", "W", "R", "P",
    "WD", "RD", "PD", "Wzr. D", "Wzr. G", "Zmiany", "Rodzaj", "Rozgr.", "V", "Wyszło",
    "Twój wyn.", "Przec. wyn.", "Derby", "Inny bukm.", "Web", "Web ile", "Filtr", "Znaczenie"};

// The position in this array is the result index that VysledekSloupceKurzu returns. The odds
// headings in headerData and the M and P columns of the summary query in spoctiRadek follow the
// same order, so reordering one means reordering them all.
const char* const PoleKurzu[6] = {"K1", "K10", "K0", "K02", "K2", "K12"};

// Turns one field of the current record into its grid text. A field the query lacks and a null
// field both give an empty string, so callers can't tell them apart. The format is chosen by the
// field's name, not by its type.
QString textPole(zdb::Query& q, const char* jmeno)
{
    zdb::Field* f = q.findField(QLatin1String(jmeno));
    if (!f || f->isNull())
        return {};
    const QString n = QLatin1String(jmeno);
    if (n == QLatin1String("Datum"))
        return ztext::formatDate(f->asFloat());
    if (n == QLatin1String("Cas")) {
        // The time is the fractional part of a day count, rounded to whole minutes: 0.75 gives
        // 1080 minutes and so 18:00. A fraction that rounds up to 1440 wraps to 00:00 through the
        // % 24.
        const int minut = int(std::lround(std::fmod(f->asFloat(), 1.0) * 24 * 60));
        return QStringLiteral("%1:%2").arg(minut / 60 % 24, 2, 10, QLatin1Char('0')).arg(minut % 60, 2, 10, QLatin1Char('0'));
    }
    // Matches the odds fields K1 to K12 by shape: a K followed by a digit, at most three
    // characters. KodUd, KodZapasu and KolikratA fall through to the plain text. Odds of zero or
    // less show as an empty cell.
    if (n.startsWith(QLatin1Char('K')) && n.size() <= 3 && n[1].isDigit()) {
        const double k = f->asFloat();
        return k > 0 ? ztext::formatFloat(QStringLiteral("0.00"), k) : QString();
    }
    // The flags are written as the words True and False because spoctiRadek later compares the
    // text, not the field. A null flag has already returned empty above and so counts as not set.
    if (n == QLatin1String("Prohozeno") || n == QLatin1String("JinaKancl"))
        return f->asBool() ? QStringLiteral("True") : QStringLiteral("False");
    return f->asString();
}

}  // namespace

// ---- model ---------------------------------------------------------------------------------

TModelNabidky::TModelNabidky(zdb::Query& q, Vypocet vypocet, QObject* parent)
    : QAbstractTableModel(parent), q_(q), vypocet_(std::move(vypocet))
{
    // Full width from the start, because the drawing and click handlers index Texty directly with
    // operator[] and need an entry for each column.
    prazdny_.Texty = QStringList(S::Pocet, QString());
}

int TModelNabidky::rowCount(const QModelIndex& parent) const
{
    // The row count comes from the cache, not from the query, so after the query is reopened the
    // view sees the new rows only once Obnov has run.
    return parent.isValid() || !q_.active() ? 0 : int(cache_.size());
}

int TModelNabidky::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : S::Pocet; }

void TModelNabidky::Obnov()
{
    // Drops the computed rows and reserves one empty slot per record. Nothing is computed here:
    // Radek fills a slot when that row is first asked for. The reset signals must enclose both
    // changes so that views do not ask for rows in between.
    beginResetModel();
    cache_.clear();
    if (q_.active())
        cache_.resize(size_t(q_.recordCount()));
    endResetModel();
}

// Returns the computed row, filling its cache slot on first use. It moves the query to record r
// even when the slot is already filled, so callers must not count on the query's position staying
// put. The reference stays valid only until the next Obnov.
const TRadekMrizky& TModelNabidky::Radek(int r) const
{
    if (r < 0 || r >= int(cache_.size()) || !q_.active() || !q_.moveTo(r))
        return prazdny_;
    // With KalkQ off nothing is cached: the row is computed again at each call into one shared
    // member. The returned reference then changes with the next such call, so do not hold two rows
    // at once in this mode.
    if (!KalkQ) {
        prazdny_ = vypocet_(q_);
        return prazdny_;
    }
    std::optional<TRadekMrizky>& c = cache_[size_t(r)];
    if (!c) {
        c = vypocet_(q_);
        ++vypocteno_;
    }
    return *c;
}

bool TModelNabidky::JeNadpis(int r) const
{
    if (r < 0 || r >= int(cache_.size()) || !q_.active())
        return false;
    // A computed row already knows the answer. Otherwise only Pom is read, which lets
    // RozprostriNadpisy and PrvniZapas run over the whole offer without the costly calculation of
    // each row. The test matches the one in spoctiRadek: Pom equal to 1.
    if (const auto& c = cache_[size_t(r)])
        return c->Nadpis;
    zdb::Field* pom = q_.moveTo(r) ? q_.findField(QStringLiteral("Pom")) : nullptr;
    return pom && pom->asInt() == 1;
}

// The first row that is not a heading, or -1 when the offer is empty or holds headings only.
int TModelNabidky::PrvniZapas() const
{
    for (int r = 0; r < int(cache_.size()); ++r)
        if (!JeNadpis(r))
            return r;
    return -1;
}

int TModelNabidky::RadekZapasu(int Kod) const
{
    // Codes of zero or less are refused because a heading row keeps its competition's code negated
    // in KodZapasu. The search is linear and leaves the query on the last record it visited.
    if (Kod <= 0 || !q_.active())
        return -1;
    for (int r = 0; r < int(cache_.size()); ++r) {
        zdb::Field* k = q_.moveTo(r) ? q_.findField(QStringLiteral("KodZapasu")) : nullptr;
        if (k && k->asInt() == Kod && !JeNadpis(r))
            return r;
    }
    return -1;
}

QVariant TModelNabidky::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Asking for a role of a row not yet computed runs the whole calculation, even for roles that
    // end up returning nothing. QStringList::value gives an empty text for a column out of range.
    const TRadekMrizky& r = Radek(index.row());
    if (role == Qt::DisplayRole)
        return r.Texty.value(index.column());
    if (role == RoleOdkaz)
        return r.Odkazy.value(index.column());
    return {};
}

QVariant TModelNabidky::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= S::Pocet)
        return {};
    // The odds headings go through the same VysledekSloupceKurzu mapping as the cells in
    // spoctiRadek, so heading and odds stay together when K110 changes the order.
    if (section >= S::PrvniKurz && section <= S::PosledniKurz) {
        static const char* const Kurzy[6] = {"1", "10", "0", "02", "2", "12"};
        return QString::fromLatin1(Kurzy[VysledekSloupceKurzu(section, Ses().Settings.K110)]);
    }
    return QString::fromUtf8(Nadpisy[section]);
}

// ---- grid ----------------------------------------------------------------------------------

QString TMrizkaNabidky::rawText(int col, int row) const
{
    const TModelNabidky* m = Model();
    // Grid rows count from 1 because row 0 is the header, while model rows count from 0. The same
    // row - 1 appears in the grid's handlers below.
    if (!m || row < 1)
        return headerText(col);
    return m->Radek(row - 1).Texty.value(col);
}

void TMrizkaNabidky::RozprostriNadpisy()
{
    // Old spans go first, since after a new query the headings may stand on other rows and a stale
    // span would hide a match's cells. setSpan takes the model's row from 0, unlike the grid
    // handlers.
    clearSpans();
    const TModelNabidky* m = Model();
    if (!m)
        return;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->JeNadpis(r))
            setSpan(r, 0, 1, S::Pocet);
}

// ---- one row -------------------------------------------------------------------------------

TRadekMrizky TTipyNaVikend::spoctiRadek(zdb::Query& q)
{
    // Computes the record the query stands on and never moves that query; Radek has positioned it
    // beforehand. The extra lookups use queries of their own. There are three exits: plain texts
    // only, a heading, and a full match row.
    Session& ses = Ses();
    const bool K110 = ses.Settings.K110;
    TRadekMrizky r;
    r.Texty = QStringList(S::Pocet, QString());
    for (int c = 0; c < S::Pocet; ++c) {
        if (c >= S::PrvniKurz && c <= S::PosledniKurz)
            r.Texty[c] = textPole(q, PoleKurzu[VysledekSloupceKurzu(c, K110)]);
        else if (PoleSloupcu[c])
            r.Texty[c] = textPole(q, PoleSloupcu[c]);
    }
    r.Nadpis = r.Texty[S::Pom] == QLatin1String("1");
    auto pole = [&](const char* n) -> zdb::Field* { return q.findField(QLatin1String(n)); };
    r.KodDom = pole("KodDom") ? pole("KodDom")->asInt() : 0;
    r.KodHos = pole("KodHos") ? pole("KodHos")->asInt() : 0;
    // While the program closes or KalkQ is off, the row stops at the plain field texts: no
    // lookups, no links. That keeps the uncached mode of Radek affordable, as it computes the row
    // at each call. The competition's name passes through TextAfterAt on all three exits.
    if (ses.Run.Closing || !model_ || !model_->KalkQ) {
        r.Texty[S::Soutez] = TextAfterAt(r.Texty[S::Soutez]);
        return r;
    }
    const bool odehrano = pole("Odehrano") && pole("Odehrano")->asBool();
    // A swapped row: the tip text must be mirrored and the teams' countries exchanged further down
    // so that they agree with the names shown.
    const bool prohozeno = r.Texty[S::Prohozeno] == QLatin1String("True");
    r.Texty[S::JeDerby] = IsDerby(ses, r.KodDom, r.KodHos) ? QStringLiteral("True") : QStringLiteral("False");
    // True for the first entry of SKursu_ and also when nothing is selected, where currentIndex is
    // -1.
    const bool podleKonecneho = SKursu_->currentIndex() < 1 || MZvyraznitKonecny->isChecked();
    const int goluH = pole("GoluH") ? pole("GoluH")->asInt() : 0;
    r.Texty[S::V] = QString::number(VitezNabidky(odehrano, podleKonecneho, r.Texty[S::GoluDOmaci].toInt(), goluH,
                                                 r.Texty[S::GoluHoste], r.Texty[S::G1D], r.Texty[S::G1H]));
    // Column 32 of a heading row reads "+" whatever its value.
    if (r.Nadpis) {
        r.Texty[S::DalsiKursy] = QStringLiteral("+");
        r.Texty[S::Soutez] = TextAfterAt(r.Texty[S::Soutez]);
        return r;
    }
    r.Texty[S::Pomlcka] = QStringLiteral("-");
    r.Texty[S::Dvojtecka] = QStringLiteral(":");
    r.Texty[S::Dvojtecka2] = QStringLiteral(":");
    TData* d = ses.Data.get();
    if (d) {
        // The codes of the row come first. Only if both give no text, and both names contain a
        // slash, are the texts taken by team code through CTSpec instead. One slashed name is not
        // enough.
        const int specD = pole("SpecD") ? pole("SpecD")->asInt() : 0;
        const int specH = pole("SpecH") ? pole("SpecH")->asInt() : 0;
        QString s1 = d->VratSpec(specD, false, false), s2 = d->VratSpec(specH, false, false);
        if (s1.isEmpty() && s2.isEmpty() && r.Texty[S::Domaci].contains(QLatin1Char('/'))
            && r.Texty[S::Hoste].contains(QLatin1Char('/'))) {
            s1 = d->CTSpec(r.KodDom);
            s2 = d->CTSpec(r.KodHos);
        }
        r.Texty[S::Specializace] = SpecializaceText(s1, s2);
        // The user's tip, read once for the row (the grid's painting reads the cache).
        bool vyslo = false;
        QString tip = d->UzTip(q.field(QStringLiteral("KodZapasu")).asInt(), r.Texty[S::Typ].toInt(), vyslo);
        ++dotazuNaUzTipy_;
        // The tip is mirrored before it is stored, so both the tip column and VysloVamText below
        // work with the side order the row displays.
        if (prohozeno)
            tip = MirrorTipText(tip);
        r.Texty[S::VasTip] = tip;
        r.Texty[S::VysloVam] = VysloVamText(vyslo, odehrano, tip);
    }
    if (CBBarevne->isChecked() && d) {
        try {
            zdb::Query w(&d->DBZon);
            // The column order here is 1, 0, 2, 10, 02, 12, which differs from PoleKurzu (1, 10,
            // 0, 02, 2, 12). Q keeps the order of this SELECT, so its indexes cannot be mixed with
            // those of the odds arrays.
            w.setSql(QStringLiteral("SELECT Q1, Q0, Q2, Q10, Q02, Q12 FROM TipyWeb WHERE Z = ? AND T = 1"));
            w.setParams({q.field(QStringLiteral("KodZapasu")).asInt()});
            w.open();
            if (!w.eof()) {
                std::array<int, 6> Q{};
                for (int i = 0; i < 6; ++i)
                    Q[size_t(i)] = w.fieldAt(i).asInt();
                const TTipyZWebu t = NejcastejsiTipZWebu(Q, prohozeno);
                r.Texty[S::tjaky] = QString::number(t.tjaky);
                r.Texty[S::tkolik] = QString::number(t.tkolik);
            }
        } catch (const std::exception&) {
            // A missing web-tips table leaves the two columns empty.
        }
    }
    if (d && CBAnalyzovat->isChecked() && (NejKur->isChecked() || VetPrum->isChecked())) {
        // The market summary of the match holds the best and the average odds.
        try {
            zdb::Query k(&d->DBZon);
            // The six M columns and then the six P columns follow PoleKurzu's order, so index i
            // means the same result in all three arrays: for i = 2 they are K0, M0 at field 2 and
            // P0 at field 8. Of several records with M1 filled, the one with the highest Pom is
            // taken.
            k.setSql(QStringLiteral("SELECT M1, M10, M0, M02, M2, M12, P1, P10, P0, P02, P2, P12 FROM TipVse "
                                    "WHERE KodZapasu = ? AND M1 IS NOT NULL ORDER BY Pom DESC LIMIT 1"));
            k.setParams({q.field(QStringLiteral("KodZapasu")).asInt()});
            k.open();
            TKurzyRadku kurzy;
            for (int i = 0; i < 6; ++i) {
                zdb::Field* f = q.findField(QLatin1String(PoleKurzu[i]));
                kurzy.K[size_t(i)] = f ? f->asFloat() : 0;
                // Without a summary record M and P keep their initial values, and the row still
                // gets its K odds.
                if (!k.eof()) {
                    kurzy.M[size_t(i)] = k.fieldAt(i).asFloat();
                    kurzy.P[size_t(i)] = k.fieldAt(i + 6).asFloat();
                }
            }
            // Assigned only after all reads have succeeded, so a failure halfway leaves Kurzy
            // unset and the colouring receives a null pointer instead of half-filled odds.
            r.Kurzy = kurzy;
        } catch (const std::exception&) {
            // Without the summary no odds are marked.
        }
    }
    if (ses.Settings.BDomaci && d) {
        // The country must be above zero: with 0 as the wanted country, a team whose nationalities
        // stayed at their initial 0 would count as a match. statSouteze remembers its answers, so
        // rows of one competition share a single lookup.
        if (const int stat = statSouteze(r.Texty[S::KodSouteze].toInt()); stat > 0) {
            // Columns 3 and 5 show the teams as the row has them (swapped rows too).
            const auto zeZeme = [&](int tym) {
                int prvni = 0, druha = 0;
                TeamNationalities(ses, tym, prvni, druha);
                return prvni == stat || druha == stat;
            };
            r.DomaciZeZeme = zeZeme(prohozeno ? r.KodHos : r.KodDom);
            r.HosteZeZeme = zeZeme(prohozeno ? r.KodDom : r.KodHos);
        }
    }
    r.Texty[S::Soutez] = TextAfterAt(r.Texty[S::Soutez]);
    // Kept aside because the cell is overwritten by the next statement, while the link test still
    // needs the original text. The cell shows just a plus or nothing, and the link target kkk is a
    // marker that MrizkaAnchorClick recognises.
    const QString dalsi = r.Texty[S::DalsiKursy];
    r.Texty[S::DalsiKursy] = DalsiKursyJeOdkaz(dalsi) ? QStringLiteral("+") : QString();
    if (DalsiKursyJeOdkaz(dalsi))
        r.Odkazy.insert(S::DalsiKursy, QStringLiteral("kkk"));
    // The current bookmaker's event page of a coming match.
    if (MOdkazy->isChecked() && d && pole("Datum") && pole("Datum")->asFloat() >= Today()) {
        // Only matches from today on get here. If no target comes back, KodUd stays the plain
        // number. Otherwise its text is replaced too, so after this point the column holds the
        // display text and not necessarily the field's value.
        const int kancl = CurrentBookmaker(ses);
        const TOdkazUdalosti o =
            OdkazUdalostiNabidky(ses, d->VratKancelar(kancl), r.Texty[S::KodZapasu].toInt(), kancl,
                                 r.Texty[S::Typ].toInt(), Today(), r.Texty[S::KodUd].trimmed());
        if (!o.Cil.isEmpty()) {
            r.Texty[S::KodUd] = o.Text;
            r.Odkazy.insert(S::KodUd, o.Cil);
        }
    }
    if (MOdkazyTymy->isChecked() && d) {
        try {
            // A team code of zero or less is answered without asking the database. The targets
            // inserted below are markers, not addresses: the leading d or h tells
            // MrizkaAnchorClick which team was clicked.
            const auto maOdkaz = [&](int tym) {
                return tym > 0
                       && d->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM Odkazy WHERE Co = 1 AND Kod = ?"), {tym})
                                  .toInt() > 0;
            };
            const int dom = prohozeno ? r.KodHos : r.KodDom, hos = prohozeno ? r.KodDom : r.KodHos;
            if (maOdkaz(prohozeno ? hos : dom))
                r.Odkazy.insert(S::Domaci, QStringLiteral("dhttp://"));
            if (maOdkaz(prohozeno ? dom : hos))
                r.Odkazy.insert(S::Hoste, QStringLiteral("hhttp://"));
        } catch (const std::exception&) {
            // No links table: the names stay plain.
        }
    }
    return r;
}

// ---- looks ---------------------------------------------------------------------------------

void TTipyNaVikend::napojMrizku()
{
    // Asked per cell while painting, so it works from the computed row and only gathers the
    // current switches. Switches read here take effect at the next repaint. Those that spoctiRadek
    // reads are already built into a cached row and need Obnov to show.
    Mrizka->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (row < 1 || !model_ || Ses().Run.Closing)
            return;
        Session& ses = Ses();
        const TRadekMrizky& r = model_->Radek(row - 1);
        if (r.Nadpis)
            return;
        TVolbyBarev v;
        v.BarvyZondal = ses.Settings.BarvyZondal;
        v.K110 = ses.Settings.K110;
        v.ZakladniKurz = SKursu_->currentIndex() < 1;
        v.ZvyraznitKonecny = MZvyraznitKonecny->isChecked();
        v.VasTipPodleVysledku = SKursu_->currentIndex() < 0 || druhKurzu() <= 1;
        v.Barevne = CBBarevne->isChecked();
        v.NejKur = CBAnalyzovat->isChecked() && NejKur->isChecked();
        v.VetPrum = CBAnalyzovat->isChecked() && VetPrum->isChecked();
        v.BDomaci = ses.Settings.BDomaci;
        v.BarvaTipy = ses.Settings.BarvaTipy;
        v.KursyZJine = CBKursyZJine->isChecked();
        const TFilterModel& f = Filtr().ActiveFilter();
        v.Vzajemne = !f.VzajDomaci && f.Marked(u"SVzajemne");
        TRadekBarvy rb;
        rb.Sloupce = r.Texty;
        // Points into the cached row without copying, which is fine as rb lives only for this
        // call. Null means that no summary odds were read for the row.
        rb.Kurzy = r.Kurzy ? &*r.Kurzy : nullptr;
        rb.DomaciZeZeme = r.DomaciZeZeme;
        rb.HosteZeZeme = r.HosteZeZeme;
        rb.Vybrany = cell.state.selected || cell.state.focused;
        const TBunkaNabidky b = BarvaBunky(rb, col, ses.Colours, v);
        cell.background = zui::colorFromVcl(b.Pozadi);
        cell.fontColor = zui::colorFromVcl(b.Text);
        cell.font.setBold(b.Tucne);
        cell.font.setItalic(b.Kurziva);
        cell.font.setUnderline(b.Podtrzene);
        // Applied last so that a link's blue and underline win over whatever BarvaBunky chose for
        // the cell.
        if (!r.Odkazy.value(col).isEmpty()) {
            cell.font.setUnderline(true);
            cell.fontColor = QColor(Qt::blue);
        }
    };
    Mrizka->onGetCellGradient = [this](int row, int col, GridCell& cell) {
        Q_UNUSED(col);
        if (row < 1 || !model_)
            return;
        const TRadekMrizky& r = model_->Radek(row - 1);
        if (r.Nadpis)
            return;
        const TGradientBunky g = GradientBunky(r.Texty, cell.state.selected, Ses().Settings.AnoGradient, Ses().Colours);
        // -1 stands for no colour and becomes an invalid QColor. If the main colour is -1, the
        // cell's gradient fields are left untouched, so the plain background applies.
        auto barva = [](int c) { return c == -1 ? QColor() : zui::colorFromVcl(c); };
        if (g.Color != -1) {
            cell.gradientFrom = barva(g.Color);
            cell.gradientTo = barva(g.ColorTo);
            cell.mirrorFrom = barva(g.ColorMirror);
            cell.mirrorTo = barva(g.ColorMirrorTo);
        }
    };
    Mrizka->onGetAlignment = [this](int row, int col, Qt::Alignment& a) {
        if (col != S::Domaci || row < 1 || Ses().Run.Closing)
            return;
        // The home name sits at the right edge, next to the dash, as long as it fits with 4 pixels
        // to spare. In a column 100 wide, a text of 96 is aligned right and one of 97 left, so
        // that a name too long keeps its beginning visible.
        const QString t = Mrizka->displayText(col, row);
        a = QFontMetrics(Mrizka->font()).horizontalAdvance(t) + 4 <= Mrizka->colWidth(col) ? Qt::AlignRight
                                                                                            : Qt::AlignLeft;
    };
    Mrizka->onDrawCell = [this](QPainter& p, int col, int row, const QRect& rect, const GridCellState&) {
        if (row < 1 || !model_)
            return;
        const TRadekMrizky& r = model_->Radek(row - 1);
        // A heading is one cell spanned from column 0, so it is painted once from there, and the
        // other columns draw nothing.
        if (r.Nadpis) {
            if (col == 0)
                kresliNadpis(p, row, rect);
            return;
        }
        // Arrows at the cell's left edge show the odds' movement: red from the middle down, green
        // from the middle up. SipkyKurzu decides per column and takes K110 because that setting
        // changes which result a column holds.
        const TSipkyKurzu s = SipkyKurzu(r.Texty[S::Navyseni].toInt(), col, Ses().Settings.K110);
        const int stred = rect.top() + rect.height() / 2;
        if (s.Dolu) {
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(rect.left() + 2, stred, rect.left() + 2, rect.bottom());
            p.drawLine(rect.left() + 2, rect.bottom(), rect.left() - 1, rect.bottom() - 5);
            p.drawLine(rect.left() + 2, rect.bottom(), rect.left() + 5, rect.bottom() - 5);
        }
        if (s.Nahoru) {
            p.setPen(QPen(QColor(0, 128, 0), 1));
            p.drawLine(rect.left() + 2, stred, rect.left() + 2, rect.top());
            p.drawLine(rect.left() + 2, rect.top(), rect.left() - 1, rect.top() + 5);
            p.drawLine(rect.left() + 2, rect.top(), rect.left() + 5, rect.top() + 5);
        }
    };
    Mrizka->onClickCell = [this](int row, int col) {
        // A click does something only on a cell that spoctiRadek gave a link target. The row is
        // handed on as the model's, counted from 0.
        if (BeziHledani || row < 1 || !model_)
            return;
        const QString cil = model_->Radek(row - 1).Odkazy.value(col);
        if (!cil.isEmpty())
            MrizkaAnchorClick(cil, row - 1);
    };
}

// A competition heading across the whole width: the name centred, the country's flag twice.
void TTipyNaVikend::kresliNadpis(QPainter& p, int row, const QRect& rect)
{
    // This runs inside painting, and Qt does not support exceptions leaving an event handler, so a
    // failed lookup must end here.
    try {
        Session& ses = Ses();
        const TRadekMrizky& r = model_->Radek(row - 1);
        // The spanned cell: every column of the grid, however they are scrolled or sized.
        const QRect cely = rect.adjusted(2, 0, 0, 0);
        QFont f = Mrizka->font();
        f.setBold(true);
        if (ses.Settings.BarvyZondal) {
            // VCL colours keep blue in the highest of the three bytes, the reverse of QColor's
            // order: 0x33FFCC is red CC, green FF, blue 33.
            p.fillRect(cely, zui::colorFromVcl(0x33FFCC));
            p.setPen(zui::colorFromVcl(0x006600));
        } else {
            p.fillRect(cely, QColor(0x33, 0x33, 0x33));
            p.setPen(Qt::white);
        }
        // A heading row stores its competition as a negative KodZapasu, so -123 means competition
        // 123.
        const int soutez = -r.Texty[S::KodZapasu].toInt();
        if (MOdkazyTymy->isChecked() && ses.Data) {
            const int sout = ses.Data->DBZon.scalar(QStringLiteral("SELECT Sout FROM Souteze WHERE [Kod souteze] = ?"),
                                                     {soutez}).toInt();
            // A separate try, so that an unreadable links table costs only the link look: the
            // heading stays bold and its name and flags are still drawn. A heading with links is
            // underlined instead of bold.
            try {
                if (ses.Data->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM Odkazy WHERE Co = 4 AND Kod = ?"), {sout})
                        .toInt() > 0) {
                    f.setBold(false);
                    f.setUnderline(true);
                }
            } catch (const std::exception&) {
            }
        }
        p.setFont(f);
        p.drawText(cely.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignVCenter, r.Texty[S::Soutez]);
        const QPixmap v = vlajka(radekNadpisu(soutez));
        if (!v.isNull()) {
            p.drawPixmap(cely.left() + 10, rect.top() + 3, v);
            // The spanned cell can be wider than the window, so the right flag is held at the
            // visible edge: with the span ending at 1400 and a viewport 1000 wide, it starts at
            // 974.
            p.drawPixmap(std::min(cely.right(), Mrizka->viewport()->width()) - 26, rect.top() + 3, v);
        }
    } catch (const std::exception&) {
        // A heading that cannot be completed keeps what was drawn.
    }
}

// The nationality of a competition's country: its league's for team sports, its
// season-independent competition's for tennis.
int TTipyNaVikend::radekNadpisu(int soutez) const
{
    Session& ses = Ses();
    if (!ses.Data || soutez <= 0)
        return 0;
    zdb::Database& db = ses.Data->DBZon;
    const int sport = CompetitionSport(ses, soutez);
    // On this branch the country is stored as text and has to be turned into a code by
    // VratIDStatu; an empty text or a code not above zero gives 0. The other branch reads
    // LIGY.Stat as a number directly. Database errors pass to kresliNadpis, and vlajka draws
    // nothing for 0.
    if (sport == 303 || sport == 306) {
        const QString stat =
            db.scalar(QStringLiteral("SELECT O.Stat FROM Souteze S JOIN Sout O ON O.Kod = S.Sout WHERE S.[Kod souteze] = ?"),
                      {soutez}).toString();
        const int kod = stat.isEmpty() ? 0 : ses.Data->VratIDStatu(stat);
        return kod > 0 ? kod : 0;
    }
    return db.scalar(QStringLiteral("SELECT L.Stat FROM Souteze S JOIN LIGY L ON L.[Kod ligy] = S.Liga "
                                    "WHERE S.[Kod souteze] = ?"),
                     {soutez}).toInt();
}

int TTipyNaVikend::statSouteze(int soutez)
{
    Session& ses = Ses();
    if (soutez <= 0 || !ses.Data)
        return 0;
    // Answers are remembered per competition, including 0 for a missing country or a failed query,
    // so a competition without one is not looked up again for each of its matches.
    const auto it = statySoutezi_.constFind(soutez);
    if (it != statySoutezi_.constEnd())
        return *it;
    int kod = 0;
    try {
        const QString stat =
            ses.Data->DBZon.scalar(QStringLiteral("SELECT Stat FROM Souteze WHERE [Kod souteze] = ?"), {soutez})
                .toString()
                .trimmed();
        // Clamped at 0, so callers have a single value for an unknown country and can test for
        // stat > 0.
        if (!stat.isEmpty())
            kod = std::max(0, ses.Data->VratIDStatu(stat));
    } catch (const std::exception&) {
        // A competition without a readable country marks no team.
    }
    statySoutezi_.insert(soutez, kod);
    return kod;
}

QPixmap TTipyNaVikend::vlajka(int narodnost)
{
    if (narodnost <= 0 || !Ses().Data)
        return {};
    // Flags are kept ready scaled, because headings ask for them at each paint. An empty pixmap is
    // remembered as well, so a nationality with no usable picture costs one query only.
    const auto it = vlajky_.constFind(narodnost);
    if (it != vlajky_.constEnd())
        return *it;
    QPixmap p;
    try {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Narodnost, Vlajka FROM NAROD WHERE Kod = ?"));
        q.setParams({narodnost});
        q.open();
        if (!q.eof() && !q.field(QStringLiteral("Vlajka")).isNull()) {
            QImage obr = QImage::fromData(q.field(QStringLiteral("Vlajka")).value().toByteArray());
            if (!obr.isNull()) {
                // Five pixels below the row height leave room for the offset of 3 used when
                // drawing: a row of 20 gives a flag of 15, ending 2 pixels above the bottom. The
                // minimum of 8 guards against very low rows.
                obr = obr.scaledToHeight(std::max(8, Mrizka->defaultRowHeight() - 5), Qt::SmoothTransformation);
                // The world's flag is drawn with its corner colour transparent.
                if (q.field(QStringLiteral("Narodnost")).asString() == QStringLiteral("Svět")) {
                    // The mask is made after scaling because setMask needs a mask of the same size
                    // as the pixmap.
                    const QImage maska = obr.createMaskFromColor(obr.pixel(0, 0), Qt::MaskOutColor);
                    p = QPixmap::fromImage(obr);
                    p.setMask(QBitmap::fromImage(maska));
                } else {
                    p = QPixmap::fromImage(obr);
                }
            }
        }
    } catch (const std::exception&) {
    }
    vlajky_.insert(narodnost, p);
    return p;
}

// ---- links ---------------------------------------------------------------------------------

void TTipyNaVikend::MrizkaAnchorClick(const QString& Cil, int Radek)
{
    if (!model_ || Radek < 0)
        return;
    // setCurrentCell takes the column first, and the grid's row is one above the model's. The
    // column is raised to 0 because it may be negative when no cell is current.
    Mrizka->setCurrentCell(std::max(0, Mrizka->col()), Radek + 1);
    PosledniOdkaz = Cil;
    const TRadekMrizky& r = model_->Radek(Radek);
    Session& ses = Ses();
    const int zapas = r.Texty[S::KodZapasu].toInt();
    // Team links are told apart by their prefix: dhttp is the home team, hhttp the visitors. Any
    // other target containing http: ends here without action. This check has to come before the
    // general handling at the end, which expects a bookmaker's target.
    if (Cil.contains(QLatin1String("http:"))) {
        const bool domaci = Cil.contains(QLatin1String("dhttp:"));
        if (!domaci && !Cil.contains(QLatin1String("hhttp:")))
            return;
        // The team page through the links window.
        const int tym = domaci ? r.KodDom : r.KodHos;
        if (tym > 0)
            ShowTeamLinks(tym, ses.Data ? TeamName(ses, tym) : QString(), true);
        return;
    }
    // The marker set on the further-odds column; it opens the odds by calling the existing menu
    // action.
    if (Cil.contains(QLatin1String("kkk"))) {
        Kursyjednkancele1Click();
        return;
    }
    const TOdkazZapasu o =
        OdkazZNabidky(ses, Cil, zapas, CurrentBookmaker(ses), r.Texty[S::Typ].toInt(), Today());
    // Opened only if the target was resolved to something clickable and a handler has been set in
    // OpenAtBookmaker; otherwise the click just leaves the row selected.
    if (o.Klik && OpenAtBookmaker)
        OpenAtBookmaker(TOdkazSazkovky{o.Otvirac, o.Argumenty});
}
