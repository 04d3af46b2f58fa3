// The career of a player from the goals and line-ups of the match data.
#include "domain/teams/BodyhracKariera.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QHash>
#include <array>
#include <optional>

// The low two bytes of cas hold the minutes: the higher one when the player came on, the lower one
// when he went off. For example 15435 is 60 * 256 + 75 and gives "60-75 min.". A byte of 255 means
// the change happened but its minute is not given. When cas is 0 the text is empty and the kind
// Zadny. The pointer druh may be null.
QString TextStartu(int cas, int doba, bool hokej, TDruhStartu* druh)
{
    const int h = (cas >> 8) & 0xFF;
    int l = cas & 0xFF;
    // In ice hockey a stored 90 stands for 60, so that it can equal a match length of 60 and count
    // as a whole match.
    if (hokej && l == 90)
        l = 60;
    TDruhStartu d = TDruhStartu::Zadny;
    QString t;
    if (h == 255) {
        t = QStringLiteral("střídal");
        d = TDruhStartu::Stridal;
    } else if (l == 255) {
        t = QStringLiteral("střídán");
        d = TDruhStartu::Stridan;
    } else if (h == 0 && l != 0 && l == doba) {
        // This must be tested before the branches below, otherwise a whole match of 90 minutes
        // would read "do 90 min.".
        t = QStringLiteral("celý zápas");
        d = TDruhStartu::CelyZapas;
    } else if (h != 0 && l != 0) {
        t = QStringLiteral("%1-%2 min.").arg(h).arg(l);
        d = TDruhStartu::Stridal;
    } else if (h != 0) {
        t = QStringLiteral("od %1 min.").arg(h);
        d = TDruhStartu::Stridal;
    } else if (l != 0) {
        t = QStringLiteral("do %1 min.").arg(l);
        d = TDruhStartu::Stridan;
    }
    if (druh)
        *druh = d;
    return t;
}

namespace {

// The highest count the per-match histograms can hold; their arrays have one element more so that
// the count itself is the index.
constexpr int MaxZaZapas = 100;

// Filled by position from a braced list in nactiGoly, so the order of the members must match the
// order of the values there.
struct TRadekGolu {
    int Strelec = 0, As1 = 0, As2 = 0, Soutez = 0, Cas = 0, Zapas = 0, Jak = 0, Tym = 0;
    double Datum = 0;
};
// Also filled by position, in nactiStarty.
struct TRadekStartu {
    int Zapas = 0, Tym = 0, Soutez = 0, Cas = 0, Karty = 0;
    double Datum = 0;
};
struct TInfoZapasu {
    double Datum = 0;
    int KodDom = 0, KodHos = 0;
    QString Kolo, Tymy, Skore;
};
struct TSouhrn {
    int Startu = 0, Golu = 0, Asist1 = 0, Asist2 = 0;
    void pricti(const TSouhrn& o)
    {
        Startu += o.Startu;
        Golu += o.Golu;
        Asist1 += o.Asist1;
        Asist2 += o.Asist2;
    }
};

// The season's summary: appearances, goals (or points), assists and their sum.
QString textSouhrnu(const TSouhrn& s, bool body)
{
    QString t;
    if (s.Startu > 0)
        t += QString::number(s.Startu) + QStringLiteral(" Z  ");
    t += QString::number(s.Golu) + (body ? QStringLiteral(" B") : QStringLiteral(" G"));
    // Ten appearances, three goals and two assists give "10 Z  3 G  2 A  5 B"; the last number is
    // goals plus assists.
    const int as = s.Asist1 + s.Asist2;
    if (as > 0)
        t += QStringLiteral("  %1 A  %2 B").arg(as).arg(s.Golu + as);
    return t;
}

// Builds the career by walking two lists sorted by date, goals and appearances, side by side.
// Changes of club and season are noticed as the rows pass, and the running counters are written
// out at each change. The result is moved out at the end, so one object serves for one build.
class TStavitelKariery {
public:
    TStavitelKariery(Session& s, const TBodyNastaveni& n) : S(s), n_(n)
    {
        body300_ = n.Sport == 300;
    }

