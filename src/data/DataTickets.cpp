// The evaluation of all tickets (settling the open items, recounting the changed tickets) and
// the small services around tickets and bets: the win in the bookmaker's currency, the nearest
// open item, display texts of odds types and the points a team was behind the leader.
#include "data/DataVse.h"

#include "common/FormRegistry.h"
#include "common/Lookups.h"
#include "common/Odds.h"
#include "common/PackedFields.h"
#include "common/SportPom.h"
#include "platform/text/Text.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "shell/Sousede.h"
#include "shell/Uvodni.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <optional>

namespace {

// Ticket items (TikZapas.DB).
const QString fZTIKETU = QStringLiteral("ZTIKETU");
const QString fKODZAPASU = QStringLiteral("KODZAPASU");
const QString fKodD = QStringLiteral("KodD");
const QString fKodH = QStringLiteral("KodH");
const QString fSOUTEZ = QStringLiteral("SOUTEZ");
const QString fDATUM = QStringLiteral("DATUM");
const QString fTip = QStringLiteral("Tip");
const QString fTypSazky = QStringLiteral("TypSazky");
const QString fPGolu = QStringLiteral("PGolu");
const QString fSTAV = QStringLiteral("STAV");
const QString fKURS = QStringLiteral("KURS");
const QString fCISLOUDALOSTI = QStringLiteral("CISLOUDALOSTI");
// Tickets (Tikety.DB).
const QString fKODTIKETU = QStringLiteral("KODTIKETU");
const QString fKancelar = QStringLiteral("Kancelar");
const QString fZISK = QStringLiteral("ZISK");

double R(double x) { return static_cast<double>(ztext::delphiRound(static_cast<long double>(x))); }

bool settled(const QString& stav) { return stav == u"A" || stav == u"N"; }

// Positions the ticket cursor on the ticket unless it stands there already.
bool goToTicket(zdb::Table& t, int code)
{
    if (t.hasRow() && !t.editing() && t.field(fKODTIKETU).asInt() == code)
        return true;
    return t.findKey({code});
}

// A day fraction as "h:nn".
QString hoursText(double days)
{
    long long ms = std::llround((days - std::floor(days)) * 86400000.0) % 86400000LL;
    return QStringLiteral("%1:%2").arg(ms / 3600000).arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void TData::VyhodnotitTikety(int& KolikAno, int& KolikNe, int& TiketuAno, int& TiketuNe, double& ZiskCelkem,
                             int& TiketuChyba)
{
    EnsureForm(SeznamTiketuFormNumber);
    KolikAno = KolikNe = TiketuAno = TiketuNe = TiketuChyba = 0;
    ZiskCelkem = 0;
    std::vector<int> kody;  // tickets to recount, in the order met
    QSet<int> mezi;

    zdb::Table& tik = TabXTikety;
    zdb::Table& pol = TabTik;
    tik.use();
    pol.use();
    const int def = DefaultOddsType();

    // Phase 1: settle the open items. They are read in one walk, then the changed ones are
    // written by one prepared statement each, so that the walk never reads its rows again.
    struct TOtevrena {
        qint64 rowid;
        int ticket, zapas, kodD, kodH, soutez, typ;
        double datum, kurs;
        QString tip, pGolu, stav, cislo;
    };
    std::vector<TOtevrena> otevrene;
    for (pol.first(); !pol.eof(); pol.next()) {
        QString stav = pol.field(fSTAV).asString();
        if (settled(stav))
            continue;
        otevrene.push_back({pol.rowId(), pol.field(fZTIKETU).asInt(), pol.field(fKODZAPASU).asInt(),
                            pol.field(fKodD).asInt(), pol.field(fKodH).asInt(), pol.field(fSOUTEZ).asInt(),
                            pol.field(fTypSazky).asInt(), pol.field(fDATUM).asFloat(), pol.field(fKURS).asFloat(),
                            pol.field(fTip).asString(), pol.field(fPGolu).asString(), std::move(stav),
                            pol.field(fCISLOUDALOSTI).asString()});
    }
    {
        // One read transaction over the data tables instead of one per statement.
        zdb::Transaction cteni(DBZon);
        zdb::Transaction tx(DBTikety);
        const QString zapis = QStringLiteral("UPDATE TikZapas SET STAV = ?, KURS = ?, CISLOUDALOSTI = ? WHERE rowid = ?");
        for (TOtevrena& o : otevrene) {
            const int kancl = goToTicket(tik, o.ticket) ? tik.field(fKancelar).asInt() : 0;
            int vysl = 0;
            double novy = -1;
            const QString r = ZkontrolujZapas(kancl, o.soutez, o.datum, o.zapas, o.kodD, o.kodH, o.tip, vysl, o.typ,
                                              o.pGolu, novy);
            if (r == o.stav && novy <= 0)
                continue;
            if (!mezi.contains(o.ticket)) {
                mezi.insert(o.ticket);
                kody.push_back(o.ticket);
            }
            if (!r.isEmpty()) {
                o.stav = r;
                (r == u"A" ? KolikAno : KolikNe) += 1;
            }
            if (novy > -0.5) {
                o.kurs = novy;
            } else if (o.kurs == 0 && JdiNaZapas(o.zapas)) {
                const bool domaci = o.kodD == TabZapasy.field(QStringLiteral("KodDom")).asInt();
                const double k = BookmakerTipOdds(domaci, o.zapas, kancl, TabZapasy.field(QStringLiteral("Datum")).asFloat(),
                                                  def, TipFromText(o.tip));
                if (k > 0)
                    o.kurs = k;
            }
            if (kancl > 0 && o.cislo.isEmpty())
                o.cislo = VratCisloUd(o.zapas, kancl, o.typ, o.datum).left(5);
            DBTikety.exec(zapis, {o.stav.isEmpty() ? QVariant() : QVariant(o.stav), o.kurs,
                                  o.cislo.isEmpty() ? QVariant() : QVariant(o.cislo), o.rowid});
        }
        tx.commit();
        cteni.commit();
    }

    // Phase 2: recount every changed ticket; a failed recount is undone.
    QStringList chybne;
    QString prvniChyba;
    pol.setIndexName(QStringLiteral("ITiket"));
    {
        zdb::Transaction tx(DBTikety);
        for (const int kod : kody) {
            if (!tik.findKey({kod}))
                continue;
            pol.setRange({kod}, {kod});
            int pocet = 0, vyslo = 0, nevyslo = 0;
            double soucin = 1.0;
            for (pol.first(); !pol.eof(); pol.next()) {
                ++pocet;
                const QString stav = pol.field(fSTAV).asString();
                if (stav == u"A")
                    ++vyslo;
                else if (stav == u"N")
                    ++nevyslo;
                soucin *= pol.field(fKURS).asFloat();
            }
            soucin *= tik.field(QStringLiteral("BONIFIKACE")).asFloat();

            const int druh = tik.field(QStringLiteral("TypTiketu")).asInt();
            const bool system = druh != 0 && druh != 6 && druh != 7;
            // A formula ticket is written by its one post; a system ticket is also written by
            // the combinator, so its recount is undone as a whole when it fails.
            std::optional<zdb::Transaction> jeden;
            if (system)
                jeden.emplace(DBTikety);
            int ano = 0, ne = 0;
            try {
                tik.edit();
                if (tik.field(QStringLiteral("Sazka")).asInt() != 2) {
                    const double kurs = druh == 0 || druh == 6 ? R(soucin * 100) / 100 : 0;
                    tik.field(fKURS).setFloat(std::isfinite(kurs) ? kurs : 0);
                }
                tik.field(QStringLiteral("POCETUDALOSTI")).setInt(pocet);
                tik.field(QStringLiteral("KOLIKVYSLO")).setInt(vyslo);
                tik.field(QStringLiteral("KOLIKNEVYSLO")).setInt(nevyslo);
                const double vklad = tik.field(QStringLiteral("NVklad")).asFloat();
                const double mp = tik.field(QStringLiteral("MP")).asFloat();
                if (druh == 0 || druh == 6) {
                    if (pocet > 0 && vyslo == pocet) {
                        tik.field(fZISK).setFloat(R(vklad * tik.field(fKURS).asFloat()) - R(vklad * (10 * mp + 10.5)) / 10);
                        ano = 1;
                    } else if (nevyslo > 0) {
                        tik.field(fZISK).setFloat(-(vklad * (mp + 1.05)));
                        ne = 1;
                    } else {
                        tik.field(fZISK).setFloat(0);
                    }
                } else if (system) {
                    // A system ticket: the combinator writes its profit into the ticket.
                    if (auto* k = EnsureFormAs<TKombinatorOkno>(KombinatorFormNumber)) {
                        k->CisloTiketu = kod;
                        k->Rozpis = druh == 3;
                        k->Sift = druh == 4;
                        k->Maxik = druh == 2;
                        k->SuperSift = druh == 5;
                        k->Falc = druh == 8;
                        tik.post();
                        k->Aktivuj();
                        k->Button1Click();
                        tik.refresh();
                        tik.edit();
                    }
                    const double zisk = tik.field(fZISK).asFloat();
                    ano = zisk > 0;
                    ne = zisk < 0;
                }
                tik.post();
                if (jeden) {
                    tik.refresh();
                    jeden->commit();
                }
            } catch (const std::exception& e) {
                if (tik.editing())
                    tik.cancel();
                chybne << QString::number(kod);
                if (prvniChyba.isEmpty()) {
                    const Vyj* v = dynamic_cast<const Vyj*>(&e);
                    prvniChyba = v ? v->Zprava() : QString::fromUtf8(e.what());
                }
                continue;  // `jeden` rolls the ticket back
            }
            TiketuAno += ano;
            TiketuNe += ne;
            ZiskCelkem += tik.field(fZISK).asFloat();
        }
        tx.commit();
    }
    pol.cancelRange();
    pol.setIndexName(QString());
    tik.close();
    pol.close();

    TiketuChyba = static_cast<int>(chybne.size());
    if (TiketuChyba > 0)
        MessageDlg(QStringLiteral("Tikety %1 se nepodařilo přepočítat, zůstaly ve stavu před přepočtem.\r%2")
                       .arg(chybne.join(QStringLiteral(", ")), prvniChyba),
                   mtWarning, {mbOK});
}

double TData::MenaVyhra(double Castka, int Kancelar)
{
    QString stat;
    if (JdiNaKancelar(Kancelar))
        stat = TabKancelare.field(QStringLiteral("Stat")).asString().trimmed();
    if (stat == u"CZE" || stat == u"PLK") {
        double r = R(Castka);
        if (Castka - r > 0.49999)
            r += 1;
        return r;
    }
    if (stat == u"SVK") {
        double r = R(Castka);
        if (r - Castka < -0.25)
            r += 0.5;
        for (int i = 0; i < 2; ++i)
            if (r - Castka > 0.25)
                r -= 0.5;
        return r;
    }
    return R(Castka * 100) / 100;
}

QString TData::NejblizsiNaTiketu(int& Serie, int& Tiket, QString& Hint)
{
    const double ted = Now();
    const double limit = std::floor(Today() + 3);
    double nejlepsi = 999.0;
    QString vysledek;
    int zapas = 0;
    double vykop = 0;
    try {
        zdb::Table& pol = TabTik.use(QStringLiteral("IDatum"));
        bool stop = false;
        for (pol.findNearest({Today() - 4}); !pol.eof() && !stop && pol.field(fDATUM).asFloat() < limit; pol.next()) {
            const int kod = pol.field(fKODZAPASU).asInt();
            if (settled(pol.field(fSTAV).asString()) || kod <= 0 || !JdiNaZapas(kod))
                continue;
            const double v = std::floor(TabZapasy.field(QStringLiteral("Datum")).asFloat())
                + std::fmod(TabZapasy.field(QStringLiteral("Cas")).asFloat(), 1.0);
            const double diff = v - ted;
            QString text;
            if (diff >= 0 && diff < nejlepsi && diff < 2) {
                nejlepsi = diff;
                text = QStringLiteral("Za ") + hoursText(diff);
            } else if (diff < 0 && diff > -0.25) {
                text = QStringLiteral("Před ") + hoursText(-diff);
                stop = true;
            } else {
                continue;
            }
            vysledek = text;
            zapas = kod;
            vykop = v;
            Tiket = pol.field(fZTIKETU).asInt();
            zdb::Table& tik = TabXTikety.use();
            Serie = tik.findKey({Tiket}) ? tik.field(QStringLiteral("Serie")).asInt() : 0;
        }
    } catch (const std::exception&) {
    }
    if (vysledek.isEmpty()) {
        Serie = -1;
        Hint = QStringLiteral("Tikety zobrazíte dvojklikem");
        return QString::fromUtf8(TiketyButtonCaption);
    }
    const QDate den = zui::dateFromDayNumber(vykop);
    int dom = 0, hos = 0;
    if (JdiNaZapas(zapas)) {
        dom = TabZapasy.field(QStringLiteral("KodDom")).asInt();
        hos = TabZapasy.field(QStringLiteral("KodHos")).asInt();
    }
    Hint = QStringLiteral("%1.%2 %3 %4 - %5\n\n.. nejbližší zápas na tiketu. Dvojklikem zobrazíte tiket.")
               .arg(den.day())
               .arg(den.month())
               .arg(hoursText(vykop), TeamName(dom), TeamName(hos));
    return vysledek;
}

QString TData::VratPrekladSazky(int TypSazky)
{
    static const QHash<QString, QString> preklad = {
        {QStringLiteral("1) G=1.5"), QStringLiteral("1.pol. počet branek")},
        {QStringLiteral("1) G=2.5"), QStringLiteral("1.pol. počet branek")},
        {QStringLiteral("1) G=3.5"), QStringLiteral("1.pol. počet branek")},
        {QStringLiteral("2) G=1.5"), QStringLiteral("2.pol. počet branek")},
        {QStringLiteral("2) G=2.5"), QStringLiteral("2.pol. počet branek")},
        {QStringLiteral("2) G=3.5"), QStringLiteral("2.pol. počet branek")},
        {QStringLiteral("1) 1 / ?"), QStringLiteral("1.pol. domácí / celkem")},
        {QStringLiteral("1) X / ?"), QStringLiteral("1.pol. remíza / celkem")},
        {QStringLiteral("1) 2 / ?"), QStringLiteral("1.pol. hosté / celkem")},
        {QStringLiteral("1) G1?"), QStringLiteral("dá 1.tým gól v 1.pol.?")},
        {QStringLiteral("1) G2?"), QStringLiteral("dá 2.tým gól v 1.pol.?")},
        {QStringLiteral("2) G1?"), QStringLiteral("dá 1.tým gól v 2.pol.?")},
        {QStringLiteral("2) G2?"), QStringLiteral("dá 2.tým gól v 2.pol.?")},
        {QStringLiteral("G1=1.5"), QStringLiteral("1.tým gólů <1.5>")},
        {QStringLiteral("G1=2.5"), QStringLiteral("1.tým gólů <2.5>")},
        {QStringLiteral("G1=3.5"), QStringLiteral("1.tým gólů <3.5>")},
        {QStringLiteral("G2=1.5"), QStringLiteral("2.tým gólů <1.5>")},
        {QStringLiteral("G2=2.5"), QStringLiteral("2.tým gólů <2.5>")},
        {QStringLiteral("G2=3.5"), QStringLiteral("2.tým gólů <3.5>")},
        {QStringLiteral("G 1) <?> 2)"), QStringLiteral("poločas s více góly")},
        {QStringLiteral("1) G?"), QStringLiteral("padne branka v 1.pol.?")},
        {QStringLiteral("2) G?"), QStringLiteral("padne branka v 2.pol.?")},
        {QStringLiteral("1)+2) G1?"), QStringLiteral("dá 1.tým branku v obou pol.?")},
        {QStringLiteral("1)+2) G2?"), QStringLiteral("dá 2.tým branku v obou pol.?")},
        {QStringLiteral("1.G min. -27/28+/ -"), QStringLiteral("Kdy padne 1. branka: 1.-27.min / bez branky / 28.min+")},
        {QStringLiteral("1) 1.G?"), QStringLiteral("1. branka v 1. poločase")},
        {QStringLiteral("2) 1.G?"), QStringLiteral("1. branka v 2. poločase")},
    };
    try {
        if (!TabTypK.use(QStringLiteral("IKod")).findKey({TypSazky}))
            return QString();
        const QString nazev = TabTypK.field(QStringLiteral("TypKurzu")).asString();
        return preklad.value(nazev, nazev);
    } catch (const std::exception&) {
        return QString();
    }
}

int TData::ZtrataNa(int KodSouteze, int KodTymu, double Datum)
{
    bool& neomezuj = Uvod ? Uvod->NeomezujPoradi : UvodStandIn.NeomezujPoradi;
    const bool puvodne = neomezuj;
    neomezuj = false;
    int vysledek = 0;
    try {
        if (VratPoradiTymu(KodSouteze, KodTymu, Datum - 1, 0, true) >= 1) {
            zdb::Table& td = TabTabDat;
            const int tabulka = TabSeznTab.field(QStringLiteral("Kod")).asInt();
            // The place may come from a ladder: only a row of the stored table counts.
            if (td.hasRow() && td.field(QStringLiteral("Kod")).asInt() == tabulka
                && td.field(QStringLiteral("KodTymu")).asInt() == KodTymu) {
                const int body = td.field(QStringLiteral("Bodu")).asInt();
                td.setRange({tabulka}, {tabulka});
                for (td.first(); !td.eof(); td.next()) {
                    if (td.field(QStringLiteral("Poradi")).asInt() == 1) {
                        vysledek = td.field(QStringLiteral("Bodu")).asInt() - body;
                        break;
                    }
                }
                td.cancelRange();
            }
        }
    } catch (const std::exception&) {
        vysledek = 0;
    }
    neomezuj = puvodne;
    return vysledek;
}
