/*
 * Reads the score texts of a round's quick entry into outcomes and sums, and finds the round or
 * day of a season that the entry shows. The text functions work on their arguments alone;
 * VysledekZadaniKola and SpoctiShrnuti both take the away goals through GoluHostiZadaniKola, so
 * one text counts the same in both. UrciZadaniKola and DalsiDatumZadani query the match table of
 * the season's sport over the session's DBZon connection. Dates are day numbers, and their
 * fraction is cut off before they are returned.
 */
#include "domain/matches/ZadKola.h"

#include "domain/matches/ZapasUkladani.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/RoundTexts.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"

#include <algorithm>
#include <cmath>

namespace {

QString tabulkaZapasu(Session& S, const TSezonaZapasu& s)
{
    // A table name cannot be bound as a query parameter, so it is quoted here and put into the SQL
    // text by the callers.
    return zdb::Database::quoted(MatchTableOfSport(S, s.Sport));
}

}  // namespace

bool GoluHostiZadaniKola(const QString& text, int& golu)
{
    // This test tells a text without a number from one that says 0; golu stays untouched when it
    // fails.
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    golu = FirstIntInText(text);
    return golu >= 0;
}

int VysledekZadaniKola(const QString& domaci, const QString& hoste)
{
    if (domaci.trimmed().isEmpty() || hoste.trimmed().isEmpty())
        return -1;
    int h = 0;
    // The return value is not needed: h keeps its 0 when the away text holds no digit.
    GoluHostiZadaniKola(hoste, h);
    const int d = domaci.trimmed().toInt();
    // Extra time outranks the goals: "3" against "2p" gives 0 although 3 > 2.
    if (d == h || ScoreTextAfterExtraTime(hoste))
        return 0;
    return d > h ? 1 : 2;
}

TShrnutiKola SpoctiShrnuti(const QVector<TRadekShrnuti>& radky)
{
    int odehrano = 0, golu = 0, divaku = 0, sDivaky = 0, zlutych = 0, cervenych = 0;
    for (const TRadekShrnuti& r : radky) {
        // One filled side is enough for a row to count as played here, while VysledekZadaniKola
        // asks for both.
        if (!r.GoluDomaci.trimmed().isEmpty() || !r.GoluH.trimmed().isEmpty())
            ++odehrano;
        int h = 0;
        if (GoluHostiZadaniKola(r.GoluH, h))
            golu += h;
        golu += std::max(0, r.GoluDomaci.trimmed().toInt());
        divaku += r.Divaci;
        sDivaky += r.Divaci != 0;
        zlutych += r.ZK;
        cervenych += r.CK;
    }
    TShrnutiKola s;
    // Rows 2:1 and 0:2 give 5 goals over 2 rows, an average of 2.5 shown with two decimals. The
    // condition also keeps the division from a zero.
    if (odehrano > 0)
        s.Golu = QStringLiteral("%1 gólů; %2 na zápas").arg(golu).arg(ztext::formatFloat(QStringLiteral("0.00"),
                                                                                         double(golu) / odehrano));
    // The average runs over the rows with an attendance only, in whole numbers: 1000 people in 3
    // such rows give 333.
    if (sDivaky > 0)
        s.Divaku = QStringLiteral("%1 diváků; %2 na zápas")
                       .arg(ztext::formatFloat(QStringLiteral("# ###"), divaku),
                            ztext::formatFloat(QStringLiteral("# ###"), divaku / sDivaky));
    // Cards per played row; with cards but no score the average is left out.
    auto karty = [odehrano](int pocet, const char* co) {
        if (pocet <= 0)
            return QString();
        QString t = QString::number(pocet) + QLatin1Char(' ') + QString::fromUtf8(co);
        if (odehrano > 0)
            t += QStringLiteral("; %1 na zápas").arg(ztext::formatFloat(QStringLiteral("0.0"), double(pocet) / odehrano));
        return t;
    };
    s.Zlutych = karty(zlutych, "žlutých karet");
    s.Cervenych = karty(cervenych, "červených karet");
    return s;
}