    TBodyHrace postav()
    {
        // Without data or a player the result stays empty, without even the overview's heading.
        if (!S.Data || n_.Hrac <= 0)
            return std::move(v_);
        v_.Titulek = S.Data->VratHrace(n_.Hrac, true);
        // Must come before any row is counted, since zapisPrehled expects the heading and the
        // spare row to exist.
        pripravPrehled();
        nactiGoly();
        if (!n_.JenBody)
            nactiStarty();
        cursor_ = n_.ZJedne ? n_.PrvniDatum : 1;

        // The outer loop has no step of its own: the inner one moves i past all the following
        // goals of the same match, at least the one just read.
        for (size_t i = 0; i < goly_.size();) {
            // A copy, because an own goal changes the team below; the row in goly_ keeps its
            // stored team.
            TRadekGolu g = goly_[i];
            const TInfoZapasu* z = zapas(g.Zapas);
            if (!z) {
                ++i;   // the match is gone
                continue;
            }
            if ((g.Jak & 7) == 5)
                g.Tym = g.Tym == z->KodDom ? z->KodHos : z->KodDom;   // credited to the other side
            if (!n_.JenBody) {
                // Appearances are added only up to the day before the goal. The one on the goal's
                // own date waits until the match node exists and then joins it; taken now, it
                // would open a node of its own and the match would appear twice.
                pridejStarty(g.Datum - 1);
                cursor_ = g.Datum;
            }
            zmenaKlubuASouteze(g.Tym, g.Soutez);
            TUzelKariery uzel = uzelZapasu(g.Zapas, *z);
            int golu = 0, asist = 0;
            for (; i < goly_.size() && goly_[i].Zapas == g.Zapas; ++i) {
                const TRadekGolu& r = goly_[i];
                // A time below -1 is not a time but a number of goals in one row: -3 counts as
                // three goals, and any time from -1 up as one.
                const int pocet = r.Cas < -1 ? -r.Cas : 1;
                if (r.Strelec == n_.Hrac) {
                    golu += pocet;
                    soutez_.Golu += pocet;
                    klubGolu_ += pocet;
                    v_.Golu += pocet;
                }
                if (r.As1 == n_.Hrac || r.As2 == n_.Hrac) {
                    // An assist counts once for the row, whatever its number of goals, and a
                    // player entered in both places counts only as the first.
                    if (r.As1 == n_.Hrac) {
                        ++soutez_.Asist1;
                        ++v_.Asist1;
                    } else {
                        ++soutez_.Asist2;
                        ++v_.Asist2;
                    }
                    ++asist;
                    ++klubAsist_;
                }
                uzel.Deti.push_back(radekGolu(r, pocet));
            }
            // Counts outside 1 to 100 are left out of the histograms, which keeps the index within
            // the arrays; the totals still include them.
            if (golu >= 1 && golu <= MaxZaZapas)
                ++histGolu_[golu];
            if (asist >= 1 && asist <= MaxZaZapas)
                ++histAsist_[asist];
            if (golu + asist >= 1 && golu + asist <= MaxZaZapas)
                ++histBodu_[golu + asist];
            pridejZapas(std::move(uzel));
        }
        // Adds the appearances left after the last goal, or all of them when the player has none.
        if (!n_.JenBody)
            pridejStarty(LatestDate);
        // Counters are written only at a change, so the last club's still wait here. Club 0 means
        // that no row was counted.
        if (klub_ != 0)
            zapisPrehled(0, 0);
        v_.Prehled.pop_back();   // the spare empty row
        // Seasons get a summary only when there is more than one; the last one has had no change
        // after it, so it is closed here.
        if (viceSoutezi_)
            uzavriSoutez();
        // Has to follow the closing above, otherwise the last season would be missing from the
        // merged sums.
        if (n_.USebe)
            doplnSouhrny();
        vyplnSeznamy();
        return std::move(v_);
    }

private:
    // ---- reading
    void nactiGoly()
    {
        zdb::Query q(&S.Data->DBZon);
        // The bracket around the scorer and the assists is closed only after the optional part, so
        // that the season condition applies to all of them and not just to the last OR.
        QString sql = QStringLiteral(
            "SELECT G.Strelec, G.As1, G.As2, G.Soutez, G.Cas, G.Zapas, G.Jak, G.Tym, G.Datum FROM Goly G WHERE "
            "(G.Strelec = ?");
        QVariantList p{n_.Hrac};
        if (n_.IAsistence) {
            sql += QStringLiteral(" OR G.As1 = ? OR G.As2 = ?");
            p << n_.Hrac << n_.Hrac;
        }
        sql += QLatin1Char(')');
        if (n_.ZJedne) {
            sql += QStringLiteral(" AND G.Soutez = ?");
            p << n_.Soutez;
        }
        // The order by date is what lets postav merge goals with appearances; the time orders the
        // lines within a match.
        sql += QStringLiteral(" ORDER BY G.Datum, G.Cas");
        q.setSql(sql);
        q.setParams(p);
        q.open();
        goly_.reserve(q.recordCount());
        for (; !q.eof(); q.next())
            goly_.push_back({q.field(QStringLiteral("Strelec")).asInt(), q.field(QStringLiteral("As1")).asInt(),
                             q.field(QStringLiteral("As2")).asInt(), q.field(QStringLiteral("Soutez")).asInt(),
                             q.field(QStringLiteral("Cas")).asInt(), q.field(QStringLiteral("Zapas")).asInt(),
                             PackedByte(q.field(QStringLiteral("Jak"))), q.field(QStringLiteral("Tym")).asInt(),
                             q.field(QStringLiteral("Datum")).asFloat()});
    }

