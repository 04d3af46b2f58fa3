/*
 * Decides whether an automatic update is due and, if so, leads the user through it. Automatika
 * takes the dates of the last runs from old_changes.dat, with the ends of the Aktual log as
 * defaults, and CoJeNaRade compares them with the settings. When something is due it may fetch a
 * new changes.dat, reports a monthly file and news, and offers the short update. The work itself
 * is done by the callbacks in TKrokyAutomatiky. Dates are day numbers whose fraction is the time
 * of day, so 1.0 / 1440 is a minute.
 */
#include "domain/exchange/Automatika.h"

#include "domain/exchange/IntAkt.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

const QString sNaposledy = QStringLiteral("Naposledy");

int den(double d)
{
    // Floor and not a plain cast, which would round negative numbers towards zero: -0.5 belongs to
    // day -1.
    return static_cast<int>(std::floor(d));
}

int dniOd(double ted, double x)
{
    // Counts calendar days, not spans of 24 hours: from 99.99 to 100.01 is one day.
    return den(ted) - den(x);
}

bool tentoTyden(double ted, double x)
{
    const QDate a = ztext::dateFromDayNumber(std::floor(ted)), b = ztext::dateFromDayNumber(std::floor(x));
    int ra = 0, rb = 0;
    // The ISO week is compared with its own year, so days on both sides of New Year can share a
    // week, while week 1 of two different years does not match.
    return a.weekNumber(&ra) == b.weekNumber(&rb) && ra == rb;
}

bool tentoMesic(double ted, double x)
{
    const QDate a = ztext::dateFromDayNumber(std::floor(ted)), b = ztext::dateFromDayNumber(std::floor(x));
    return a.year() == b.year() && a.month() == b.month();
}

}  // namespace

TDatumyAktualizaci NactiDatumyAktualizaci(const IniFile& stare, double prvni, double posledni)
{
    TDatumyAktualizaci d;
    const auto cti = [&stare](const char* klic, double def) {
        return stare.readDateTime(sNaposledy, QString::fromLatin1(klic), def);
    };
    d.Zkracena = cti("Zkracena", prvni);
    d.KolikZkracenych = stare.readInteger(sNaposledy, QStringLiteral("KolikZkracenych"), 0);
    d.Rozlosovani = cti("Rozlosovani", prvni);
    d.NVerze = cti("NVerze", prvni);
    d.NTymu = cti("NTymu", prvni);
    d.Detaily = cti("Detaily", prvni);
    d.Soupisky = cti("Soupisky", prvni);
    d.PosledniStazeni = cti("PosledniStazeni", prvni);
    d.Zpravy = cti("Zpravy", prvni);
    // These two fall back on the last log entry, the others on the first.
    d.DenniX = cti("DenniX", posledni);
    d.MesicniX = cti("MesicniX", posledni);
    return d;
}

void KrajniAktualizace(Session& S, double& prvni, double& posledni)
{
    // Both stay 0 when the log is missing or has no rows.
    prvni = posledni = 0;
    // Without the log every date counts as long ago.
    if (!S.Data || !S.Data->DBZon.tableExists(QStringLiteral("Aktual")))
        return;
    zdb::Query q(&S.Data->DBZon);
    // First and last go by Kod, the order of the records, not by the size of Kdy.
    q.setSql(QStringLiteral("SELECT Kdy FROM Aktual ORDER BY Kod"));
    q.open();
    bool prvniRadek = true;
    for (; !q.eof(); q.next()) {
        const double kdy = q.fieldAt(0).asFloat();
        if (prvniRadek)
            prvni = kdy;
        prvniRadek = false;
        posledni = kdy;
    }
}

