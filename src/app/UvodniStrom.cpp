/*
 * Builds the tree of sports, groups and seasons, draws it and keeps the season table in step with
 * the chosen node. TDotazStromu turns the options into one ordered query, Postav walks its rows
 * into nodes linked by index, and NaplnModel copies these into the view's model. Captions carry
 * data that sorting, painting and mouse handling read back: a tab precedes the date, ($ opens the
 * prize and @S, @D, @Q mark draws. NaplnStromSoutezi rebuilds, JdiNaSout moves Souteze to the node
 * and ZmenaSouteze passes the change on. Flags such as NeZobr and NeprechazejNaSoutez keep these
 * steps from setting off one another.
 */
#include "app/UvodniStrom.h"

#include "store/Lookups.h"
#include "ui/common/PrintRecords.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/shell/Okna.h"
#include "app/Chranene.h"
#include "app/Uvodni.h"
#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "store/TableUtils.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/text/Warn.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "ui/common/GridLook.h"
#include "platform/ui/WaitCursor.h"

#include <QActionGroup>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <functional>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QBitmap>
#include <QCollator>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>
#include <cmath>

// Null until vytvorStrom points it at the flag list inside the window's own pictures; it owns
// nothing.
TVlajky* FlagsList = nullptr;

namespace {

constexpr double Noc = (6 * 60 + 59) / 1440.0;  // 06:59: a later match belongs to its own day

// The text is fetched before its length, because SQLite then reports the bytes of the UTF-8 form.
// A NULL column gives a null string.
QString sloupecText(sqlite3_stmt* st, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, i)) : QString();
}

// Empty or undecodable bytes give a null pixmap, which the callers test for. With pruhledna the
// colour of the top left pixel is taken as the background and becomes transparent wherever it
// occurs.
QPixmap pruhlednyObrazek(const QByteArray& blob, bool pruhledna)
{
    QImage img;
    if (blob.isEmpty() || !img.loadFromData(blob))
        return QPixmap();
    QPixmap p = QPixmap::fromImage(img);
    if (pruhledna && !img.isNull())
        p.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, 0), Qt::MaskInColor)));
    return p;
}

QPixmap pevnyObrazek(const QColor& barva, int tvar)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(barva.darker(150));
    g.setBrush(barva);
    switch (tvar) {
    case 0: g.drawEllipse(2, 2, 12, 12); break;                 // sport
    case 1: g.drawRect(4, 4, 8, 8); break;                      // season or group
    case 2: g.drawRoundedRect(2, 3, 12, 10, 3, 3); break;       // parent series
    default: g.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 14), QPoint(2, 14)})); break;
    }
    return p;
}

// The statement of one lookup, stepped once.
template <class F>
bool jedenRadek(zdb::Database& db, const QString& sql, const QVariantList& args, F&& cti)
{
    // Arguments are bound as integers, so this serves lookups by code. The reset ends the row, and
    // column memory with it, so cti has to copy what it wants to keep. Without a row cti is not
    // called and the caller's variables keep their starting values.
    sqlite3_stmt* st = db.prepare(sql);
    for (int i = 0; i < args.size(); ++i)
        sqlite3_bind_int(st, i + 1, args[i].toInt());
    const bool ok = db.stepRow(st, sql);
    if (ok)
        cti(st);
    sqlite3_reset(st);
    return ok;
}

}  // namespace

// ---- the query ---------------------------------------------------------------------------------

double TDotazStromu::Pondeli(double day)
{
    // Qt counts Monday as 1, so a Wednesday with day number d gives d - 2 and a Monday gives
    // itself. A time in the fraction is dropped.
    const QDate d = ztext::dateFromDayNumber(day);
    return std::floor(day) - (d.dayOfWeek() - 1);
}