    void nactiStarty()
    {
        zdb::Query q(&S.Data->DBZon);
        QString sql = QStringLiteral(
            "SELECT S.Hrac, S.Datum, S.Zapas, S.Tym, S.Soutez, S.Cas, S.Karty FROM Sestavy S WHERE S.Hrac = ?");
        QVariantList p{n_.Hrac};
        if (n_.ZJedne) {
            sql += QStringLiteral(" AND S.Soutez = ?");
            p << n_.Soutez;
        }
        // pridejStarty stops at the first row past its limit, so the rows have to come sorted by
        // date.
        sql += QStringLiteral(" ORDER BY S.Datum");
        q.setSql(sql);
        q.setParams(p);
        q.open();
        starty_.reserve(q.recordCount());
        for (; !q.eof(); q.next())
            starty_.push_back({q.field(QStringLiteral("Zapas")).asInt(), q.field(QStringLiteral("Tym")).asInt(),
                               q.field(QStringLiteral("Soutez")).asInt(), q.field(QStringLiteral("Cas")).asInt(),
                               PackedByte(q.field(QStringLiteral("Karty"))), q.field(QStringLiteral("Datum")).asFloat()});
    }

    // Each match is looked up once. A match not found is remembered too, as an empty optional, and
    // gives null every time.
    const TInfoZapasu* zapas(int kod)
    {
        auto it = zapasy_.find(kod);
        if (it != zapasy_.end())
            return it->has_value() ? &**it : nullptr;
        std::optional<TInfoZapasu> z;
        // Success moves the shared match table to this record, and the fields below are read from
        // there.
        if (S.Data->JdiNaZapas(kod)) {
            zdb::Table& t = S.Data->TabZapasy;
            TInfoZapasu i;
            i.Datum = t.field(QStringLiteral("Datum")).asFloat();
            i.KodDom = t.field(QStringLiteral("KodDom")).asInt();
            i.KodHos = t.field(QStringLiteral("KodHos")).asInt();
            const int kolo = t.field(QStringLiteral("Kolo")).asInt();
            const bool playOff = t.field(QStringLiteral("PlayOff")).asBool();
            const bool odehrano = t.field(QStringLiteral("Odehrano")).asBool();
            const int gd = t.field(QStringLiteral("GoluDomaci")).asInt();
            const int gh = t.field(QStringLiteral("GoluHoste")).asInt();
            const int vysl = PackedByte(t.field(QStringLiteral("Vysledek")));
            const QString k = RoundAbbrev(kolo, playOff, 0);
            i.Kolo = k.isEmpty() ? QString() : k + QLatin1Char('.');
            i.Tymy = jmenoTymu(i.KodDom) + QStringLiteral(" - ") + jmenoTymu(i.KodHos);
            // A match not yet played keeps an empty score instead of showing 0:0.
            if (odehrano) {
                i.Skore = QStringLiteral("%1:%2").arg(gd).arg(gh);
                if (AfterExtraTime(vysl))
                    i.Skore += QLatin1Char(' ') + ExtraTimeMark(true);
            }
            z = i;
        }
        it = zapasy_.insert(kod, z);
        return it->has_value() ? &**it : nullptr;
    }