// Pure decision from settings, dates and `ted`. Due collects the result of all the settings, Short
// tells only about the short update, so Due can be true with Short false.
TCoJeNaRade CoJeNaRade(const TNastaveni& g, const TDatumyAktualizaci& d, double ted)
{
    const QDateTime t = ztext::fromDayNumber(ted);
    const int h = t.time().hour();
    const int denMesice = t.date().day();
    // Monday is 0 and Sunday 6, and AktDen is compared on that scale.
    const int w = t.date().dayOfWeek() - 1;
    const bool pastTwo = h >= 2;
    // The chosen hour counts only from 2 on: with AktHodinaDen 0 the day still opens at 2:00.
    const bool dayOk = h >= g.AktHodinaDen && h >= 2;
    const bool monthOk = denMesice >= g.AktDenMesic;
    // Holds from the chosen weekday to the end of the week, so a missed day is caught up later in
    // the same week.
    const bool weekOk = w >= g.AktDen && dayOk;
    const auto dnes = [ted](double x) { return den(x) == den(ted); };

    TCoJeNaRade r;
    bool kratka = false;
    switch (g.AktZkracena) {
    case 1:
        // With AktHodinaDen 8 and the last run yesterday, the update waits until 8:00; after two
        // days or more it is due at any hour.
        kratka = (!dnes(d.Zkracena) && dayOk) || dniOd(ted, d.Zkracena) > 1;
        break;
    case 7:
        kratka = true;
        break;
    case 8:
        // At most three a day: a count of 2 still passes, 3 does not. If the last one was
        // yesterday it waits for 2:00, if earlier it does not wait.
        kratka = dnes(d.Zkracena) ? d.KolikZkracenych < 3 && pastTwo : pastTwo || dniOd(ted, d.Zkracena) > 1;
        break;
    default:
        break;
    }
    r.Short = kratka;
    r.Due = kratka;

    const int dd = dniOd(ted, d.DenniX);
    switch (g.AktDenni) {
    case 1: r.Due |= (!dnes(d.DenniX) && dayOk) || dd > 1; break;
    // Cases 2 to 4 follow one pattern: here a gap of two days waits for the hour and a gap of
    // three does not.
    case 2: r.Due |= (dd > 1 && dayOk) || dd > 2; break;
    case 3: r.Due |= (dd > 2 && dayOk) || dd > 3; break;
    case 4: r.Due |= (dd > 3 && dayOk) || dd > 4; break;
    case 5: r.Due |= weekOk && !tentoTyden(ted, d.DenniX); break;
    case 7: r.Due = true; break;
    default: break;
    }
    if (g.AktMesicni == 6)
        r.Due |= monthOk && !tentoMesic(ted, d.MesicniX);
    else if (g.AktMesicni == 7)
        r.Due |= !dnes(d.MesicniX);
    switch (g.AktRozlosovani) {
    case 5: r.Due |= weekOk && !tentoTyden(ted, d.Rozlosovani); break;
    case 6: r.Due |= monthOk && !tentoMesic(ted, d.Rozlosovani); break;
    case 7: r.Due = true; break;
    default: break;
    }
    switch (g.AktNVerze) {
    case 5: r.Due |= weekOk && (!tentoTyden(ted, d.NVerze) || dniOd(ted, d.NVerze) > 10); break;
    case 6: r.Due |= monthOk && (!tentoMesic(ted, d.NVerze) || dniOd(ted, d.NVerze) > 40); break;
    case 7: r.Due = true; break;
    default: break;
    }
    switch (g.AktNTymu) {
    case 5: r.Due |= weekOk && !tentoTyden(ted, d.NTymu); break;
    case 6: r.Due |= monthOk && !tentoMesic(ted, d.NTymu); break;
    case 7: r.Due |= !dnes(d.NTymu); break;
    default: break;
    }
    if (g.AktDetaily == 7 && !dnes(d.Detaily))
        r.Due = true;
    if (g.AktSoupisky == 7 && !dnes(d.Soupisky))
        r.Due = true;
    return r;
}

bool NabidnoutZkracenou(double Short, double Zkracena, double DenniX)
{
    // The offer must be newer than the last short update, with a margin of about a tenth of a
    // second for rounding. It is also dropped when it lies less than five minutes from DenniX on
    // either side.
    return Short - Zkracena >= 0.000001 && std::abs(Short - DenniX) >= 5.0 / 1440;
}