// Makes a "contains" pattern in lower case, to be compared with LOWER(S.Nazev). The backslash is
// doubled first; done later, it would also double the escapes put before % and _. The search text
// 50% becomes %50\%%, where the escaped sign matches itself.
QString TDotazStromu::VzorHledani(const QString& text)
{
    QString s = text.trimmed().toLower();
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

// Text and Parametry grow together: each question mark is filled by position, so a new condition
// has to append its values at the same point where it appends its text. The column order matters
// as well, since Postav reads the columns by number.
TDotazStromu::TDotazStromu(const TVolbyStromu& v)
{
    using P = TPohledStromu;
    const bool tyden = v.Tenis;
    const bool skup = !tyden && v.Pohled == P::Souvisejici;
    const bool ligy = !tyden && v.Pohled == P::Ligy;
    const bool staty = !tyden && v.Pohled == P::Staty;
    const double dnes = std::floor(ztext::toDayNumber(v.Ted));
    QVariantList& p = Parametry;

    QString t = QStringLiteral(
        "SELECT S.KNazvu, S.Sezona, S.Nazev, S.\"Kod souteze\", S.Liga, S.MinDatum, S.MaxDatum, S.HrajeSeDnes,"
        " S.Nezobrazit, S.KPovrch, S.Dotace, S.KodSport, S.Tipovani, R.Sport, S.Mitink, S.Sout, S.Stat, S.Vyher,"
        " S.Remiz, S.Proher, S.Dali, S.Dostali, S.Uroven, S.JePohar");
    // Zero-based position of S.Omezeni, which comes after the view's extra columns. The common
    // list holds 24 columns, 0 to 23; two more make it 26 and five more make it 29. A column added
    // above shifts these numbers too.
    SloupecOmezeni = 24;
    // The joined views put the group's text first and its code second behind the common columns,
    // because Postav reads both through the same two column constants whatever the view.
    if (skup) {
        t += QStringLiteral(", SP.Nazev AS N, SP.Kod AS K");
        SloupecOmezeni = 26;
    } else if (ligy) {
        t += QStringLiteral(", L.Liga AS Li, L.Stat AS LStat");
        SloupecOmezeni = 26;
    } else if (staty) {
        t += QStringLiteral(", L.Liga AS Li, L.Stat AS LStat, N.Narodnost AS Nar, S.Uroven, S.JePohar");
        SloupecOmezeni = 29;
    }
    t += QStringLiteral(", S.Omezeni FROM Souteze S JOIN SPORTY R ON S.KodSport = R.Kod");
    if (ligy || staty)
        t += QStringLiteral(" JOIN LIGY L ON L.\"Kod ligy\" = S.Liga");
    if (staty)
        t += QStringLiteral(" LEFT JOIN NAROD N ON L.Stat = N.Kod");
    if (skup)
        t += QStringLiteral(" JOIN Podobn P ON P.Sout = S.Sout JOIN SeznPod SP ON SP.Kod = P.Kod");

    // A season counts by its first year, or (not play-off only, under four years) by its last.
    t += QStringLiteral(
        " WHERE ((S.Sezona >= ? AND S.Sezona <= ?) OR (COALESCE(S.JenPlayOff, 0) = 0"
        " AND S.Sezona + S.DelkaSouteze - 1 >= ? AND S.Sezona + S.DelkaSouteze - 1 <= ? AND S.DelkaSouteze < 4))");
    // Two pairs for the two year tests. A season of 2023 with DelkaSouteze 2 ends in 2023 + 2 - 1
    // = 2024, so a range of 2024 to 2024 finds it by the second test although the first one fails.
    p << v.OdRoku << v.DoRoku << v.OdRoku << v.DoRoku;
    if (skup)
        t += QStringLiteral(" AND COALESCE(SP.Zobrazit, 0) <> 0");

    if (tyden) {
        // w is the Monday of the week lying PTydnu weeks from now: on a Wednesday d, PTydnu 1
        // gives d + 5. A season passes when it starts in that week, ends in it, lies within it or
        // has HrajeSeDnes there; one without MaxDatum is left out.
        const double w = Pondeli(dnes + 7 * v.PTydnu);
        t += QStringLiteral(
            " AND S.KodSport IN (303, 306) AND ((S.MinDatum >= ? AND S.MinDatum <= ?) OR (S.MaxDatum >= ? AND"
            " S.MaxDatum <= ?) OR (S.MinDatum >= ? AND S.MaxDatum <= ?) OR (S.HrajeSeDnes >= ? AND S.HrajeSeDnes <= ?))"
            " AND S.MaxDatum IS NOT NULL");
        p << w << w + 6 << w << w + 7 << w - 1 << w + 6 << w << w + 6;
    }
    if (v.Dotace)
        t += QStringLiteral(" AND (S.Dotace = 0 OR S.Dotace IS NULL OR S.Dotace >= 25)");
    if (!tyden && v.Jen1Sport && v.Sport > 0) {
        t += QStringLiteral(" AND S.KodSport = ?");
        p << v.Sport;
    }
    // Only seasons with odds of the bookmaker among the matches from a week (or today) back to a week ahead.
    if (v.JenKursy || v.JenAktKursy) {
        const double od = v.JenAktKursy ? dnes : dnes - 7;
        // Returns one condition and pushes its three values as a side effect, so it may be called
        // only where its text goes into the query.
        auto kursy = [&](const char* tabulka) {
            p << od << dnes + 7 << v.Kancelar;
            return QStringLiteral("EXISTS (SELECT 1 FROM %1 Z WHERE Z.Soutez = S.\"Kod souteze\" AND Z.Datum >= ?"
                                  " AND Z.Datum < ? AND EXISTS (SELECT 1 FROM KursZap K WHERE K.Zapas = Z.KodZapasu"
                                  " AND K.Kancelar = ?))")
                .arg(QLatin1String(tabulka));
        };
        // Sports 303 and 306 look for their matches in ZapasT and the others in Zapasy. The two
        // calls stand in one expression, whose order C++ leaves open; this does no harm because
        // both push the same three values.
        if (v.TenisSamost) {
            t += QStringLiteral(" AND ((S.KodSport IN (303, 306) AND ") + kursy("ZapasT") +
                 QStringLiteral(") OR (S.KodSport NOT IN (303, 306) AND ") + kursy("Zapasy") + QStringLiteral("))");
        } else {
            t += QStringLiteral(" AND ") + kursy("Zapasy");
        }
    }
    // The week view is complete here, with its own order. The period, hidden-season and search
    // conditions below do not apply to it. Sorting by name puts the draws of one tournament next
    // to each other, which the joining in Postav relies on.
    if (tyden) {
        t += QStringLiteral(" ORDER BY R.Sport COLLATE CZNOCASE, S.Nazev COLLATE CZNOCASE, S.\"Kod souteze\"");
        Text = t;
        return;
    }

    // The period: seasons with a match on its days (a match before 06:59 counts for the day
    // before), or, for sports without matches, played on one of them.
    using O = TObdobiStromu;
    const double pondeli = Pondeli(dnes);
    double a = 0, b = 0, hdA = 0, hdB = 0;
    bool noc = false, hrano = false, obdobi = true;
    // a to b are the days for matches and hdA to hdB the days for HrajeSeDnes, both ends included;
    // the conditions below add 1 and compare with "less than". On a Wednesday d Vikend gives d + 3
    // to d + 4, Saturday and Sunday.
    switch (v.Obdobi) {
    case O::Vsechno: obdobi = false; break;
    case O::Probihajici: obdobi = false; break;
    case O::Vcera: a = b = hdA = hdB = dnes - 1; noc = true; break;
    case O::Dnes: a = b = hdA = hdB = dnes; noc = true; break;
    case O::DnesAZitra: a = hdA = dnes; b = dnes + 1; hdB = v.TenisSamost ? dnes + 1 : dnes; noc = true; break;
    case O::Zitra: a = b = hdA = hdB = dnes + 1; noc = true; break;
    case O::HranoDnes: a = b = hdA = hdB = dnes; hrano = true; break;
    case O::Vikend: a = hdA = pondeli + 5; b = hdB = pondeli + 6; break;
    case O::Tyden: a = hdA = pondeli; b = hdB = pondeli + 6; break;
    case O::Bude: a = hdA = dnes; b = hdB = pondeli + 6; break;
    case O::Pristich7: a = hdA = dnes; b = hdB = dnes + 7; break;
    case O::Pristi: a = hdA = pondeli + 7; b = hdB = pondeli + 13; break;
    case O::Minuly: a = hdA = pondeli - 7; b = hdB = pondeli - 1; break;
    }
    if (obdobi) {
        // The time of day as a fraction, the same form as Z.Cas, so that HranoDnes can ask for
        // matches with an earlier kick-off. Matches without a time do not pass that test.
        const double ted = ztext::toDayNumber(v.Ted) - dnes;
        auto zapasy = [&](const char* tabulka) {
            QString c;
            if (hrano) {
                c = QStringLiteral("Z.Datum >= ? AND Z.Datum < ? AND Z.Cas IS NOT NULL AND Z.Cas < ?");
                p << a << a + 1 << ted;
            } else {
                c = QStringLiteral("(Z.Datum >= ? AND Z.Datum < ?)");
                p << a << b + 1;
                // The night clause only adds to the days above: for Dnes it lets in matches of
                // tomorrow that have a time before 06:59. A match of tomorrow without a time stays
                // out.
                if (noc) {
                    c += QStringLiteral(" OR (Z.Datum >= ? AND Z.Datum < ? AND Z.Cas IS NOT NULL AND Z.Cas < ?)");
                    p << b + 1 << b + 2 << Noc;
                }
            }
            return QStringLiteral("S.\"Kod souteze\" IN (SELECT Soutez FROM %1 Z WHERE %2)").arg(QLatin1String(tabulka), c);
        };
        t += QStringLiteral(" AND (") + zapasy("Zapasy");
        if (v.TenisSamost)
            t += QStringLiteral(" OR ") + zapasy("ZapasT");
        t += QStringLiteral(" OR (COALESCE(R.NeZapasy, 0) <> 0 AND S.HrajeSeDnes >= ? AND S.HrajeSeDnes < ?))");
        p << hdA << hdB + 1;
    }
    if (!v.Skryte)
        t += QStringLiteral(" AND COALESCE(S.Nezobrazit, 0) = 0");
    // A season passes when its span covers today or the day two days ago. The 0.99999 moves the
    // compared start limit to the end of the day, so a MinDatum with a time of day still counts.
    if (v.Obdobi == O::Probihajici) {
        t += QStringLiteral(" AND ((S.MinDatum <= ? AND S.MaxDatum >= ?) OR (S.MinDatum <= ? AND S.MaxDatum >= ?))");
        p << dnes + 0.99999 << dnes << dnes - 2 + 0.99999 << dnes - 2;
    }
    if (!v.Hledat.trimmed().isEmpty()) {
        t += QStringLiteral(" AND LOWER(S.Nazev) LIKE ? ESCAPE '\\'");
        p << VzorHledani(v.Hledat);
    }
    // The order of each view (TPohledStromu order); texts by the Czech collation.
    static const char* const poradi[] = {
        "R.Sport%1, S.Nazev%1",
        "R.Sport%1, S.Sezona, S.Nazev%1",
        "R.Sport%1, Li%1, S.Nazev%1, S.Sezona",
        "R.Sport%1, Nar%1, Li%1, S.JePohar, S.Uroven, S.Nazev%1, S.Sezona",
        "N%1, S.Nazev%1, R.Sport%1, S.Sezona",
    };
    t += QStringLiteral(" ORDER BY ") +
         QString::fromLatin1(poradi[static_cast<int>(v.Pohled)]).arg(QStringLiteral(" COLLATE CZNOCASE"));
    // The season code as the last key fixes the order of seasons that are equal in everything
    // else.
    t += QStringLiteral(", S.\"Kod souteze\"");
    Text = t;
}

// ---- pictures ----------------------------------------------------------------------------------

TObrazkyStromu::TObrazkyStromu()
{
    // The four drawn pictures have fixed places that the builder uses as plain numbers: 0 sport, 1
    // season or group, 2 parent series, 3 series. Loaded pictures are appended after them.
    Obrazky = {pevnyObrazek(QColor(70, 130, 180), 0), pevnyObrazek(QColor(160, 160, 160), 1),
               pevnyObrazek(QColor(218, 165, 32), 2), pevnyObrazek(QColor(205, 133, 63), 3)};
    // Place 0 of the flags is an empty pixmap. Flags are coded as negative numbers, and 0 has no
    // sign, so the first real flag has to be number 1, coded -1.
    OVlajky.emplace_back();
}

int TObrazkyStromu::ObrazekPovrchu(int kod) const
{
    // 0 says that the surface is unknown or has no usable picture; callers that need a visible one
    // replace it by 1. Should a code occur twice, the later entry counts.
    int obr = 0;
    for (size_t i = 0; i < CXPov.size(); ++i)
        if (CXPov[i] == kod)
            obr = ObrPov[i];
    return obr;
}

// Returns the place in Obrazky, or 0 when the bytes are no picture. Places are stored in nodes and
// caches, so the list may only grow; removing an entry would shift the meaning of stored numbers.
int TObrazkyStromu::PridejObrazek(const QByteArray& blob)
{
    QPixmap p = pruhlednyObrazek(blob, true);
    if (p.isNull())
        return 0;
    Obrazky.push_back(p.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return static_cast<int>(Obrazky.size()) - 1;
}

// Returns the negated place in OVlajky, so one number in a node tells a flag from a picture: -3 is
// OVlajky[3], 3 is Obrazky[3]. When the flag cannot be loaded the result is 1, the plain season
// picture.
int TObrazkyStromu::PridejVlajku(const QByteArray& blob, bool pruhledna)
{
    QPixmap p = pruhlednyObrazek(blob, pruhledna);
    if (p.isNull())
        return 1;
    OVlajky.push_back(p.scaledToHeight(10, Qt::SmoothTransformation));
    return -(static_cast<int>(OVlajky.size()) - 1);
}

// ---- the builder -------------------------------------------------------------------------------

struct TStavitelStromu::TRadek {
    QString KNazvu, Nazev, Stat, SkupNazev;
    int Sezona = 0, Kod = 0, Liga = 0, KPovrch = 0, Dotace = 0, KodSport = 0, Mitink = 0, Sout = 0;
    int SkupKod = 0, Omezeni = 0;
    double MaxDatum = 0;
    // MaxDatum reads as 0 when the column is NULL; this tells a missing date from a stored one.
    bool MaxNull = true;
};

TStavitelStromu::TStavitelStromu(zdb::Database& db, const TVolbyStromu& volby, TObrazkyStromu& obrazky)
    : db_(db), v_(volby), o_(obrazky)
{
}

// Adds the node as the last child of rodic, or as a root when rodic is negative, and returns its
// index. Nodes refer to each other by index because the vector may move its elements as it grows,
// so a reference to a node must not be held across this call.
int TStavitelStromu::pridej(int rodic, const QString& text, int obrazek, int data)
{
    TUzelStromu u;
    u.Text = text;
    u.Obrazek = obrazek;
    u.Data = data;
    u.Rodic = rodic;
    r_.Uzly.push_back(std::move(u));
    const int i = static_cast<int>(r_.Uzly.size()) - 1;
    if (rodic < 0)
        r_.Koreny.push_back(i);
    else
        r_.Uzly[rodic].Deti.push_back(i);
    return i;
}

// The surfaces are read once for the life of the pictures object, not for each build. CXPov and
// ObrPov are parallel lists: the code at a place belongs to the picture number at the same place.
void TStavitelStromu::nactiPovrchy()
{
    if (o_.UzPov)
        return;
    const QString sql = QStringLiteral("SELECT Kod, Obrazek FROM Povrchy ORDER BY rowid");
    sqlite3_stmt* st = db_.prepare(sql);
    while (db_.stepRow(st, sql)) {
        o_.CXPov.push_back(sqlite3_column_int(st, 0));
        const auto* b = static_cast<const char*>(sqlite3_column_blob(st, 1));
        o_.ObrPov.push_back(o_.PridejObrazek(QByteArray(b, sqlite3_column_bytes(st, 1))));
    }
    sqlite3_reset(st);
    o_.UzPov = true;
}

// Shared between builds and with UkazSporty through ObrSporty. A picture that fails to decode is
// remembered as 0 and not tried again, while a sport without bytes is not remembered at all.
int TStavitelStromu::obrazekSportu(int sport, const QByteArray& blob)
{
    auto it = o_.ObrSporty.constFind(sport);
    if (it != o_.ObrSporty.constEnd())
        return *it;
    if (blob.isEmpty())
        return 0;
    const int obr = o_.PridejObrazek(blob);
    o_.ObrSporty.insert(sport, obr);
    return obr;
}

// 1 means "no flag" to the callers. A flag once loaded is found again in the Vlajky list, where
// Kde holds its negative picture number; a state without flag bytes is looked up in the database
// again the next time.
int TStavitelStromu::vlajkaStatu(int stat)
{
    if (stat <= 0)
        return 1;
    if (o_.Vlajky.FindKey({stat}))
        return o_.Vlajky.Kde;
    QByteArray blob;
    QString nazev;
    jedenRadek(db_, QStringLiteral("SELECT Vlajka, Narodnost FROM NAROD WHERE Kod = ?"), {stat}, [&](sqlite3_stmt* st) {
        blob = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        nazev = sloupecText(st, 1);
    });
    if (blob.isEmpty())
        return 1;
    // The world's flag keeps its own background.
    const int kde = o_.PridejVlajku(blob, nazev != QStringLiteral("Svět"));
    o_.Vlajky.Kod = stat;
    o_.Vlajky.Kde = kde;
    o_.Vlajky.Append();
    o_.Vlajky.Post();
    return kde;
}

// Remembers the league's flag for one build, so a league with hundreds of seasons costs one query.
// An unknown league leaves stat at 0, which vlajkaStatu answers with 1.
int TStavitelStromu::vlajkaLigy(int liga)
{
    auto it = vlajkyLig_.constFind(liga);
    if (it != vlajkyLig_.constEnd())
        return *it;
    int stat = 0;
    jedenRadek(db_, QStringLiteral("SELECT Stat FROM LIGY WHERE \"Kod ligy\" = ?"), {liga},
               [&](sqlite3_stmt* st) { stat = sqlite3_column_int(st, 0); });
    const int obr = vlajkaStatu(stat);
    vlajkyLig_.insert(liga, obr);
    return obr;
}

int TStavitelStromu::uzelSerialu(int kod) const
{
    for (const TZaz& z : zaz_)
        if (z.Kod == kod)
            return z.Kde;
    return -1;
}

// Puts a fresh series node in front of the sibling that should follow it. Among the series nodes
// of the same sport and parent it picks the nearest later date, or the nearest greater text:
// between siblings dated 100 and 120 a node dated 110 goes before 120. Without such a sibling it
// stays last, where pridej put it. The node must already be among its parent's children.
void TStavitelStromu::zaradUzelSerialu(int sport, const QString& text, int uzel, bool dleData, double datum)
{
    const int rodic = r_.Uzly[uzel].Rodic;
    const TZaz* pred = nullptr;
    for (const TZaz& z : zaz_) {
        if (z.Kde == uzel || z.Sport != sport || r_.Uzly[z.Kde].Rodic != rodic)
            continue;
        if (dleData) {
            // Siblings dated 1825 or more days after today are not used as the place to insert
            // before.
            if (z.Datum > datum && z.Datum < dnes_ + 1825 && (!pred || z.Datum < pred->Datum))
                pred = &z;
        } else if (z.TXT.compare(text) > 0 && (!pred || z.TXT.compare(pred->TXT) < 0)) {
            pred = &z;
        }
    }
    if (!pred)
        return;
    std::vector<int>& deti = rodic < 0 ? r_.Koreny : r_.Uzly[rodic].Deti;
    deti.erase(std::find(deti.begin(), deti.end(), uzel));
    deti.insert(std::find(deti.begin(), deti.end(), pred->Kde), uzel);
}

// Zero or a negative day gives an empty text, so the caller adds no tab and the caption has no
// date part.
QString TStavitelStromu::datumText(double d, bool dlouhe) const
{
    if (d <= 0)
        return QString();
    if (!dlouhe)
        return ztext::formatDate(d);
    const QDate den = ztext::dateFromDayNumber(d);
    return den.isValid() ? den.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Race series: the season goes under the node of its series, made (under its parent series)
// when it is not there yet.
void TStavitelStromu::serialy(const TRadek& r, QString& caption, int& rodic, bool dleData)
{
    struct TSerial { QString Nazev; int Nad = 0; int Sport = 0; };
    auto serial = [&](int kod) {
        TSerial s;
        jedenRadek(db_, QStringLiteral("SELECT Serial, Nad, Sport FROM Serial WHERE Kod = ?"), {kod}, [&](sqlite3_stmt* st) {
            s.Nazev = sloupecText(st, 0);
            s.Nad = sqlite3_column_int(st, 1);
            s.Sport = sqlite3_column_int(st, 2);
        });
        return s;
    };
    // The order inside is needed: the node has to exist before it is noted in zaz_, and
    // zaradUzelSerialu then compares it with the other noted nodes. The date stored is that of the
    // season that caused the node to be made.
    auto udelej = [&](int kod, int data, const QString& text, int obr, int sport, bool poDatu, int pod) {
        const int u = pridej(pod, text, obr, data);
        zaz_.push_back(TZaz{kod, sport, r.MaxDatum, text, u});
        zaradUzelSerialu(sport, text, u, poDatu, r.MaxDatum);
        return u;
    };
    // The node of series `kod`, under the node of its parent series (whose data is `kod`) when it has one.
    auto uzelRady = [&](int kod, const QString& text) {
        // A series has one node in a build. Later seasons of it go under that node wherever it
        // stands, even when they come from another group.
        const int najity = uzelSerialu(kod);
        if (najity >= 0) {
            rodic = najity;
            return;
        }
        const TSerial s = serial(kod);
        int pod = rodic;
        // The parent series is found or made first, so the series can be added straight under it.
        // Parents are placed by text, the series under them by date.
        if (s.Nad > 0) {
            pod = uzelSerialu(s.Nad);
            if (pod < 0)
                pod = udelej(s.Nad, kod, serial(s.Nad).Nazev, 2, s.Sport, false, rodic);
        }
        rodic = udelej(kod, kod, text.isNull() ? s.Nazev : s.Nazev + text, 3, r.KodSport, true, pod);
    };
    // An entry in SerialSout decides before the Mitink column. In the first case the caption
    // becomes the text from VratSout, with the date when the sport is listed by date; in the
    // second the caption stays and the series node's own text gets the date.
    auto it = serialSouteze_.constFind(r.Kod);
    if (it != serialSouteze_.constEnd()) {
        caption = Ses().Data ? Ses().Data->VratSout(r.Sout) : QString();
        if (dleData && !r.MaxNull)
            caption += QLatin1Char('\t') + ztext::formatDate(r.MaxDatum);
        uzelRady(*it, QString());
    } else if (r.Mitink > 0) {
        uzelRady(r.Mitink, QLatin1Char('\t') + ztext::formatDate(r.MaxDatum));
    }
}

// Makes one pass over the ordered rows. For each row it opens the sport node and group node when
// their value changes, composes the caption, picks the picture and adds the season. vybrat is the
// season code whose node is to be reported in Vybrany; 0 asks for none.
TVysledekStromu TStavitelStromu::Postav(int vybrat)
{
    using P = TPohledStromu;
    r_ = TVysledekStromu{};
    // Room for the size of the last build, an eighth more and 64: after 8000 nodes that is 9064.
    // It spares moving the nodes while they are added.
    r_.Uzly.reserve(o_.UzluMinule + o_.UzluMinule / 8 + 64);
    zaz_.clear();
    vlajkyLig_.clear();
    serialSouteze_.clear();
    dnes_ = std::floor(ztext::toDayNumber(v_.Ted));
    const bool tyden = v_.Tenis;
    const bool vlajky = Ses().Settings.JsouVlajky;
    nactiPovrchy();
    {
        const QString sql = QStringLiteral("SELECT Soutez, Kod FROM SerialSout WHERE Kod > 89");
        sqlite3_stmt* st = db_.prepare(sql);
        while (db_.stepRow(st, sql))
            serialSouteze_.insert(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
        sqlite3_reset(st);
    }

    const TDotazStromu dotaz(v_);
    sqlite3_stmt* st = db_.prepare(dotaz.Text);
    // Day numbers are bound as doubles, the search pattern as text and the rest as integers. The
    // UTF-8 bytes live only until the end of the bind statement, so SQLite has to make its own
    // copy, which SQLITE_TRANSIENT asks for.
    for (int i = 0; i < dotaz.Parametry.size(); ++i) {
        const QVariant& h = dotaz.Parametry[i];
        if (h.typeId() == QMetaType::QString)
            sqlite3_bind_text(st, i + 1, h.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else if (h.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, h.toDouble());
        else
            sqlite3_bind_int(st, i + 1, h.toInt());
    }

    int sport = 0;             // the current sport (0 none yet)
    int koren = -1;            // its node
    bool zobrazen = false, tenis = false, turnaje = false, dleData = false;
    bool maKlic = false;
    int klic = 0, skupina = -1;
    int posledni = -1;         // the last season node added
    std::vector<std::pair<int, int>> povrchy;  // surface code and node of the current sport
    struct TSport { int Kod; QString Nazev; bool Nezobrazit; QByteArray Obrazek; };

    try {
        while (db_.stepRow(st, dotaz.Text)) {
            TRadek r;
            r.Kod = sqlite3_column_int(st, SloupecStromu::Kod);
            r.KodSport = sqlite3_column_int(st, SloupecStromu::KodSport);
            r.Sezona = sqlite3_column_int(st, SloupecStromu::Sezona);

            // A new sport ends the running group and surface nodes. Without the reset of maKlic, a
            // group with the same key in the next sport would go on under the previous sport's
            // node.
            if (r.KodSport != sport) {
                sport = r.KodSport;
                maKlic = false;
                skupina = -1;
                povrchy.clear();
                TSport s{sport, QString(), false, QByteArray()};
                jedenRadek(db_, QStringLiteral("SELECT Sport, Nezobrazit, Obrazek FROM SPORTY WHERE Kod = ?"), {sport},
                           [&](sqlite3_stmt* q) {
                               s.Nazev = sloupecText(q, 0);
                               s.Nezobrazit = sqlite3_column_int(q, 1) != 0;
                               s.Obrazek = QByteArray(static_cast<const char*>(sqlite3_column_blob(q, 2)),
                                                      sqlite3_column_bytes(q, 2));
                           });
                tenis = s.Nazev.startsWith(QLatin1String("Ten"));
                turnaje = SportTournamentsOnly(Ses(), sport);
                dleData = SportListedByDate(Ses(), sport);
                // A sport marked as hidden, or tennis while ZobrTen is off, gets no root; its rows
                // are then passed over until the sport changes.
                zobrazen = !s.Nezobrazit && !(tenis && !v_.ZobrTen);
                koren = -1;
                if (zobrazen) {
                    koren = pridej(-1, s.Nazev, obrazekSportu(sport, s.Obrazek), sport);
                    if (v_.TenPov && tenis) {
                        // The node for an unknown surface has to be first in the list: a season
                        // whose surface matches none of the others falls back to povrchy.front().
                        povrchy.emplace_back(0, pridej(koren, QStringLiteral("Neurčeno"), 0, 0));
                        const QString sql = QStringLiteral("SELECT Kod, Povrch FROM Povrchy ORDER BY Povrch COLLATE CZNOCASE");
                        sqlite3_stmt* q = db_.prepare(sql);
                        while (db_.stepRow(q, sql)) {
                            const int kod = sqlite3_column_int(q, 0);
                            povrchy.emplace_back(kod, pridej(koren, sloupecText(q, 1), o_.ObrazekPovrchu(kod), 0));
                        }
                        sqlite3_reset(q);
                    }
                }
            }
            // With T1S tennis shows just the seasons whose Sezona is the upper year of the chosen
            // range.
            if (v_.T1S && tenis && r.Sezona != v_.DoRoku)
                continue;
            if (!zobrazen)
                continue;

            r.Nazev = sloupecText(st, SloupecStromu::Nazev);
            r.KNazvu = sloupecText(st, SloupecStromu::KNazvu);
            r.Stat = sloupecText(st, SloupecStromu::Stat);
            r.Liga = sqlite3_column_int(st, SloupecStromu::Liga);
            r.KPovrch = sqlite3_column_int(st, SloupecStromu::KPovrch);
            r.Dotace = sqlite3_column_int(st, SloupecStromu::Dotace);
            r.Mitink = sqlite3_column_int(st, SloupecStromu::Mitink);
            r.Sout = sqlite3_column_int(st, SloupecStromu::Sout);
            r.MaxNull = sqlite3_column_type(st, SloupecStromu::MaxDatum) == SQLITE_NULL;
            r.MaxDatum = sqlite3_column_double(st, SloupecStromu::MaxDatum);
            r.Omezeni = sqlite3_column_int(st, dotaz.SloupecOmezeni);

            // The group node of the view.
            int rodic = koren;
            // The season view puts seasons right under the sport, and so does the state view for
            // tennis. In those cases rodic remains the sport node.
            const bool skupiny = !tyden && v_.Pohled != P::Souteze && !(v_.Pohled == P::Staty && tenis);
            if (skupiny) {
                int k = 0;
                switch (v_.Pohled) {
                case P::Souvisejici: k = sqlite3_column_int(st, SloupecStromu::SkupinaKod); break;
                case P::Sezony: k = r.Sezona; break;
                case P::Staty: k = sqlite3_column_int(st, SloupecStromu::SkupinaKod); break;
                default: k = r.Liga; break;
                }
                // maKlic is kept apart from klic because 0 can be a real key; the first row of a
                // sport thus opens a group even when its key is 0.
                if (!maKlic || k != klic) {
                    maKlic = true;
                    klic = k;
                    switch (v_.Pohled) {
                    case P::Souvisejici:
                        skupina = pridej(koren, sloupecText(st, SloupecStromu::Skupina), 1, k);
                        break;
                    case P::Sezony:
                        skupina = pridej(koren, QString::number(k), 1, 0);
                        break;
                    case P::Staty:
                        // The node carries the league of the row that opened the group, not the
                        // state code k. Its picture is the state's flag when flags are in use,
                        // otherwise the plain group picture.
                        skupina = pridej(koren, Ses().Data ? Ses().Data->VratStat(k) : QString(),
                                         vlajky && k > 0 ? vlajkaStatu(k) : 1, r.Liga);
                        break;
                    default: {
                        const int stat = sqlite3_column_int(st, SloupecStromu::SkupinaKod);
                        skupina = pridej(koren, sloupecText(st, SloupecStromu::Skupina),
                                         vlajky && stat > 0 ? vlajkaStatu(stat) : 1, r.Liga);
                        break;
                    }
                    }
                }
                if (v_.Pohled == P::Souvisejici)
                    r.SkupNazev = sloupecText(st, SloupecStromu::Skupina);
                rodic = skupina;
            }
            if (r.Omezeni == 1)
                r_.Zvyr.push_back(r.Kod);

            // The caption.
            QString cap;
            if (v_.Obdobi == TObdobiStromu::Vsechno && !tyden) {
                cap = r.Nazev;
            } else {
                // With a period chosen the last word of the name is dropped: "Liga žen 2024"
                // becomes "Liga žen". A name of one word stays whole.
                const int mezera = r.Nazev.lastIndexOf(QLatin1Char(' '));
                cap = mezera >= 0 ? r.Nazev.left(mezera).trimmed() : r.Nazev;
            }
            if (tyden && r.Liga >= 2721 && r.Liga <= 2725) {
                // The space added at the end lets a letter that closes the name match as a
                // separate word: "Open Q" is found by " Q " as well.
                const QString nazev = r.Nazev + QLatin1Char(' ');
                const bool d = nazev.contains(QLatin1String(" D ")), q = nazev.contains(QLatin1String(" Q ")),
                           qd = nazev.contains(QLatin1String(" QD "));
                // Brings the name down to the bare tournament. From "Open Q 2024" cap is "Open Q";
                // with the two spaces "Q " can be removed and trimming leaves "Open", the same as
                // for the main draw and for "Open D 2024".
                QString turnaj = cap + QStringLiteral("  ");
                turnaj.remove(QLatin1String("D "));
                turnaj.remove(QLatin1String("Q "));
                const int zavinac = turnaj.indexOf(QLatin1Char('@'));
                if (zavinac >= 0)
                    turnaj.truncate(zavinac);
                turnaj = turnaj.trimmed();
                const bool dvouhra = r.Liga != 2894 && r.Liga != 2685;
                // The prize money of the main draw, for a qualification.
                auto dotaceHlavni = [&](QString& text) {
                    if (!turnaje || r.Dotace != 0 || text.contains(QLatin1Char('$')))
                        return;
                    int kval = 0;
                    jedenRadek(db_, QStringLiteral("SELECT SoutKval FROM Souteze WHERE \"Kod souteze\" = ?"), {r.Kod},
                               [&](sqlite3_stmt* q2) { kval = sqlite3_column_int(q2, 0); });
                    if (kval <= 0)
                        return;
                    int dot = 0;
                    jedenRadek(db_, QStringLiteral("SELECT Dotace FROM Souteze WHERE \"Kod souteze\" = ?"), {kval},
                               [&](sqlite3_stmt* q2) { dot = sqlite3_column_int(q2, 0); });
                    text += QStringLiteral(" ($%1)").arg(dot);
                };
                bool pripojen = false;
                if (posledni >= 0) {
                    // These references stay valid because no node is added in this block. The row
                    // is compared with the last season node only, so the draws of a tournament
                    // have to come one after another.
                    TUzelStromu& pu = r_.Uzly[posledni];
                    const QString& pt = pu.Text;
                    if (pt.contains(QLatin1Char('@')) && !pt.contains(QLatin1String(" G ")) &&
                        !pt.contains(QLatin1String(" B ")) && !pt.contains(QLatin1String(" QD "))) {
                        QString c = pt;
                        // Cuts the caption of the last node back to its tournament name. "Open@S
                        // (GER) ($125)" is cut at the first 1 to "Open@S (GER) ($" and then at the
                        // @ to "Open". The prize is cut off separately below for captions where it
                        // is still there.
                        for (QChar z : {QChar(u'1'), QChar(u'2'), QChar(u'@')}) {
                            const int i = c.indexOf(z);
                            if (i >= 0)
                                c.truncate(i);
                            c = c.trimmed();
                        }
                        const int i = c.indexOf(QLatin1String("($"));
                        if (i >= 0)
                            c = c.left(i).trimmed();
                        // The names have to begin alike and differ by fewer than four characters
                        // in length, so that a longer name with the same beginning is not joined.
                        if (c.startsWith(turnaj) && std::abs(c.size() - turnaj.size()) < 4 && !(d && q)) {
                            pripojen = true;
                            // The joined draw gets no node of its own. The node receives one more
                            // letter and the triple the season code behind it; JdiNaSout later
                            // finds the season through that triple.
                            auto entry = std::find_if(r_.Trojice.begin(), r_.Trojice.end(),
                                                      [&](const TTrojice& t) { return t.obsahuje(pu.Data); });
                            if (d && !q && !qd) {
                                pu.Text += QStringLiteral("@D");
                                if (entry != r_.Trojice.end())
                                    entry->D = r.Kod;
                            } else if (q && !d && !qd) {
                                dotaceHlavni(pu.Text);
                                pu.Text += QStringLiteral("@Q");
                                if (entry != r_.Trojice.end())
                                    entry->Q = r.Kod;
                            } else if (!d && !q && !qd && dvouhra) {
                                pu.Text += QStringLiteral("@S");
                                if (entry != r_.Trojice.end())
                                    entry->S = r.Kod;
                            }
                        }
                    }
                }
                if (pripojen)
                    continue;
                cap = turnaj;
                if (!(cap + QLatin1Char(' ')).contains(QLatin1String(" QD "))) {
                    // A new tournament node starts its triple with the one draw this row stands
                    // for. The triple is kept only when a code was set, so a node without a letter
                    // has none.
                    TTrojice t;
                    if (r.Nazev.contains(QLatin1String("D ")) && !r.Nazev.contains(QLatin1String("Q ")) && !qd) {
                        cap += QStringLiteral("@D");
                        t.D = r.Kod;
                    } else if (r.Nazev.contains(QLatin1String("Q ")) && !r.Nazev.contains(QLatin1String("D ")) && !qd) {
                        dotaceHlavni(cap);
                        cap += QStringLiteral("@Q");
                        t.Q = r.Kod;
                    } else if (!d && !q && !qd && dvouhra) {
                        cap += QStringLiteral("@S");
                        t.S = r.Kod;
                    }
                    if (t.S || t.Q || t.D)
                        r_.Trojice.push_back(t);
                }
                if (d && q)
                    cap += QStringLiteral(" QD");
            }
            if (!r.KNazvu.isEmpty())
                cap += QLatin1Char(' ') + r.KNazvu;
            if (!r.Stat.isEmpty())
                cap += QStringLiteral(" (") + r.Stat + QLatin1Char(')');

            // Tournaments and race series.
            int obrazek = 1;
            if (turnaje) {
                if (r.KPovrch > 0) {
                    obrazek = o_.ObrazekPovrchu(r.KPovrch);
                    if (obrazek == 0)
                        obrazek = 1;
                }
                // In the surface layout the season goes under its surface, which replaces a group
                // node chosen above.
                if (v_.TenPov && tenis && !povrchy.empty()) {
                    rodic = povrchy.front().second;
                    for (const auto& [kod, uzel] : povrchy)
                        if (r.KPovrch > 0 && kod == r.KPovrch)
                            rodic = uzel;
                }
                // This exact form is read back: dotaceUzlu and the painting look for "($" to sort
                // and colour by prize, and the date follows after the tab. The order of prize, tab
                // and date must stay.
                if (r.Dotace != 0)
                    cap += QStringLiteral(" ($%1)").arg(r.Dotace);
                const QString d = r.MaxNull ? QString() : datumText(r.MaxDatum, Ses().Settings.DlUvDat);
                if (!d.isEmpty())
                    cap += QLatin1Char('\t') + d;
            } else if (dleData && !r.MaxNull) {
                cap += QLatin1Char('\t') + ztext::formatDate(r.MaxDatum);
            }
            if (r.Mitink != 0 && Ses().Data)
                cap = Ses().Data->VratSout(r.Sout);
            // Comes after the caption is complete, because for a series it may replace the
            // caption, and it moves rodic to the series node.
            serialy(r, cap, rodic, dleData);

            // A flag takes the place of the plain season picture only; a surface picture found
            // above is kept.
            if (vlajky && obrazek == 1) {
                const int f = vlajkaLigy(r.Liga);
                if (f != 1)
                    obrazek = f;
            }
            // Under a group of related seasons the group's name is not repeated. For the group
            // "Pohár" the caption "Pohár, ženy" becomes ", ženy", and the leading separator is
            // then removed to leave "ženy".
            if (v_.Pohled == P::Souvisejici && !tyden && !r.SkupNazev.isEmpty() && cap.contains(r.SkupNazev)) {
                cap.remove(r.SkupNazev);
                cap = cap.trimmed();
                if (cap.startsWith(QLatin1Char(',')) || cap.startsWith(QLatin1Char('-')) || cap.startsWith(QLatin1Char('/')))
                    cap = cap.mid(1).trimmed();
            }
            posledni = pridej(rodic, cap, obrazek, r.Kod);
            if (vybrat != 0 && r.Kod == vybrat)
                r_.Vybrany = posledni;
        }
    } catch (...) {
        // The prepared statement must not stay in the middle of its rows when an error leaves the
        // build, so it is reset before the error goes on.
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
    // Sorting needs all children in place. It changes only the lists of children, not the node
    // numbers, so Vybrany stays right.
    seradit();
    o_.UzluMinule = r_.Uzly.size();
    return std::move(r_);
}

// ---- order -------------------------------------------------------------------------------------

namespace {

// Made at the first use and then shared, as setting up a collator for each comparison of a sort
// would be slow. It ignores case.
const QCollator& kolator()
{
    static const QCollator c = [] {
        QCollator k;
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

// Letters of joined draws are appended at the end of the caption, so they can follow the date:
// "12.06.2024@D@Q". They have to go before the date is parsed or the text is shown.
QString bezZnacek(QString t)
{
    t.remove(QLatin1String("@S"));
    t.remove(QLatin1String("@D"));
    t.remove(QLatin1String("@Q"));
    return t;
}

// -1 stands for a caption without a date part and 0 for one whose date cannot be read, so both
// sort before the real dates.
double datumUzlu(const QString& text)
{
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return -1;
    double d = 0;
    return ztext::tryParseDate(bezZnacek(text.mid(tab + 1, 20)).trimmed(), d) ? d : 0;
}

// Reads the number after "($" from at most ten characters: " ($125)" gives 125. A caption without
// a prize counts as 0.
int dotaceUzlu(const QString& text)
{
    const int i = text.indexOf(QLatin1String("($"));
    return i < 0 ? 0 : FirstIntInText(QStringView(text).mid(i + 2, 10));
}

}  // namespace

// Returns -1, 0 or 1 in ascending order. The week view and the name order use the collator alone;
// the other two compare date or prize first and fall back to the name when these are equal. The
// date order also goes by name when either caption lacks a tab.
int PorovnejUzlySoutezi(const QString& a, const QString& b, bool tenisTyden, TRazeniTenisu razeni)
{
    const int c = kolator().compare(a, b);
    const int cc = c < 0 ? -1 : (c > 0 ? 1 : 0);
    if (tenisTyden || razeni == TRazeniTenisu::Nazev)
        return cc;
    if (razeni == TRazeniTenisu::Datum) {
        if (!a.contains(QLatin1Char('\t')) || !b.contains(QLatin1Char('\t')))
            return cc;
        const double da = datumUzlu(a), dbb = datumUzlu(b);
        return da < dbb ? -1 : (da > dbb ? 1 : cc);
    }
    const int pa = dotaceUzlu(a), pb = dotaceUzlu(b);
    return pa < pb ? -1 : (pa > pb ? 1 : cc);
}

// Sorts only the leaves, and only among the places that leaves hold. For the children y, series, x
// the places are 0 and 2, so the result is x, series, y: the series node keeps the place
// zaradUzelSerialu gave it. With dleData false the order is copied unchanged.
void SeradUzlySoutezi(std::vector<TUzelStromu>& uzly, const std::vector<int>& deti, std::vector<int>& serazene,
                      bool dleData, bool tenisTyden, TRazeniTenisu razeni)
{
    serazene = deti;
    if (!dleData)
        return;
    std::vector<size_t> mista;
    std::vector<int> listy;
    for (size_t i = 0; i < deti.size(); ++i) {
        if (uzly[deti[i]].Deti.empty()) {
            mista.push_back(i);
            listy.push_back(deti[i]);
        }
    }
    // A stable sort, so seasons with equal captions keep the order of the query.
    std::stable_sort(listy.begin(), listy.end(), [&](int a, int b) {
        return PorovnejUzlySoutezi(uzly[a].Text, uzly[b].Text, tenisTyden, razeni) < 0;
    });
    for (size_t k = 0; k < mista.size(); ++k)
        serazene[mista[k]] = listy[k];
}

void TStavitelStromu::seradit()
{
    std::vector<int> serazene;
    for (int koren : r_.Koreny) {
        const bool dleData = SportListedByDate(Ses(), r_.Uzly[koren].Data);
        if (!dleData)
            continue;
        // Goes down from the root of a sport listed by date and sorts the children of each inner
        // node. The order of the visits does not matter, as each node's list is handled on its
        // own.
        std::vector<int> fronta{koren};
        while (!fronta.empty()) {
            const int u = fronta.back();
            fronta.pop_back();
            SeradUzlySoutezi(r_.Uzly, r_.Uzly[u].Deti, serazene, true, v_.Tenis, v_.RazeniTenisu);
            r_.Uzly[u].Deti = serazene;
            for (int d : r_.Uzly[u].Deti)
                if (!r_.Uzly[d].Deti.empty())
                    fronta.push_back(d);
        }
    }
}

bool JeListDleDatumu(const QStandardItem* uzel)
{
    if (!uzel || uzel->hasChildren())
        return false;
    // The root of the tree carries the sport code in its data, so the sport is found by climbing
    // to the top.
    const QStandardItem* koren = uzel;
    while (koren->parent())
        koren = koren->parent();
    return SportListedByDate(Ses(), koren->data(RoleDataUzlu).toInt());
}

bool JeZvyraznenaSoutez(const std::vector<int>& zvyr, int kod)
{
    return std::find(zvyr.begin(), zvyr.end(), kod) != zvyr.end();
}

// The model owns the new items, and clearing it deletes the old ones, so item pointers kept from
// an earlier fill are no longer usable. The result is the item of v.Vybrany, or null when no
// season was to be selected or it is not in the tree.
QStandardItem* TStavitelStromu::NaplnModel(const TVysledekStromu& v, QStandardItemModel& model,
                                           const TObrazkyStromu* obrazky)
{
    model.clear();
    // Parents go into the model before their children, each parent's children at once.
    std::vector<QStandardItem*> polozky(v.Uzly.size(), nullptr);
    auto udelej = [&](int i) {
        const TUzelStromu& u = v.Uzly[i];
        auto* it = new QStandardItem(u.Text);
        it->setEditable(false);
        it->setData(u.Data, RoleDataUzlu);
        it->setData(u.Obrazek, RoleObrazkuUzlu);
        // Only sport nodes get an icon here, because the tree paints those itself. The others are
        // painted by TKresliStrom from the number in RoleObrazkuUzlu.
        if (u.Rodic < 0 && obrazky && u.Obrazek >= 0 && u.Obrazek < static_cast<int>(obrazky->Obrazky.size()))
            it->setIcon(QIcon(obrazky->Obrazky[u.Obrazek]));
        polozky[i] = it;
        return it;
    };
    auto radek = [&](QStandardItem* rodic, const std::vector<int>& deti) {
        QList<QStandardItem*> seznam;
        seznam.reserve(static_cast<qsizetype>(deti.size()));
        for (int d : deti)
            seznam.append(udelej(d));
        rodic->appendRows(seznam);
    };
    radek(model.invisibleRootItem(), v.Koreny);
    // A stack filled from the back, so nodes come off in tree order. A node is put on it only
    // after its item was made, so polozky[u] is set when its children are attached.
    std::vector<int> fronta(v.Koreny.rbegin(), v.Koreny.rend());
    while (!fronta.empty()) {
        const int u = fronta.back();
        fronta.pop_back();
        if (v.Uzly[u].Deti.empty())
            continue;
        radek(polozky[u], v.Uzly[u].Deti);
        fronta.insert(fronta.end(), v.Uzly[u].Deti.rbegin(), v.Uzly[u].Deti.rend());
    }
    return v.Vybrany >= 0 ? polozky[v.Vybrany] : nullptr;
}

// ---- drawing -----------------------------------------------------------------------------------

TKresliStrom::TKresliStrom(QTreeView* strom, const TKresleniStromu* stav)
    : QStyledItemDelegate(strom), strom_(strom), stav_(stav)
{
}

void TKresliStrom::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A sport node is left to the tree.
    if (!index.parent().isValid()) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    // The painter is shared with the rest of the view, so its state has to be restored even when
    // drawing throws; the error ends here and does not reach Qt's paint code.
    p->save();
    try {
        ZobrazeniAdvancedCustomDrawItem(p, option, index);
    } catch (...) {
        // A node that cannot be drawn stays as drawn so far.
    }
    p->restore();
}

// Draws the short line to the node and the upright line beside it. The upright starts one pixel
// above the row to meet the line of the row before, and goes on downwards only when another
// sibling follows. Nodes with children get a small circle.
void TKresliStrom::KresliCaryStromu(QPainter* p, const QRect& r, const QModelIndex& index) const
{
    const bool deti = index.model()->hasChildren(index);
    p->setPen(QColor(Qt::lightGray));
    const int x = r.left() + 2;
    const int y = r.top() + r.height() / 2;
    p->drawLine(deti ? x + 2 : x, y, r.left() + 7, y);
    p->drawLine(x, y, x, r.top() - 1);
    if (index.sibling(index.row() + 1, 0).isValid())
        p->drawLine(x, y, x, r.bottom() + 1);
    if (deti)
        p->drawEllipse(QRect(QPoint(x - 2, y - 2), QPoint(x + 2, y + 2)));
}

// Follows the number code of TObrazkyStromu: above 0 a picture, below 0 a flag. 0 leads to the
// empty pixmap at the start of the flags, so nothing is drawn, and a number beyond the end of the
// list draws nothing either.
void TKresliStrom::KresliObrazekUzlu(QPainter* p, const QRect& r, int obrazek) const
{
    if (!stav_ || !stav_->Obrazky)
        return;
    const int y = r.top() + r.height() / 2;
    const int h = 16;
    if (obrazek > 0) {
        if (obrazek < static_cast<int>(stav_->Obrazky->Obrazky.size()))
            p->drawPixmap(r.left(), y - h / 2, stav_->Obrazky->Obrazky[obrazek]);
    } else if (-obrazek < static_cast<int>(stav_->Obrazky->OVlajky.size())) {
        const QPixmap& f = stav_->Obrazky->OVlajky[-obrazek];
        if (!f.isNull())
            p->drawPixmap(r.left(), y - h / 2 + 2, f);
    }
}

void TKresliStrom::ZobrazeniAdvancedCustomDrawItem(QPainter* p, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    // Letters and dates are placed from the right edge of the viewport, not of the row, so they
    // line up at every depth. S, Q and D stand 135, 120 and 105 pixels from it, and
    // ZobrazeniMouseDown tests the same columns; the two have to change together.
    const int w = strom_->viewport()->width();
    QRect r = option.rect;
    r.setRight(r.right() - 4);
    const QString text = index.data().toString();
    const bool maS = text.contains(QLatin1String("@S")), maD = text.contains(QLatin1String("@D")),
               maQ = text.contains(QLatin1String("@Q"));
    const bool vybran = option.state & QStyle::State_Selected;
    const bool selS = stav_ && stav_->Selected_S, selQ = stav_ && stav_->Selected_Q, selD = stav_ && stav_->Selected_D;
    QColor barva = Qt::black;
    QFont pismo = option.font;
    // 7 pixels for the tree lines, 16 for the picture and 2 of space.
    const int levyTextu = r.left() + 7 + 16 + 2;

    p->fillRect(option.rect, option.palette.base());
    if (vybran) {
        const QColor vyber(165, 185, 217);
        const int dole = r.bottom() - 3;
        auto vypln = [&](int od, int po) { p->fillRect(QRect(QPoint(od, r.top()), QPoint(po, dole)), vyber); };
        // On a selected row the chosen letter's column is left without the selection colour, so
        // the letter stands out. For S the fill stops at w - 138 and goes on from w - 123.
        if (maS && selS) {
            vypln(levyTextu, w - 138);
            vypln(w - 123, r.right());
        } else if (maD && selD) {
            vypln(levyTextu, w - 108);
            vypln(w - 93, r.right());
        } else if (maQ && selQ) {
            vypln(levyTextu, w - 123);
            vypln(w - 108, r.right());
        } else {
            vypln(levyTextu, r.right());
        }
    } else {
        const int i = text.indexOf(QLatin1String("($"));
        if (i >= 0) {
            const int k = text.indexOf(QLatin1Char(')'), i);
            bool ok = false;
            // Takes the text up to the closing bracket, or 25 characters at most. If it is not a
            // plain number the row stays black. The limits are tried from D1 down and the first
            // one reached decides the colour.
            const int dotace = text.mid(i + 2, std::min(k < 0 ? 25 : k - i - 2, 25)).trimmed().toInt(&ok);
            if (ok) {
                if (dotace >= Ses().Settings.D1)
                    barva = ColorFromWin(Ses().Colours.Dot1);
                else if (dotace >= Ses().Settings.D2)
                    barva = ColorFromWin(Ses().Colours.Dot2);
                else if (dotace >= Ses().Settings.D3)
                    barva = ColorFromWin(Ses().Colours.Dot3);
            }
        }
    }
    KresliCaryStromu(p, r, index);
    KresliObrazekUzlu(p, QRect(r.left() + 7, r.top(), 16, r.height()), index.data(RoleObrazkuUzlu).toInt());

    QString popis = bezZnacek(text), datum;
    const int tab = popis.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        datum = popis.mid(tab + 1, 20);
        popis.truncate(tab);
    }
    // Besides the codes collected in Zvyr, four fixed season codes are drawn bold. A selected row
    // is not made bold.
    if (!vybran && stav_ && stav_->Zvyr) {
        const int kod = index.data(RoleDataUzlu).toInt();
        if (JeZvyraznenaSoutez(*stav_->Zvyr, kod) || kod == 109700 || kod == 109829 || kod == 109932 || kod == 110006)
            pismo.setBold(true);
    }
    p->setFont(pismo);
    p->setPen(barva);
    // The draw letters keep their column free of the caption.
    const int pravy = (maS || maD || maQ) ? w - 138 : w;
    const QRect radek(levyTextu, r.top(), std::max(0, pravy - levyTextu), r.height());
    p->drawText(radek, Qt::AlignLeft | Qt::AlignVCenter, popis);
    if (!datum.isEmpty()) {
        const int sirka = QFontMetrics(pismo).horizontalAdvance(datum);
        p->drawText(QRect(w - sirka - 35, r.top(), sirka + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, datum);
    }
    pismo.setBold(false);
    p->setFont(pismo);
    auto pismeno = [&](bool ma, bool zvolen, int x, const char* c) {
        if (!ma)
            return;
        // Red needs both a selected row and the chosen letter, as the choice is one set of flags
        // for the whole tree. The pen then goes back to the row's colour for the next letter.
        p->setPen(vybran && zvolen ? QColor(Qt::red) : barva);
        p->drawText(QRect(w - x, r.top(), 15, r.height()), Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(c));
        p->setPen(barva);
    };
    pismeno(maS, selS, 135, "S");
    pismeno(maD, selD, 105, "D");
    pismeno(maQ, selQ, 120, "Q");
}

// ---- the main window's tree and current season --------------------------------------------------

namespace {

// Runs a handler when the watched object gets an event of one type.
class TPriUdalosti : public QObject {
public:
    TPriUdalosti(QEvent::Type typ, std::function<void()> akce, QObject* parent)
        : QObject(parent), typ_(typ), akce_(std::move(akce)) {}
    // The action runs before the object handles the event itself, and the event is passed on, not
    // swallowed.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == typ_)
            akce_();
        return QObject::eventFilter(o, e);
    }

private:
    QEvent::Type typ_;
    std::function<void()> akce_;
};

// Passes the tree's mouse presses, double clicks and Enter to the window's handlers.
class TUdalostiStromu : public QObject {
public:
    TUdalostiStromu(TUvod* uvod, QObject* parent) : QObject(parent), uvod_(uvod) {}
    // Installed on the viewport for the mouse and on the tree for the keys. The handlers run
    // before the tree's own treatment. A left double click and Enter end here with true, so the
    // tree does not expand or activate anything by itself.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            uvod_->ZobrazeniMouseDown(m->button(), m->position().toPoint().x(), m->position().toPoint().y());
            break;
        }
        case QEvent::MouseButtonRelease:
            uvod_->ZobrazeniClick();
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                uvod_->ZobrazeniDblClick();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                uvod_->ZobrazeniKeyPress(k);
                return true;
            }
            // Left and right go to PrepniTah first; only when it returns false does the tree get
            // the key for its usual moving and folding.
            if ((k == Qt::Key_Left || k == Qt::Key_Right) && uvod_->PrepniTah(k))
                return true;
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    TUvod* uvod_;
};

// This and the two readers below give an empty text, 0 or false when the table has no current row,
// so callers can read a season without testing for one first.
QString pole(zdb::Table& t, const char* nazev)
{
    return t.hasRow() ? t.field(QString::fromLatin1(nazev)).asString() : QString();
}
int cele(zdb::Table& t, const char* nazev)
{
    return t.hasRow() ? t.field(QString::fromLatin1(nazev)).asInt() : 0;
}
bool ano(zdb::Table& t, const char* nazev)
{
    return t.hasRow() && t.field(QString::fromLatin1(nazev)).asBool();
}

// The tree marks a selected row itself, from its caption on: the style leaves the indentation
// left of the row unpainted.
class TStylStromu : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

// Creates the tree, the search box, the menus and the commands and connects them. The year boxes
// OdRoku and DoRoku have to exist already, as their signals are connected here.
void TUvod::vytvorStrom(QWidget* panel, QVBoxLayout* layout)
{
    Zobrazeni = new QTreeView(panel);
    Zobrazeni->setObjectName(QStringLiteral("Zobrazeni"));
    auto* styl = new TStylStromu(QStyleFactory::create(QApplication::style()->name()));
    styl->setParent(this);   // outlives the tree, which is freed with the panel before it
    Zobrazeni->setStyle(styl);
    // An empty tree is hidden; its room stays, so the controls above and below keep their places.
    QSizePolicy misto = Zobrazeni->sizePolicy();
    misto.setRetainSizeWhenHidden(true);
    Zobrazeni->setSizePolicy(misto);
    Zobrazeni->setHeaderHidden(true);
    Zobrazeni->setEditTriggers(QAbstractItemView::NoEditTriggers);  // node texts are never edited
    Zobrazeni->setSelectionBehavior(QAbstractItemView::SelectRows);
    Zobrazeni->setExpandsOnDoubleClick(false);
    Zobrazeni->setUniformRowHeights(true);
    Zobrazeni->setIndentation(12);
    ModelStromu = new QStandardItemModel(Zobrazeni);
    Zobrazeni->setModel(ModelStromu);
    // These point to members of the window, not to copies, so the painting sees new pictures and a
    // new Zvyr after a rebuild without being told.
    FlagsList = &ObrazkyStromu.Vlajky;
    Kresleni.Obrazky = &ObrazkyStromu;
    Kresleni.Zvyr = &Zvyr;
    Zobrazeni->setItemDelegate(new TKresliStrom(Zobrazeni, &Kresleni));
    auto* udalosti = new TUdalostiStromu(this, Zobrazeni);
    Zobrazeni->viewport()->installEventFilter(udalosti);
    Zobrazeni->installEventFilter(udalosti);
    // Has to follow setModel, which gives the view a new selection model. Rebuilds clear and
    // refill the same model, so this connection keeps working.
    connect(Zobrazeni->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { ZobrazeniChange(i); });
    connect(Zobrazeni, &QTreeView::expanded, this, [this](const QModelIndex& i) { ZobrazeniExpanded(i); });
    layout->addWidget(Zobrazeni, 1);

    EFiltrSoutez = new QLineEdit(panel);
    EFiltrSoutez->setObjectName(QStringLiteral("EFiltrSoutez"));
    connect(EFiltrSoutez, &QLineEdit::returnPressed, this, [this] { NactiZnovu(); });
    layout->addWidget(EFiltrSoutez);

    // A change of a year is only noted; the tree is rebuilt when the editing ends. Stepping
    // through several years thus costs one rebuild.
    connect(OdRoku, &QSpinBox::valueChanged, this, [this] { OdRokuChange(); });
    connect(DoRoku, &QSpinBox::valueChanged, this, [this] { DoRokuChange(); });
    connect(OdRoku, &QSpinBox::editingFinished, this, [this] { OdRokuExit(); });
    connect(DoRoku, &QSpinBox::editingFinished, this, [this] { DoRokuExit(); });

    LStats = new QLabel(this);
    LStats->setObjectName(QStringLiteral("LStats"));
    LStats->setToolTip(QStringLiteral("Bilans rozgrywki:\r\n wygrane - remisy - przegrane (procenta) \r\nśrednia z meczu"));

    TymyZLigy = new QListWidget(this);
    TymyZLigy->setObjectName(QStringLiteral("TymyZLigy"));
    TymyZLigy->setSortingEnabled(true);
    // Tag holds the league whose teams are in the list; AktTymyZLigyL uses it to skip a reload.
    TymyZLigy->setProperty("Tag", 0);
    TymyZLigy->setVisible(false);

    MSchovat = new QMenu(this);
    MSchovat->setObjectName(QStringLiteral("MSchovat"));
    Schovasout1 = MSchovat->addAction(QStringLiteral("Schować rozgrywkę"));
    Schovasout1->setObjectName(QStringLiteral("Schovasout1"));
    connect(Schovasout1, &QAction::triggered, this, [this] { Schovasout1Click(); });
    Zobrazeni->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Zobrazeni, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MSchovat->popup(Zobrazeni->viewport()->mapToGlobal(p)); });

    MSporty = new QMenu(this);
    MSporty->setObjectName(QStringLiteral("MSporty"));

    // A command starts disabled; NastavPrikazySouteze enables it once a suitable season is
    // current.
    auto prikaz = [this](QAction*& a, const char* jmeno, const char* popis) {
        a = new QAction(QString::fromUtf8(popis), this);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setEnabled(false);
    };
    prikaz(XTabulka, "XTabulka", "Tabelka");
    prikaz(XKriz, "XKriz", "Krzyżowa");
    prikaz(XPavouk, "XPavouk", "Drabinka");
    prikaz(XZapasy, "XZapasy", "Spotkania");
    prikaz(XGrafy, "XGrafy", "Grafy");
    prikaz(XHraci, "XHraci", "Strzelcy");
    prikaz(TlZapasy, "TlZapasy", "Spotkania");
    prikaz(TlTipy, "TlTipy", "Typy");
    prikaz(MMinule, "MMinule", "Ostatnia kolejka");
    prikaz(MDalsiKolo, "MDalsiKolo", "Następna kolejka");
    prikaz(MPavouk, "MPavouk", "Drabinka");
    prikaz(MKrizova, "MKrizova", "Krzyżowa");
    prikaz(MUmisteni, "MUmisteni", "Miejsce");
    prikaz(MHistorie, "MHistorie", "Historia");
    prikaz(MStatistika, "MStatistika", "Statystyka");
    prikaz(MStrelci, "MStrelci", "Strzelcy");
    prikaz(MRozhodci, "MRozhodci", "Sędzia");
    prikaz(MGrafy, "MGrafy", "Grafy");
    prikaz(MSoupisky, "MSoupisky", "Składy");
    installEventFilter(new TPriUdalosti(QEvent::WindowDeactivate, [this] { FormDeactivate(); }, this));
    XTabulka->setToolTip(QStringLiteral("Tabulka"));
    connect(XTabulka, &QAction::triggered, this, [this] { TlTabClick(); });
}

// Takes the stored options and overwrites those that live in the controls, so one build works with
// one fixed set of values and one reading of the clock. Without a chosen sport Sport is 0, which
// switches the single-sport condition off.
TVolbyStromu TUvod::VolbyStromu() const
{
    TVolbyStromu v = Volby;
    v.OdRoku = OdRoku->value();
    v.DoRoku = DoRoku->value();
    v.Sport = CBSport->currentIndex() >= 0 ? CBSport->currentData().toInt() : 0;
    v.Hledat = EFiltrSoutez->text();
    v.Kancelar = TedKancl->property("Tag").toInt();
    v.TenisSamost = TenisSamost;
    v.Ted = ztext::clockNow();
    return v;
}

QStandardItem* TUvod::vybranyUzel() const
{
    const QModelIndex i = Zobrazeni->selectionModel()->currentIndex();
    return i.isValid() ? ModelStromu->itemFromIndex(i) : nullptr;
}

// Rebuilds the tree and brings back the selection. A season remembered in Sout has priority over
// the node selected now. With the panel hidden or no open data it returns at once and Sout stays
// for a later call.
void TUvod::NaplnStromSoutezi()
{
    if (PanelZobrazeni->isHidden() || !Ses().Data || !Ses().Data->Connected())
        return;
    SetWaitCursor();
    const TVolbyStromu volby = VolbyStromu();
    int vybrat = Sout;
    if (vybrat == 0) {
        if (const QStandardItem* u = vybranyUzel())
            vybrat = u->data(RoleDataUzlu).toInt();
    }
    // While set, ZobrazeniChange and ZobrazeniExpanded do nothing, so filling and expanding do not
    // move the season table. It has to be cleared on the error path as well, or the tree would
    // stop reacting.
    NeZobr = true;
    Zobrazeni->setVisible(false);
    TVysledekStromu v;
    try {
        TStavitelStromu stavitel(Ses().Data->DBZon, volby, ObrazkyStromu);
        v = stavitel.Postav(vybrat);
    } catch (...) {
        NeZobr = false;
        ModelStromu->clear();
        SetDefaultCursor();
        throw;
    }
    // The code lists are taken over before the model is filled, because painting and the search by
    // draw use them with the new nodes. NaplnModel does not need them.
    Zvyr = std::move(v.Zvyr);
    Trojice = std::move(v.Trojice);
    QStandardItem* vyber = nullptr;
    {
        // Clearing the model and setting the current node would otherwise report a change for
        // nodes that are only on their way in.
        const QSignalBlocker ticho(Zobrazeni->selectionModel());
        vyber = TStavitelStromu::NaplnModel(v, *ModelStromu, &ObrazkyStromu);
        if (vyber)
            Zobrazeni->setCurrentIndex(vyber->index());
        // Expanding here, while the builder runs, selects nothing by itself.
        if (volby.Jen1Sport && !vyber && ModelStromu->rowCount() > 0)
            Zobrazeni->expand(ModelStromu->index(0, 0));
        if (volby.Rozbalit)
            Zobrazeni->expandAll();
    }
    NeZobr = false;
    Zobrazeni->setVisible(ModelStromu->rowCount() > 0);
    // Since the selection was made silently, the table is moved here by hand when a season was
    // asked for. Sout is then cleared, so the next rebuild follows the selected node.
    if (Sout != 0) {
        JdiNaSout();
        ZmenaSouteze();
    }
    Sout = 0;
    SetDefaultCursor();
}

// Keeps the chosen draw when the node has it too, otherwise takes the first one present in the
// order S, D, Q. With Q chosen and a node marked @S@D, Q is dropped and S becomes the choice. At
// most one letter is added here.
void TUvod::zvolTahZUzlu(const QStandardItem* uzel)
{
    if (!uzel)
        return;
    const QString t = uzel->text();
    const bool s = t.contains(QLatin1String("@S")), d = t.contains(QLatin1String("@D")), q = t.contains(QLatin1String("@Q"));
    if (!s)
        Kresleni.Selected_S = false;
    if (!d)
        Kresleni.Selected_D = false;
    if (!q)
        Kresleni.Selected_Q = false;
    if (!Kresleni.Selected_S && !Kresleni.Selected_D && !Kresleni.Selected_Q) {
        if (s)
            Kresleni.Selected_S = true;
        else if (d)
            Kresleni.Selected_D = true;
        else if (q)
            Kresleni.Selected_Q = true;
    }
}

// Moves Souteze to the season of the selected node. Without a node, on a sport node, or on a group
// in a grouped view nothing moves and the last season stays current.
void TUvod::JdiNaSout()
{
    if (PanelZobrazeni->isHidden())
        return;
    const QStandardItem* u = vybranyUzel();
    if (!u || !u->parent())
        return;
    if (!Souteze.active())
        Souteze.open();
    const bool skupiny = Volby.Pohled != TPohledStromu::Souteze && !Volby.Tenis;
    if (skupiny && u->hasChildren())
        return;
    const int data = u->data(RoleDataUzlu).toInt();
    int klic = data;
    // A tournament node carries the code of one draw only, the first that was read. The triple
    // holding that code gives the season of the chosen letter, for instance the Q code for a node
    // made from the S row.
    if (Volby.Tenis && (Kresleni.Selected_S || Kresleni.Selected_Q || Kresleni.Selected_D)) {
        for (const TTrojice& t : Trojice) {
            if (t.obsahuje(data)) {
                klic = Kresleni.Selected_S ? t.S : (Kresleni.Selected_Q ? t.Q : t.D);
                break;
            }
        }
    }
    Souteze.setIndexName(QString());
    Souteze.findKey({klic});
    // Written from the table and not from the node, so the shared choice names the row that is
    // really current.
    zapisVolbuSouteze();
    Ses().Run.SeasonPositioned = true;
    UkazLStats();
}

// Both codes become 0 when the table is closed or has no row, so no earlier season is left in the
// shared choice.
void TUvod::zapisVolbuSouteze()
{
    const bool je = Souteze.active() && Souteze.hasRow();
    Ses().Choice.Soutez = je ? cele(Souteze, "Kod souteze") : 0;
    Ses().Choice.SoutezSport = je ? cele(Souteze, "KodSport") : 0;
}

void TUvod::UkazLStats()
{
    if (!LStats)
        return;
    const int v = cele(Souteze, "Vyher"), r = cele(Souteze, "Remiz"), p = cele(Souteze, "Proher");
    const int n = v + r + p;
    // Keeps the divisions below from dividing by zero; a season without a record shows an empty
    // label.
    if (n <= 0 || !Souteze.active() || v < 0 || p < 0) {
        LStats->clear();
        return;
    }
    // Percent of all matches, rounded one by one: 10, 5 and 5 out of 20 give 50-25-25, while 1, 1
    // and 1 give 33-33-33, which does not add up to 100. The averages that follow divide Dali and
    // Dostali by the same n.
    auto pr = [n](double x) { return QString::number(static_cast<int>(std::nearbyint(100.0 * x / n))); };
    LStats->setText(pr(v) + QLatin1Char('-') + pr(r) + QLatin1Char('-') + pr(n - v - r) + QStringLiteral("  ") +
                    ztext::formatFloat(QStringLiteral("0.0"), cele(Souteze, "Dali") / double(n)) + QLatin1Char(':') +
                    ztext::formatFloat(QStringLiteral("0.0"), cele(Souteze, "Dostali") / double(n)));
}

void TUvod::AktTymyZLigyL(int Liga)
{
    if (TymyZLigy->property("Tag").toInt() == Liga)
        return;
    TymyZLigy->clear();
    TymyZLigy->setProperty("Tag", Liga);
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabTymyLig.use();
    // Starts at the nearest key to the league with team 0 and reads until another league comes.
    // This relies on the table being ordered by league and then by team.
    for (t.findNearest({Liga, 0}); !t.eof() && t.field(QStringLiteral("KodLigy")).asInt() == Liga; t.next()) {
        const int kod = t.field(QStringLiteral("KodTymu")).asInt();
        auto* it = new QListWidgetItem(TeamName(Ses(), kod));
        it->setData(Qt::UserRole, kod);
        TymyZLigy->addItem(it);
    }
}

bool TUvod::JeVybranaSkupina() const
{
    const QStandardItem* u = vybranyUzel();
    return !PanelZobrazeni->isHidden() && u && u->hasChildren();
}

// Passes a new current season on to commands, windows and teams. A call made while another is
// running returns at once, because the steps below move the table and could come back here. Errors
// are logged and end here, so the guard is cleared on that path too.
void TUvod::ZmenaSouteze()
{
    if (Ses().Run.Closing || vZmeneSouteze_ || !Souteze.active())
        return;
    vZmeneSouteze_ = true;
    try {
        zapisVolbuSouteze();
        NastavPrikazySouteze(true);
        Ses().Choice.SeasonHasSets = SportHasSets(Ses(), cele(Souteze, "KodSport")) && !ano(Souteze, "NezadavatTenis");
        const QStandardItem* u = vybranyUzel();
        const int kod = Souteze.hasRow() ? cele(Souteze, "Kod souteze") : -1;
        // The costly part runs when the node differs from MinSout, the season handled last, in the
        // week view each time, and when the table has no row. During a jump NeprechazejNaSoutez
        // blocks it.
        if (!NeprechazejNaSoutez && ((u && (Volby.Tenis || u->data(RoleDataUzlu).toInt() != MinSout)) || kod == -1)) {
            NastavVybranouSoutez();
            if (!ano(Souteze, "ZadatDatum")) {
                for (int n : {TipovaniFormNumber, Tipovani2FormNumber, GrafyFormNumber})
                    if (QWidget* w = ExistingForm(n))
                        w->hide();
            }
            if (Ses().Teams) {
                // A failure to load the teams is caught on its own, so MinSout is still set and
                // the same season is not treated as new at the next call.
                try {
                    Ses().Teams->NactiTymy(cele(Souteze, "Kod souteze"));
                    if (Ses().Teams->JSeskupeni > 0)
                        AktSeskupeni = GroupingName(Ses(), Ses().Teams->JSeskupeni);
                } catch (...) {
                    WarnIgnored("NactiTymy");
                }
            }
            MinSout = Souteze.hasRow() ? cele(Souteze, "Kod souteze") : -1;
        }
    } catch (...) {
        WarnIgnored("ZmenaSouteze");
    }
    vZmeneSouteze_ = false;
}

void TUvod::NastavVybranouSoutez()
{
    // Stopped before the checks, so the countdown of the previous match ends even when the new
    // node is no season.
    CountdownActive = false;
    const QStandardItem* u = vybranyUzel();
    if (vNastaveniSouteze_ || !u || !Souteze.active())
        return;
    // In a grouped view a node with children is a group and not a season. In the plain view it is
    // enough that the node is not a sport.
    const bool skupiny = Volby.Pohled != TPohledStromu::Souteze && !Volby.Tenis;
    if (skupiny ? u->hasChildren() : !u->parent())
        return;
    vNastaveniSouteze_ = true;
    try {
        JdiNaSout();
        for (int n : {TipovaniFormNumber, Tipovani2FormNumber})
            if (auto* t = ExistingFormAs<TTipovaniOkno>(n))
                t->TSouteze = &Souteze;
        const bool nese = u->parent() && !u->hasChildren() && u->data(RoleDataUzlu).toInt() != 0;
        const int sport = cele(Souteze, "KodSport");
        if (nese)
            MStrelci->setText(SportHasPlayers(Ses(), sport) ? QStringLiteral("O hráčích") : QStringLiteral("Střelci"));
        if (Ses().Data)
            Ses().Data->NactiNastaveniTipu(sport, cele(Souteze, "Tipovani"));
        DecodeMatchFormat(Ses(), cele(Souteze, "JeKval"));
        Ses().Choice.TableZones = zonySouteze();
        XSoutezeStat = Ses().Data ? Ses().Data->VratIDStatu(pole(Souteze, "Stat")) : 0;
        NastavPrikazySouteze(nese);
        MKrizova->setText(ano(Souteze, "NeZapasy") ? QStringLiteral("Přehled") : QStringLiteral("Křížová"));
        // Has to come after NastavPrikazySouteze, which switches MKrizova off for a play-off
        // season; here it is switched on again when Det gives team ratings. PovolPrikazy is
        // repeated below because these states have changed since its last call.
        if (ano(Souteze, "JenPlayOff")) {
            XTabulka->setToolTip(QStringLiteral("O turnaji"));
            if (DetTeamRatings(cele(Souteze, "Det"))) {
                MKrizova->setText(QStringLiteral("Tabulka hodn."));
                MKrizova->setEnabled(true);
            } else {
                MKrizova->setEnabled(false);
            }
            XKriz->setEnabled(MKrizova->isEnabled());
        } else {
            XTabulka->setToolTip(QStringLiteral("Tabulka"));
            MHistorie->setEnabled(true);
        }
        PovolPrikazy();
    } catch (...) {
        WarnIgnored("NastavVybranouSoutez");
    }
    vNastaveniSouteze_ = false;
}

void TUvod::NastavPrikazySouteze(bool Value)
{
    if (!Souteze.active())
        return;
    bool en = Value;
    // A season without a name or a selected group turns the season commands off whatever Value
    // says.
    if (pole(Souteze, "Nazev").isEmpty() || JeVybranaSkupina())
        en = false;
    // m is the stricter condition, for commands that need matches: a season flagged NeZapasy keeps
    // its table and history but not its rounds and tips.
    const bool m = en && !ano(Souteze, "NeZapasy");
    const bool jenPlayOff = ano(Souteze, "JenPlayOff");
    const int sport = cele(Souteze, "KodSport");
    const int coZadat = cele(Souteze, "CoZadat");
    for (QAction* a : {TlZapasy, XZapasy, MMinule, MDalsiKolo, TlTipy})
        a->setEnabled(m);
    MPavouk->setEnabled(m && (ano(Souteze, "PlayOff") || jenPlayOff));
    MKrizova->setEnabled(en && !jenPlayOff);
    for (QAction* a : {MUmisteni, MHistorie, XTabulka, MStatistika})
        a->setEnabled(en);
    // The table command needs one of the windows it opens.
    if (!PoradiTymuOkno && !FormFactoryRegistered(InfoOTurnajiFormNumber) && !FormFactoryRegistered(ZadPoradiFormNumber))
        XTabulka->setEnabled(false);
    MStrelci->setEnabled(en && (EntryHasPlayers(coZadat) || SportHasPlayers(Ses(), sport)));
    MRozhodci->setEnabled(en && EntryHasReferees(coZadat));
    const bool grafy = !(en && !ano(Souteze, "ZadatDatum"));
    MGrafy->setEnabled(grafy);
    XGrafy->setEnabled(grafy);
    MSoupisky->setEnabled(sport != 303 && sport != 306);
    // Three X commands repeat the state of their M counterparts, so they have to be set after
    // them.
    XPavouk->setEnabled(MPavouk->isEnabled());
    XKriz->setEnabled(MKrizova->isEnabled());
    XHraci->setEnabled(MStrelci->isEnabled());
    PovolPrikazy();
}

TTableZones TUvod::zonySouteze()
{
    return {cele(Souteze, "Postup"), cele(Souteze, "UEFA"), cele(Souteze, "Sestup"), cele(Souteze, "Baraz")};
}

// The season a jump positioned becomes current and is remembered.
void TUvod::skokNaSoutez()
{
    // Expects Souteze to stand on the target already, as PrejdiNaSoutez and PrejdiNaSoutezKod
    // arrange with findKey.
    OmezSouteze();
    ZmenaSouteze();
    SetDefaultCursor();
    NeFiltry = false;
    JinaSoutez = true;
    PosliDal = false;
    // Remembered so that the next rebuild of the tree selects the season jumped to.
    Sout = cele(Souteze, "Kod souteze");
    SoutSez = cele(Souteze, "Sezona");
    Ses().Choice.TableZones = zonySouteze();
    // Released only now: during ZmenaSouteze above it kept JdiNaSout from moving the table back to
    // the node still selected in the tree.
    NeprechazejNaSoutez = false;
}

// A jump whose season is missing: the season stays (or is sought again) and the user is told.
void TUvod::skokNenalezen()
{
    JinaSoutez = true;
    NeFiltry = false;
    OmezSouteze();
    ZmenaSouteze();
    SetDefaultCursor();
    MessageDlg(QStringLiteral("Soutěž nebyla nalezena."), mtInformation, {mbOK});
    PosliDal = false;
}

// Kam is the step in seasons, negative for back. The season's own link, PredSout or DalSout, is
// preferred; without one the season of the same Liga and Sout is sought at Sezona + Kam, so -1
// from 2024 looks for 2023.
void TUvod::PrejdiNaSoutez(int Kam)
{
    if (!Souteze.active())
        return;
    NeprechazejNaSoutez = true;
    const int puvodni = cele(Souteze, "Kod souteze");
    Ses().Run.SeasonPositioned = false;
    NeFiltry = true;
    PosliDal = true;
    int cil = cele(Souteze, Kam < 0 ? "PredSout" : "DalSout");
    if (cil < 1)
        cil = CompetitionSeasonCode(Ses(), cele(Souteze, "Liga"), cele(Souteze, "Sout"), cele(Souteze, "Sezona") + Kam);
    Souteze.setIndexName(QString());
    if (cil > 0 && Souteze.findKey({cil})) {
        skokNaSoutez();
        return;
    }
    // The failed search may have moved the row, so the table returns to the starting season before
    // the user is told.
    Souteze.findKey({puvodni});
    skokNenalezen();
    Sout = cele(Souteze, "Kod souteze");
    SoutSez = cele(Souteze, "Sezona");
}

void TUvod::PrejdiNaSoutezKod(int Kod)
{
    if (Kod <= 0)
        return;
    NeprechazejNaSoutez = true;
    // With nothing selected the season is sought too, so the tree always shows the jump.
    const QStandardItem* u = vybranyUzel();
    if (!u || u->data(RoleDataUzlu).toInt() != Kod) {
        // The node is selected silently, since ZobrazeniChange would move the table by itself; the
        // jump does that further down.
        const QSignalBlocker ticho(Zobrazeni->selectionModel());
        QStandardItem* najity = nullptr;
        std::vector<QStandardItem*> fronta;
        for (int i = ModelStromu->rowCount() - 1; i >= 0; --i)
            fronta.push_back(ModelStromu->item(i));
        while (!fronta.empty() && !najity) {
            QStandardItem* it = fronta.back();
            fronta.pop_back();
            const int data = it->data(RoleDataUzlu).toInt();
            if (!it->hasChildren() && data == Kod) {
                najity = it;
            } else if (Volby.Tenis && std::any_of(Trojice.begin(), Trojice.end(), [&](const TTrojice& t) {
                           return t.obsahuje(data) && t.obsahuje(Kod);
                       })) {
                najity = it;
            }
            for (int i = it->rowCount() - 1; i >= 0; --i)
                fronta.push_back(it->child(i));
        }
        if (najity)
            Zobrazeni->setCurrentIndex(najity->index());
        else
            Zobrazeni->selectionModel()->clearCurrentIndex();
    }
    // The table is already there, so only the zones and commands are set again and the reloading
    // is spared.
    if (Souteze.active() && Souteze.hasRow() && cele(Souteze, "Kod souteze") == Kod) {
        Ses().Choice.TableZones = zonySouteze();
        NastavPrikazySouteze(true);
        return;
    }
    // Forgets the season handled last, so the next ZmenaSouteze does not take this one for already
    // done.
    MinSout = -1;
    Ses().Run.SeasonPositioned = false;
    NeFiltry = true;
    PosliDal = true;
    if (!Souteze.active())
        Souteze.open();
    Souteze.setIndexName(QString());
    if (Souteze.findKey({Kod}))
        skokNaSoutez();
    else
        skokNenalezen();
}

void TUvod::NactiZnovu()
{
    NaplnStromSoutezi();
    OmezSouteze();
    ZmenaSouteze();
}

void TUvod::OmezSouteze()
{
    SetDefaultCursor();
}

// ZmenaSouteze comes first, as the code read after it selects the teams. Loaded matches are
// dropped when they belong to another season. With Ukazat false the window is only reset and not
// shown.
void TUvod::UkazTabulku(bool Ukazat)
{
    ZmenaSouteze();
    const int kod = cele(Souteze, "Kod souteze");
    if (Ses().Teams)
        Ses().Teams->NactiTymy(kod);
    if (Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze != kod)
        Ses().Matches->ZrusZapasy();
    TPoradiTymuOkno* okno = PoradiTymuOkno;
    if (!okno)
        return;
    okno->JenMala = false;
    okno->Odkud = 0;
    okno->UkazOmezZapasy(false);
    okno->VypniOmezeniDatumu();
    if (Ukazat) {
        okno->Show();
        okno->FormActivate();
    }
}

// Leaves Tab on the index ISoutez with the range of the current season in force and the first row
// current; other matches stay invisible until the caller changes the range.
void TUvod::NastavZap(zdb::Table& Tab)
{
    if (!Souteze.active())
        return;
    const int kod = cele(Souteze, "Kod souteze");
    Tab.use(QStringLiteral("ISoutez"));
    Tab.setRange({kod}, {kod});
    Tab.first();
}

void TUvod::UkazSporty()
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    // Kept before the box is filled again, as filling replaces its items. If the sport from the
    // settings is not found, the old place is used, cut to the new length: place 7 with five
    // sports becomes 4.
    const int index = CBSport->currentIndex();
    TCodedList sporty;
    Ses().Data->NactiSporty(sporty, true);
    FillComboBox(CBSport, sporty);
    MSporty->clear();
    auto* skupina = new QActionGroup(MSporty);
    zdb::Table t(&Ses().Data->DBZon, QStringLiteral("SPORTY"));
    t.open();
    t.setIndexName(QStringLiteral("IPoradi"));
    for (t.first(); !t.eof(); t.next()) {
        const int kod = t.field(QStringLiteral("Kod")).asInt();
        QAction* a = MSporty->addAction(t.field(QStringLiteral("Sport")).asString());
        a->setCheckable(true);
        a->setData(kod);
        skupina->addAction(a);
        // Uses the same store as the tree builder, so a sport's picture is loaded by whichever
        // comes first. -1 means not loaded yet; 0 means no usable picture and gives no icon.
        int obr = ObrazkyStromu.ObrSporty.value(kod, -1);
        if (obr < 0) {
            const QByteArray blob = t.field(QStringLiteral("Obrazek")).asBytes();
            if (!blob.isEmpty()) {
                obr = ObrazkyStromu.PridejObrazek(blob);
                ObrazkyStromu.ObrSporty.insert(kod, obr);
            }
        }
        if (obr > 0)
            a->setIcon(QIcon(ObrazkyStromu.Obrazky[obr]));
    }
    if (CBSport->count() > 0) {
        int i = CBSport->findText(Ses().Settings.UvodSport);
        if (i < 0)
            i = std::min(index < 1 ? 0 : index, CBSport->count() - 1);
        CBSport->setCurrentIndex(i);
    }
}

// Reacts to a changed season code, not to each change of the field. The code is noted also while
// Spoustim is set, so the end of the start does not count the same season as new.
void TUvod::DBEdit1Change()
{
    if (Ses().Run.Closing || !Souteze.active() || NeZmena)
        return;
    const int kod = cele(Souteze, "Kod souteze");
    if (kod != posledniKodEditu_ && !Spoustim)
        ZmenaSouteze();
    posledniKodEditu_ = kod;
}

// Saving comes before the test for closing, so data is also kept when the window loses focus
// because the program ends. The steps after it concern a program that goes on.
void TUvod::FormDeactivate()
{
    if (Ses().Run.FirstStart)
        return;
    if (Ses().Data) {
        try {
            Ses().Data->SaveDataInForm(this);
            Ses().Data->SaveDataInForm(Ses().Data.get());
        } catch (...) {
            WarnIgnored("SaveDataInForm");
        }
    }
    if (Ses().Run.Closing)
        return;
    chranene([] { ObnovSeznamOken(); });
    // The table is put back on the selected node before other windows get it through TSouteze.
    if (!NeZmena)
        JdiNaSout();
    ZmenaSouteze();
    for (int n : {TipovaniFormNumber, Tipovani2FormNumber})
        if (auto* t = ExistingFormAs<TTipovaniOkno>(n))
            t->TSouteze = &Souteze;
    if (auto* p = ExistingFormAs<TPavoukOkno>(PavoukFormNumber))
        p->JeduZUvodniho = true;
}

void TUvod::UkazZadaniPoradi()
{
    if (QWidget* w = EnsureForm(ZadPoradiFormNumber))
        w->show();
}

// Picks the window by the kind of season: entry of the order for a sport without matches,
// tournament information for a play-off only season, the table for the rest. GoToSport runs before
// any of them is opened.
void TUvod::TlTabClick()
{
    JdiNaSout();
    if (pole(Souteze, "Nazev").isEmpty())
        return;
    const int sport = cele(Souteze, "KodSport");
    GoToSport(Ses(), sport);
    if (!SportHasMatches(Ses(), sport)) {
        UkazZadaniPoradi();
    } else if (ano(Souteze, "JenPlayOff")) {
        if (QWidget* w = EnsureForm(InfoOTurnajiFormNumber)) {
            if (auto* t = dynamic_cast<TInfoOTurnajiOkno*>(w))
                t->Zobraz();
            w->show();
        }
    } else {
        UkazTabulku(true);
    }
}

// Differs from TlTabClick in one thing: a play-off only season, and a season of sport 303 or 306
// with a play-off, opens the bracket. The other kinds end in the same windows.
void TUvod::OtevriVybranouSoutez()
{
    JdiNaSout();
    ZmenaSouteze();
    if (pole(Souteze, "Nazev").isEmpty())
        return;
    const int sport = cele(Souteze, "KodSport");
    GoToSport(Ses(), sport);
    if (!SportHasMatches(Ses(), sport)) {
        UkazZadaniPoradi();
        return;
    }
    if (ano(Souteze, "JenPlayOff") || ((sport == 303 || sport == 306) && ano(Souteze, "PlayOff"))) {
        if (QWidget* w = EnsureForm(PavoukFormNumber)) {
            if (auto* p = dynamic_cast<TPavoukOkno*>(w))
                p->JeduZUvodniho = true;
            w->show();
        }
        return;
    }
    TlTabClick();
}

void TUvod::Schovasout1Click()
{
    QStandardItem* u = vybranyUzel();
    // The flag is written to the current row of the table, so the row has to be the season of the
    // node; otherwise another season would be hidden.
    if (!u || !u->parent() || u->hasChildren() || !Souteze.active() ||
        u->data(RoleDataUzlu).toInt() != cele(Souteze, "Kod souteze"))
        return;
    Souteze.edit();
    Souteze.field(QStringLiteral("Nezobrazit")).setBool(true);
    Souteze.post();
    // Removes the node at once in place of a rebuild. Later builds leave the season out by its
    // Nezobrazit flag unless Skryte is on.
    u->parent()->removeRow(u->row());
}

void TUvod::SmazUzelSouteze(int Kod)
{
    // The first leaf that carries the season, wherever it stands.
    std::function<bool(QStandardItem*)> smaz = [&](QStandardItem* rodic) {
        // The search ends with the first removal, because removing a row shifts the numbers the
        // loop counts by. Top nodes have no parent item and are never removed, even if a sport
        // code equals Kod.
        for (int r = 0; r < rodic->rowCount(); ++r) {
            QStandardItem* u = rodic->child(r);
            if (!u->hasChildren() && u->parent() && u->data(RoleDataUzlu).toInt() == Kod) {
                rodic->removeRow(r);
                return true;
            }
            if (smaz(u))
                return true;
        }
        return false;
    };
    smaz(ModelStromu->invisibleRootItem());
}

void TUvod::ObnovSoutezeUvodu()
{
    if (Souteze.active())
        Souteze.refresh();
}

void TUvod::ZobrazeniChange(const QModelIndex& node)
{

    if (!node.isValid() || NeZobr)
        return;
    // The draw has to be chosen before JdiNaSout, which reads the chosen letter to find the
    // season. The repaint shows the new red letter.
    if (Volby.Tenis) {
        zvolTahZUzlu(ModelStromu->itemFromIndex(node));
        if (Kresleni.Selected_S || Kresleni.Selected_Q || Kresleni.Selected_D)
            Zobrazeni->viewport()->update();
    }
    if (Souteze.active() || Ses().Data) {
        JdiNaSout();
        ZmenaSouteze();
        ZobrazKdyZapasy();
    }
}

// Runs on the release of the button, which also comes between the two presses of a double click,
// and lifts the block set by ZobrazeniExpanded.
void TUvod::ZobrazeniClick()
{
    NeDbl = false;
}

void TUvod::ZobrazeniMouseDown(Qt::MouseButton button, int X, int Y)
{
    // Kept for ZobrazeniDblClick, which gets no position of its own.
    MX = X;
    MY = Y;
    if (button != Qt::LeftButton)
        return;
    if (TedExp) {
        TedExp = false;
        return;
    }
    // A press on a node's expand sign only expands it (the tree sees the press after this).
    const QModelIndex pod = Zobrazeni->indexAt(QPoint(X, Y));
    if (pod.isValid() && X < Zobrazeni->visualRect(pod).left() && ModelStromu->hasChildren(pod))
        return;
    // Looked up at a fixed x of 10, so a press anywhere across the row selects its node, also
    // right of the text.
    const QModelIndex i = Zobrazeni->indexAt(QPoint(10, Y));
    if (i.isValid())
        Zobrazeni->setCurrentIndex(i);
    if (!Volby.Tenis)
        return;
    const int w = Zobrazeni->viewport()->width();
    auto zvol = [&](bool s, bool q, bool d) {
        Kresleni.Selected_S = s;
        Kresleni.Selected_Q = q;
        Kresleni.Selected_D = d;
    };
    // The columns in which the letters are painted: in a viewport 400 wide S answers from 263 to
    // 276, Q from 278 to 291 and D from 293 to 306. A press elsewhere leaves the choice as it was.
    if (X > w - 138 && X < w - 123)
        zvol(true, false, false);
    else if (X > w - 123 && X < w - 108)
        zvol(false, true, false);
    else if (X > w - 108 && X < w - 93)
        zvol(false, false, true);
    const QStandardItem* u = vybranyUzel();
    // A letter the node does not have chooses nothing.
    if (u) {
        const QString t = u->text();
        if ((Kresleni.Selected_S && !t.contains(QLatin1String("@S"))) ||
            (Kresleni.Selected_Q && !t.contains(QLatin1String("@Q"))) ||
            (Kresleni.Selected_D && !t.contains(QLatin1String("@D"))))
            zvol(false, false, false);
    }
    // With no valid letter chosen the node's first one is taken. Otherwise the table is moved
    // here, because a press on another letter of the same node does not change the current node
    // and so raises no change event.
    if (!Kresleni.Selected_S && !Kresleni.Selected_Q && !Kresleni.Selected_D) {
        zvolTahZUzlu(u);
    } else {
        Zobrazeni->viewport()->update();
        JdiNaSout();
    }
}

void TUvod::ZobrazeniDblClick()
{
    QStandardItem* u = vybranyUzel();
    if (Volby.Tenis && u)
        zvolTahZUzlu(u);
    if (u && !u->hasChildren() && u->data(RoleDataUzlu).toInt() != 0) {
        // A double click within 30 pixels of the left edge folds the parent; elsewhere it opens
        // the season. NeDbl, set when an expansion moved the selection, blocks both.
        if (!TedExp && !NeDbl && MX < 30 && u->parent())
            Zobrazeni->collapse(u->parent()->index());
        else if (u->parent() && !NeDbl)
            OtevriVybranouSoutez();
    }
    NeDbl = false;
}

void TUvod::ZobrazeniKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QStandardItem* u = vybranyUzel();
    if (!u)
        return;
    // A group is folded or unfolded; a season with a code is opened as by a double click.
    if (u->hasChildren())
        Zobrazeni->setExpanded(u->index(), !Zobrazeni->isExpanded(u->index()));
    else if (u->data(RoleDataUzlu).toInt() != 0)
        OtevriVybranouSoutez();
}

void TUvod::ZobrazeniExpanded(const QModelIndex& node)
{
    if (NeZobr || !node.isValid())
        return;
    QStandardItem* u = ModelStromu->itemFromIndex(node);
    // An opened sport node leaves its name in SportZobrazit.
    if (!u->parent())
        SportZobrazit = u->text();
    auto tenisBezPovrchu = [this](const QStandardItem* s) {
        return s && !s->parent() && IsTennisName(s->text()) && !Volby.TenPov;
    };
    // For tennis without the surface layout, opening the sport or a node right under it selects
    // the last child. NeDbl is set first, so a double click that caused the opening does not go on
    // to open the newly selected season.
    if ((tenisBezPovrchu(u) || tenisBezPovrchu(u->parent())) && u->rowCount() > 0) {
        NeDbl = true;
        Zobrazeni->setCurrentIndex(u->child(u->rowCount() - 1)->index());
    }
}

void TUvod::OdRokuChange()
{
    // Set while rokOpusten corrects the box, so that correction is not taken for a change by the
    // user. A real change also leaves the week view.
    if (NemenRok)
        return;
    Volby.Tenis = false;
    ZmenaOd = true;
}

void TUvod::DoRokuChange()
{
    if (NemenRok)
        return;
    Volby.Tenis = false;
    ZmenaDo = true;
}

void TUvod::OdRokuExit()
{
    // The box being left is the one that gives way: with 2025 to 2023 the lower year becomes 2023.
    // DoRokuExit does the opposite and raises the upper year to the lower one.
    rokOpusten(OdRoku, std::min(OdRoku->value(), DoRoku->value()), ZmenaOd);
}

void TUvod::DoRokuExit()
{
    rokOpusten(DoRoku, std::max(OdRoku->value(), DoRoku->value()), ZmenaDo);
}

// A year box that was left keeps the range ordered; a changed range rebuilds the tree.
void TUvod::rokOpusten(QSpinBox* box, int hodnota, bool& zmena)
{
    NemenRok = true;
    box->setValue(hodnota);
    NemenRok = false;
    if (!zmena)
        return;
    // Cleared before the rebuild, so a second end of editing during or after it does not start
    // another one.
    zmena = false;
    NaplnStromSoutezi();
    OmezSouteze();
    ZmenaSouteze();
}