    // One look-up per key and build.
    template <class K, class V, class F>
    static V zPameti(QHash<K, V>& pamet, K klic, F&& zjisti)
    {
        auto it = pamet.find(klic);
        if (it == pamet.end())
            it = pamet.insert(klic, zjisti());
        return *it;
    }
    QString jmenoTymu(int kod) { return zPameti(tymy_, kod, [this, kod] { return TeamName(S, kod); }); }
    QString kratkeJmeno(int kod) { return zPameti(hraci_, kod, [this, kod] { return S.Data->VratHrace(kod, false); }); }
    QString nazevSouteze(int kod) { return zPameti(souteze_, kod, [this, kod] { return CompetitionName(S, kod); }); }
    int sportSouteze(int kod) { return zPameti(sporty_, kod, [this, kod] { return CompetitionSport(S, kod); }); }
    bool hokej(int soutez)
    {
        // The answer is kept by sport, not by competition, so seasons of one sport share a single
        // look-up of its name.
        const int sp = sportSouteze(soutez);
        return zPameti(hokej_, sp, [this, sp] { return SportName(S, sp) == QLatin1String("Hokej"); });
    }
    QString akce(int soutez, int jak)
    {
        const int sp = sportSouteze(soutez);
        // The key joins both numbers: the sport above the lowest 16 bits, the kind of goal within
        // them. Sport 2 with kind 5 gives 131077.
        return zPameti(akce_, (qint64(sp) << 16) | jak, [this, sp, jak] { return S.Data->VratObeAkce(sp, jak); });
    }

    // ---- nodes
    TUzelKariery uzelZapasu(int kod, const TInfoZapasu& z)
    {
        TUzelKariery u;
        u.druh = TUzelKariery::Zapas;
        u.Kod = kod;
        u.Datum = ztext::formatDate(z.Datum);
        u.Kolo = z.Kolo;
        u.Tymy = z.Tymy;
        u.Skore = z.Skore;
        u.KodDom = z.KodDom;
        return u;
    }

    TUzelKariery radekGolu(const TRadekGolu& r, int pocet)
    {
        TUzelKariery u;
        u.druh = TUzelKariery::Gol;
        u.Kod = r.Zapas;
        // A row standing for several goals starts with its count, such as "3x", since its time
        // field holds no time. The second assist is shown only when there is a first.
        QString t = r.Cas < -1 ? QString::number(pocet) + QLatin1Char('x') : EventTimeText(r.Cas);
        t += QLatin1Char(' ') + kratkeJmeno(r.Strelec);
        if (r.As1 > 0) {
            t += QStringLiteral(" (") + kratkeJmeno(r.As1);
            if (r.As2 > 0)
                t += QStringLiteral(", ") + kratkeJmeno(r.As2);
            t += QLatin1Char(')');
        }
        u.Text = t;
        u.Tucne = akce(r.Soutez, r.Jak);
        return u;
    }