// Returns true only when the user agreed and the load steps ran; LimitAktualizace and Sleduju are
// left alone otherwise. Callbacks may be empty, and an empty Nacist counts as a refusal.
bool Automatika(Session& S, const TKrokyAutomatiky& K, double& LimitAktualizace, bool& Sleduju)
{
    if ((K.Konci && K.Konci()) || (K.AutomatBezi && K.AutomatBezi()))
        return false;
    const QString stareCesta = S.Folders.UpdatesDownload + QStringLiteral("/old_changes.dat");
    const QString zmenyCesta = S.Folders.UpdatesDownload + QStringLiteral("/changes.dat");
    double prvni = 0, posledni = 0;
    KrajniAktualizace(S, prvni, posledni);
    const TDatumyAktualizaci d = NactiDatumyAktualizaci(IniFile(stareCesta), prvni, posledni);
    // One moment serves the whole run, for the decisions as well as for the stored dates.
    const double ted = Now();
    TCoJeNaRade r = CoJeNaRade(S.Settings, d, ted);
    if (!r.Due)
        return false;

    // AktZjistovani is in minutes. The download is tried only after that time, and its date is
    // stored only when StahniZmeny returns true; otherwise the changes.dat already there is used.
    if ((ted - d.PosledniStazeni) * 1440 > S.Settings.AktZjistovani && K.StahniZmeny && K.StahniZmeny()) {
        IniFile stare(stareCesta);
        stare.writeDateTime(sNaposledy, QStringLiteral("PosledniStazeni"), ted);
        stare.save();
    }
    // Opened after the download so that it reads the new file.
    const IniFile zmeny(zmenyCesta);
    const QString mesicni = zmeny.readString(QStringLiteral("When"), QStringLiteral("MonthFile")).trimmed();
    if (K.MesicniSoubor && !mesicni.isEmpty())
        K.MesicniSoubor(mesicni);
    if (zmeny.readDateTime(QStringLiteral("When"), QStringLiteral("News"), 0) - d.Zpravy > 0.000001) {
        if (K.UkazNovinky)
            K.UkazNovinky(ZakladSluzby(S) + QStringLiteral("/update/zpravy.htm"));
        IniFile stare(stareCesta);
        // Stored even without UkazNovinky. Only news dated later than this moment is reported next
        // time.
        stare.writeDateTime(sNaposledy, QStringLiteral("Zpravy"), ted);
        stare.save();
    }
    const double kratka = zmeny.readDateTime(QStringLiteral("When"), QStringLiteral("Short"), 0);
    // The file can only cancel the short update, not bring it in when CoJeNaRade left it out.
    if (r.Short)
        r.Short = NabidnoutZkracenou(kratka, d.Zkracena, d.DenniX);
    // AutomatBezi is asked again, since its answer may have changed while the callbacks ran.
    if (!r.Short || (K.AutomatBezi && K.AutomatBezi()))
        return false;

    const QString text = QStringLiteral("Nalezena nová zkrácená aktualizace kursů a výsledků (")
        + ztext::fromDayNumber(kratka).toString(QStringLiteral("d.M. H:mm")) + QLatin1Char(')');
    // A refusal stores no date for the short update, so it can be offered again on a later call.
    if (!K.Nacist || !K.Nacist(text))
        return false;
    if (K.ZjistiUpdates)
        K.ZjistiUpdates();
    if (K.PoNacteni)
        K.PoNacteni();
    // Read again only after the load callbacks, so that anything they stored in the file is kept
    // by the save.
    IniFile stare(stareCesta);
    const double zkr = stare.readDateTime(sNaposledy, QStringLiteral("Zkracena"), prvni);
    // Has to be worked out before Zkracena is overwritten. A second update today raises 1 to 2,
    // the first one of a new day starts again at 1; CoJeNaRade stops at 3 in mode 8.
    const int kolik = den(zkr) == den(ted) ? stare.readInteger(sNaposledy, QStringLiteral("KolikZkracenych"), 0) + 1 : 1;
    stare.writeInteger(sNaposledy, QStringLiteral("KolikZkracenych"), kolik);
    stare.writeDateTime(sNaposledy, QStringLiteral("Zkracena"), ted);
    stare.save();
    // Two minutes after `ted`.
    LimitAktualizace = ted + 2.0 / 1440;
    Sleduju = true;
    return true;
}
