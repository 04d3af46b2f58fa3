/*
 * Makes the texts and small classifications for the rows of a match list and loads the settings of
 * its season. Apart from NactiSezonuSeznamu, which reads one row of Souteze, the functions work on
 * the values passed in and keep no state, so their order of calls is free. Some depend on each
 * other's format: RowOutcome looks for the letter P that AwayScoreText appends after extra time or
 * penalties.
 */
#include "domain/matches/SeznZap.h"

#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"

QString PartScoresText(const int (&parts)[24], int castiZapasu, bool jenPrvni)
{
    // Home scores sit at 0..11 and away scores at 12..23, so part p is found at p - 1 and 12 + p -
    // 1. A negative score in the first part means there is nothing to show.
    if (parts[0] < 0 || parts[12] < 0)
        return {};
    auto pair = [&](int i) { return QString::number(parts[i]) + QLatin1Char(':') + QString::number(parts[12 + i]); };
    QString s = QLatin1Char('(') + pair(0);
    if (!jenPrvni) {
        // Parts 2 to 4 are printed as stored whenever the match has that many; the special values
        // are tested only from part 5 on.
        for (int p = 2; p <= 4 && p <= castiZapasu; ++p)
            s += QStringLiteral(", ") + pair(p - 1);
        for (int p = 5; p <= castiZapasu && p <= 11; ++p) {
            const int h = parts[p - 1], a = parts[12 + p - 1];
            // The first unplayed part ends the list: -1 on both sides, or 255 on either.
            if ((h == -1 && a == -1) || h == 255 || a == 255)
                break;
            // The value 254 marks the side shown as X, so 254 against 3 prints "X:3".
            if (h == 254)
                s += QStringLiteral(", X:") + QString::number(a);
            else if (a == 254)
                s += QStringLiteral(", ") + QString::number(h) + QStringLiteral(":X");
            else
                s += QStringLiteral(", ") + pair(p - 1);
        }
    }
    return s + QLatin1Char(')');
}

QString AwayScoreText(int goluHoste, bool prodlouzeni, bool penalty, bool kontumace, bool neutralni, bool castMode)
{
    QString s = QLatin1Char(':') + QString::number(goluHoste);
    // castMode hides only these two marks; K and NH are still added. Two away goals after extra
    // time give ":2 P".
    if (!castMode && prodlouzeni)
        s += QStringLiteral(" P");
    if (!castMode && penalty)
        s += QStringLiteral(" NP");
    if (kontumace)
        s += QStringLiteral(" K");
    if (neutralni)
        s += QStringLiteral(" NH");
    return s;
}

QString PointsDifferenceText(int d)
{
    if (d == 0)
        return QStringLiteral("0");
    // QString::number already writes the minus sign, so only the plus has to be added.
    return d > 0 ? QLatin1Char('+') + QString::number(d) : QString::number(d);
}

std::array<QString, 6> OddsPieces(const QString& kurzy)
{
    std::array<QString, 6> out;
    const QStringList pieces = kurzy.split(QLatin1Char('x'));
    for (int i = 0; i < 6 && i < pieces.size(); ++i) {
        // A piece starting with 0 counts as no odds, which also covers values below 1:
        // "1.85x0x4.20" fills the first and third slots and leaves the second empty. Pieces beyond
        // the sixth are ignored.
        if (!pieces[i].isEmpty() && pieces[i][0] != QLatin1Char('0'))
            out[size_t(i)] = pieces[i];
    }
    return out;
}

int PartOddsType(int part, const std::function<bool(int type)>& low)
{
    switch (part) {
    // Parts 1 and 2 ask low about one type and switch to its neighbour when it answers true. An
    // empty std::function would throw here, while part 3 does not call it.
    case 1: return low(9) ? 8 : 9;
    case 2: return low(14) ? 15 : 14;
    case 3: return 16;
    default: return 0;
    }
}

int PartUserTipType(int sport)
{
    switch (sport) {
    case 300: return 56;
    case 317: case 302: return 8;
    case 301: case 308: return 9;
    case 307: case 303: case 306: return 13;
    default: return 1;
    }
}

int RowOutcome(const QString& homeText, const QString& awayText)
{
    // Only the home text decides whether there is a score.
    if (homeText.isEmpty())
        return 0;
    const int h = FirstIntInText(homeText), a = FirstIntInText(awayText);
    // The P test also catches "NP", so "2" against ":1 P" gives 4 although the goals differ.
    // Neither K nor NH contains a P, and such rows are decided by the goals.
    if (h == a || awayText.contains(QLatin1Char('P')))
        return 4;
    return h > a ? 1 : 2;
}