    // The match node goes under the current competition; the appearances of that match join it.
    void pridejZapas(TUzelKariery uzel)
    {
        TUzelKariery& s = strom()[uzelSouteze_];
        s.Deti.push_back(std::move(uzel));
        // The code is read from the stored node, because uzel has been moved from.
        posledniZapas_ = s.Deti.back().Kod;
    }

    std::vector<TUzelKariery>& strom() { return v_.Strom; }

    // Adds the appearances dated from cursor_ up to the limit. The position iStart_ lives on
    // between calls, so each row is passed once. With goals on days 100 and 107 the first call
    // ends at day 99; the second runs to 106 and takes the row of day 100 too.
    void pridejStarty(double limit)
    {
        for (; iStart_ < starty_.size(); ++iStart_) {
            const TRadekStartu& r = starty_[iStart_];
            if (r.Datum > limit)
                break;
            // Rows before the cursor are dropped for good, as the position moves past them.
            if (r.Datum < cursor_)
                continue;
            const TInfoZapasu* z = zapas(r.Zapas);
            if (!z)
                continue;
            zmenaKlubuASouteze(r.Tym, r.Soutez);
            ++soutez_.Startu;
            TUzelKariery& s = strom()[uzelSouteze_];
            // The appearance joins the last match node when that is the same match, as after a
            // goal; otherwise the match gets a node without goals.
            if (s.Deti.empty() || posledniZapas_ != r.Zapas || s.Deti.back().Kod != r.Zapas)
                pridejZapas(uzelZapasu(r.Zapas, *z));
            TDruhStartu druh = TDruhStartu::Zadny;
            const QString text = TextStartu(r.Cas, n_.Doba, hokej(r.Soutez), &druh);
            // Without a text there is no line under the match and nothing is added to the
            // overview's columns, though the season's summary has already counted the appearance.
            if (text.isEmpty())
                continue;
            TUzelKariery u;
            u.druh = TUzelKariery::Start;
            u.Kod = r.Zapas;
            u.Text = text;
            QStringList karty;
            // The two bits are independent: a value of 3 gives "ŽK ČK".
            if (r.Karty & 1)
                karty << QStringLiteral("ŽK");
            if (r.Karty & 2)
                karty << QStringLiteral("ČK");
            u.Tucne = karty.join(QLatin1Char(' '));
            strom()[uzelSouteze_].Deti.back().Deti.push_back(std::move(u));
            ++klubStartu_;
            if (druh == TDruhStartu::CelyZapas)
                ++klubCelych_;
        }
    }

    // A change of club or competition season before a row is counted.
    void zmenaKlubuASouteze(int tym, int soutez)
    {
        if (tym != klub_) {
            // Before the first club there is nothing to write out, so only the season and club are
            // noted.
            if (klub_ == 0)
                poznamenej(soutez, tym);
            else
                zapisPrehled(soutez, tym);
            klub_ = tym;
        }
        if (soutez != soutezKod_ || uzelSouteze_ < 0) {
            if (uzelSouteze_ >= 0) {
                // When the club changed together with the season, the step above has already
                // written the counters and noted the new season. Writing again would add an
                // overview row of zeros.
                if (prehSoutez_ != soutez)
                    zapisPrehled(soutez, klub_);
                viceSoutezi_ = true;
                // Must run while soutezKod_, soutez_ and uzelSouteze_ still describe the old
                // season.
                uzavriSoutez();
            }
            soutezKod_ = soutez;
            soutez_ = {};
            uzelSouteze_ = -1;
            // With USebe a return to an earlier season continues its node; otherwise every return
            // opens a new one, in order of time.
            if (n_.USebe) {
                for (size_t i = 0; i < strom().size(); ++i)
                    if (strom()[i].Kod == soutez)
                        uzelSouteze_ = int(i);
            }
            if (uzelSouteze_ < 0) {
                TUzelKariery u;
                u.druh = TUzelKariery::Soutez;
                u.Kod = soutez;
                u.Nazev = nazevSouteze(soutez);
                strom().push_back(std::move(u));
                // An index is kept, not a pointer, since adding a node can move the whole vector.
                uzelSouteze_ = int(strom().size()) - 1;
            }
            posledniZapas_ = 0;
        }
    }