QString TitulekZadaniKola(int kolo, const QString& datum, bool sDatem)
{
    QString t;
    if (kolo != 0)
        t = QStringLiteral("Kolo: ") + RoundName(kolo, kolo <= 0, 0);
    if (!datum.isEmpty() && sDatem) {
        if (!t.isEmpty())
            t += QStringLiteral(", ");
        t += datum;
    }
    return t;
}

bool UrciZadaniKola(Session& S, const TSezonaZapasu& s, TVyplnKolo& jak, double& datum, int& kolo)
{
    if (jak != MIN_KOLO && jak != DALSI_KOLO)
        return true;
    const QString z = tabulkaZapasu(S, s);
    const double dnes = Today();
    // DALSI_KOLO: the first match of today or later, else the last one; MIN_KOLO: the last
    // match before today, else the first one.
    QVariantList r = jak == DALSI_KOLO
        ? QVariantList{S.Data->DBZon.scalar(QStringLiteral("SELECT KodZapasu FROM %1 WHERE Soutez = ? AND Datum >= ?"
                                                  " ORDER BY Datum, Cas, KodZapasu LIMIT 1").arg(z), {s.Kod, dnes})}
        : QVariantList{S.Data->DBZon.scalar(QStringLiteral("SELECT KodZapasu FROM %1 WHERE Soutez = ? AND Datum < ?"
                                                  " ORDER BY Datum DESC, Cas DESC, KodZapasu DESC LIMIT 1").arg(z), {s.Kod, dnes})};
    // Nothing lies on the wanted side of today, so the search takes the whole season from its
    // nearer end: once the season is over, DALSI_KOLO opens on its last match.
    if (r[0].isNull())
        r[0] = S.Data->DBZon.scalar(QStringLiteral("SELECT KodZapasu FROM %1 WHERE Soutez = ? ORDER BY Datum %2, Cas %2, KodZapasu %2"
                                          " LIMIT 1").arg(z, jak == DALSI_KOLO ? QStringLiteral("DESC") : QString()),
                           {s.Kod});
    if (r[0].isNull())
        return false;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT Datum, Kolo FROM %1 WHERE KodZapasu = ?").arg(z));
    q.setParams({r[0]});
    q.open();
    // Only one of kolo and datum is written; the new value of jak tells the caller which one
    // holds.
    if (s.Kola) {
        jak = KOLEM;
        kolo = q.fieldAt(1).asInt();
    } else {
        jak = DATUMEM;
        datum = std::floor(q.fieldAt(0).asFloat());
    }
    return true;
}

double DalsiDatumZadani(Session& S, const TSezonaZapasu& s, double datum, bool dopredu)
{
    const QString z = tabulkaZapasu(S, s);
    datum = std::floor(datum);
    // Whole days are compared: from 100.75 the floor is 100, the next date is sought from 101 on
    // and the previous one below 100.
    QVariant v = dopredu
        ? S.Data->DBZon.scalar(QStringLiteral("SELECT MIN(Datum) FROM %1 WHERE Soutez = ? AND Datum >= ?").arg(z), {s.Kod, datum + 1})
        : S.Data->DBZon.scalar(QStringLiteral("SELECT MAX(Datum) FROM %1 WHERE Soutez = ? AND Datum < ?").arg(z), {s.Kod, datum});
    // At the season's end (or start) its last (or first) date repeats itself.
    if (v.isNull())
        v = S.Data->DBZon.scalar(QStringLiteral("SELECT %2(Datum) FROM %1 WHERE Soutez = ?").arg(z, dopredu ? QStringLiteral("MAX")
                                                                                                  : QStringLiteral("MIN")),
                        {s.Kod});
    // A season without matches gives the starting day back.
    return v.isNull() ? datum : std::floor(v.toDouble());
}