TSouhrnTipuTexty SouhrnTipuTexty(const TTipStats& s)
{
    TSouhrnTipuTexty t;
    // Kinds "1", "10", "0", "02", "2", "12": their correct slot and percentage slot.
    static const int slot[6] = {2, 4, 6, 8, 12, 10};
    // Each correct count is followed by its wrong count in the next slot. The last two entries are
    // out of ascending order because "2" is shown before "12": kind "2" uses 12, 13 and 20, kind
    // "12" uses 10, 11 and 19.
    static const int pct[6] = {15, 16, 17, 18, 20, 19};
    for (int k = 0; k < 2; ++k) {
        const auto& b = s[size_t(k)];
        t.OK[k] = QString::number(b[0]);
        t.KO[k] = QString::number(b[1]);
        // The share of wrong tips is the complement of the stored one, so 63 gives "(63%)" and
        // "(37%)" and the pair adds up to 100. With no tips a dash replaces both.
        if (b[0] + b[1] > 0) {
            t.POK[k] = QStringLiteral("(%1%)").arg(b[14]);
            t.PKO[k] = QStringLiteral("(%1%)").arg(100 - b[14]);
        } else {
            t.POK[k] = t.PKO[k] = QStringLiteral("-");
        }
        for (int d = 0; d < 6; ++d) {
            const int ok = b[size_t(slot[d])], ko = b[size_t(slot[d] + 1)];
            t.Druh[k][d][0] = QString::number(ok);
            t.Druh[k][d][1] = QString::number(ko);
            t.Druh[k][d][2] = ok + ko > 0 ? QString::number(b[size_t(pct[d])]) + QLatin1Char('%') : QStringLiteral("-");
        }
    }
    // The second set is shown only when it holds at least one evaluated tip.
    t.UzivatelViditelny = s[1][0] + s[1][1] > 0;
    return t;
}

bool NactiSezonuSeznamu(Session& S, int Soutez, TSezonaSeznamu& s)
{
    // Reset before any check, so a failed load leaves default values and not those of the season
    // read before.
    s = TSezonaSeznamu{};
    if (!S.Data || !S.Data->Connected() || Soutez <= 0)
        return false;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral(
        "SELECT Nazev, Kola, PlayOff, JenPlayOff, Prostredi, Tipovat, Tip0, ZadatDatum, Prodlouzeni,"
        " NezadavatTenis, Det, CoZadat, JeKval, SoutKval, KodSport, Tipovani, Stat"
        " FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({Soutez});
    q.open();
    if (q.eof())
        return false;
    // Set only once the row is found, so after a failure Kod keeps its default.
    s.Kod = Soutez;
    s.Nazev = q.field(QStringLiteral("Nazev")).asString();
    s.Kola = q.field(QStringLiteral("Kola")).asBool();
    s.PlayOff = q.field(QStringLiteral("PlayOff")).asBool();
    s.JenPlayOff = q.field(QStringLiteral("JenPlayOff")).asBool();
    s.Prostredi = q.field(QStringLiteral("Prostredi")).asBool();
    s.Tipovat = q.field(QStringLiteral("Tipovat")).asBool();
    s.Tip0 = q.field(QStringLiteral("Tip0")).asBool();
    s.ZadatDatum = q.field(QStringLiteral("ZadatDatum")).asBool();
    s.Prodlouzeni = q.field(QStringLiteral("Prodlouzeni")).asBool();
    s.NezadavatTenis = q.field(QStringLiteral("NezadavatTenis")).asBool();
    s.Det = q.field(QStringLiteral("Det")).asInt();
    s.CoZadat = q.field(QStringLiteral("CoZadat")).asInt();
    s.JeKval = q.field(QStringLiteral("JeKval")).asInt();
    s.SoutKval = q.field(QStringLiteral("SoutKval")).asInt();
    s.KodSport = q.field(QStringLiteral("KodSport")).asInt();
    s.Tipovani = q.field(QStringLiteral("Tipovani")).asInt();
    // Read as text and converted; an empty or non-numeric text gives 0.
    s.Stat = q.field(QStringLiteral("Stat")).asString().toInt();
    return true;
}