    void uzavriSoutez()
    {
        // With USebe a season may be closed several times, so its parts are summed by code and the
        // text is made at the end by doplnSouhrny. Otherwise the node is finished and gets its
        // text at once.
        if (uzelSouteze_ < 0)
            return;
        if (n_.USebe)
            souhrny_[soutezKod_].pricti(soutez_);
        else
            strom()[uzelSouteze_].Souhrn = textSouhrnu(soutez_, body300_);
    }

    void doplnSouhrny()
    {
        for (TUzelKariery& u : strom()) {
            auto it = souhrny_.constFind(u.Kod);
            if (it != souhrny_.cend())
                u.Souhrn = textSouhrnu(*it, false);
        }
    }

    // ---- overview
    bool sAsistencemi() const { return n_.IAsistence || n_.ZJedne; }

    // The columns added here, with the same conditions, are the ones zapisPrehled fills by
    // position; change both together. After the heading comes one empty spare row, which is always
    // kept as the last.
    void pripravPrehled()
    {
        const QString golu = body300_ ? QStringLiteral("Bodů") : QStringLiteral("Gólů");
        QStringList t{QStringLiteral("Soutěž"), QStringLiteral("Tým")};
        if (!n_.JenBody)
            t << QStringLiteral("Výsl.") << QStringLiteral("Celých");
        t << golu;
        if (sAsistencemi())
            t << QStringLiteral("Asist.") << QStringLiteral("Bodů");
        v_.Prehled.push_back(t);
        v_.Prehled.push_back(QStringList());
        sloupcu_ = int(t.size());
    }

    void poznamenej(int soutez, int tym)
    {
        prehSoutez_ = soutez;
        prehKlub_ = tym;
    }

    // Adds the club counters to the overview row of the season and club noted earlier, then notes
    // the new pair for the rows to come. The arguments therefore name what follows, not what is
    // being written.
    void zapisPrehled(int novaSoutez, int novyKlub)
    {
        const QString sout = nazevSouteze(prehSoutez_);
        const QString tym = jmenoTymu(prehKlub_);
        auto& rows = v_.Prehled;
        QStringList* radek = nullptr;
        // The search leaves out the heading and the spare row. Rows are matched by the shown
        // names, so codes with the same names share one row.
        for (size_t i = 1; i + 1 < rows.size(); ++i)
            if (rows[i].value(0) == sout && rows[i].value(1) == tym)
                radek = &rows[i];
        if (!radek) {
            QStringList& posl = rows.back();
            posl = QStringList();
            for (int i = 0; i < sloupcu_; ++i)
                posl << QString();
            posl[0] = sout;
            posl[1] = tym;
            rows.push_back(QStringList());
            // Taken only after the new spare row is added, because that can move the rows and
            // leave an earlier pointer invalid.
            radek = &rows[rows.size() - 2];
        }
        // The cells are texts, so the number is read back, increased and written again: "12" plus
        // 3 becomes "15".
        auto pricti = [radek](int col, int n) { (*radek)[col] = QString::number(FirstIntInText((*radek)[col]) + n); };
        int c = 2;
        if (!n_.JenBody) {
            pricti(c++, klubStartu_);
            pricti(c++, klubCelych_);
        }
        pricti(c++, klubGolu_);
        if (sAsistencemi()) {
            pricti(c++, klubAsist_);
            pricti(c++, klubGolu_ + klubAsist_);
        }
        // The next club or season starts from zero; without this its row would also contain the
        // counts just written.
        klubGolu_ = klubAsist_ = klubStartu_ = klubCelych_ = 0;
        poznamenej(novaSoutez, novyKlub);
    }

    // ---- totals and per-match counts
    void vyplnSeznamy()
    {
        QStringList& c = v_.Celkem;
        const int asist = v_.Asist1 + v_.Asist2;
        if (v_.Golu)
            c << (body300_ ? QStringLiteral("Bodů: ") : QStringLiteral("Gólů: ")) + QString::number(v_.Golu);
        if (v_.Asist1)
            c << QStringLiteral("1.asistencí: ") + QString::number(v_.Asist1);
        if (v_.Asist2) {
            // The sum of assists is listed only when there are second ones; otherwise it would
            // repeat the line above.
            c << QStringLiteral("2.asistencí: ") + QString::number(v_.Asist2);
            c << QStringLiteral("Asistencí: ") + QString::number(asist);
        }
        if (asist)
            c << QStringLiteral("Bodů: ") + QString::number(v_.Golu + asist);

        QStringList& m = v_.Nejvice;
        // Lists the matches with two or more, from the highest count down: two matches with three
        // goals give "3 góly - 2x". The word changes from five up. An empty line closes a list
        // that has entries, and the result tells whether it had.
        auto radky = [&m](const std::array<int, MaxZaZapas + 1>& h, const QString& malo, const QString& hodne) {
            bool neco = false;
            for (int n = MaxZaZapas; n >= 2; --n)
                if (h[n] > 0) {
                    m << QStringLiteral("%1 %2 - %3x").arg(n).arg(n < 5 ? malo : hodne).arg(h[n]);
                    neco = true;
                }
            if (neco)
                m << QString();
            return neco;
        };
        radky(histGolu_, body300_ ? QStringLiteral("body") : QStringLiteral("góly"),
              body300_ ? QStringLiteral("bodů") : QStringLiteral("gólů"));
        // Points in a match are listed only when the assists list has an entry, that is after at
        // least one match with two assists.
        if (radky(histAsist_, QStringLiteral("asistencí"), QStringLiteral("asistencí")))
            radky(histBodu_, QStringLiteral("body"), QStringLiteral("bodů"));
    }

    Session& S;
    // A reference, so the settings must outlive the builder.
    const TBodyNastaveni& n_;
    TBodyHrace v_;
    bool body300_ = false;
    std::vector<TRadekGolu> goly_;
    std::vector<TRadekStartu> starty_;
    size_t iStart_ = 0;
    double cursor_ = 1;
    QHash<int, std::optional<TInfoZapasu>> zapasy_;
    QHash<int, QString> tymy_, hraci_, souteze_;
    QHash<int, int> sporty_;
    QHash<int, bool> hokej_;
    QHash<qint64, QString> akce_;

    int klub_ = 0;
    int soutezKod_ = 0;
    int uzelSouteze_ = -1;
    int posledniZapas_ = 0;
    bool viceSoutezi_ = false;
    TSouhrn soutez_;
    QHash<int, TSouhrn> souhrny_;   // merged totals per season (any number of seasons)
    // The season and club the klub counters below belong to until zapisPrehled writes them out.
    int prehSoutez_ = 0, prehKlub_ = 0;
    int sloupcu_ = 0;
    int klubGolu_ = 0, klubAsist_ = 0, klubStartu_ = 0, klubCelych_ = 0;
    std::array<int, MaxZaZapas + 1> histGolu_{}, histAsist_{}, histBodu_{};
};

}  // namespace

TBodyHrace SpoctiBodyHrace(Session& S, const TBodyNastaveni& n)
{
    return TStavitelKariery(S, n).postav();
}

// Membership without an end date is always bold, even if its start lies ahead. With an end date
// today must lie between both dates, each included: from 100 to 200, day 200 is bold and day 201
// is not.
bool ClenstviTucne(double kdy, double doKdy, double dnes)
{
    return doKdy <= 0 || (dnes >= kdy && dnes <= doKdy);
}
