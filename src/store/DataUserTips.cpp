// The user's own tips (UserT.db): reading, storing with their evaluation, withdrawing, the
// exchange of sides, and the list of tips the tips web service receives.
#include "store/DataVse.h"
#include "store/TipDeletion.h"

#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/WebText.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace {

const QString fU = QStringLiteral("U");
const QString fSablona = QStringLiteral("Sablona");
const QString fZapas = QStringLiteral("Zapas");
const QString fSazka = QStringLiteral("Sazka");
const QString fTip = QStringLiteral("Tip");
const QString fVyslo = QStringLiteral("Vyslo");
const QString fOdehrano = QStringLiteral("Odehrano");
const QString fD = QStringLiteral("D");
const QString fH = QStringLiteral("H");
const QString fS = QStringLiteral("S");
const QString fDat = QStringLiteral("Dat");
const QString iZ = QStringLiteral("IZ");

// Master code kinds of PakHlavniKod.
constexpr int MasterMatch = 1, MasterTeam = 2, MasterSeason = 3;
// Longest comment the service takes.
constexpr int LongestComment = 300;

// A single space counts as no tip because UzTip returns it when no row exists, so that answer can
// be passed back to ZapisUzTip unchanged.
bool isNoTip(const QString& tip) { return tip.isEmpty() || tip == QLatin1String(" "); }

// Keeps three states apart: an empty text leaves the result null, "True" stores true, and any
// other text stores false.
void setResultText(zdb::Field& f, const QString& text)
{
    if (text.isEmpty())
        f.setNull();
    else
        f.setBool(text == QLatin1String("True"));
}

// Copies the match's season, teams and date into the tip row; TabZapasy stands on the match.
void copyMatch(zdb::Table& tip, zdb::Table& zapas)
{
    tip.field(fS).setInt(zapas.field(QStringLiteral("Soutez")).asInt());
    tip.field(fD).setInt(zapas.field(QStringLiteral("KodDom")).asInt());
    tip.field(fH).setInt(zapas.field(QStringLiteral("KodHos")).asInt());
    // Only the whole day is kept, so 45500.75 is stored as 45500.
    tip.field(fDat).setFloat(std::floor(zapas.field(QStringLiteral("Datum")).asFloat()));
}

}  // namespace

QString TipDeletionFile(Session& S) { return S.Folders.Data + QStringLiteral("/delete.tmp"); }

// Builds one game element. The last four texts go through a single arg call, which fills their
// markers in one pass; in chained calls, an encoded sequence such as %2C inside com would be taken
// for marker 2 and overwritten. The deletion flag only decides whether a space stands before the
// closing slash.
QString TipGameEntry(int id, int comp, int h, int a, int bteam, const QString& bet, const QString& com,
                     const QString& sila, bool deletion)
{
    return QStringLiteral("<game id=\"%1\" comp=\"%2\" h=\"%3\" a=\"%4\" bet_id=\"1\" bteam=\"%5\" bet=\"%6\""
                          " com=\"%7\" sila=\"%8\"%9/>")
        .arg(id)
        .arg(comp)
        .arg(h)
        .arg(a)
        .arg(bteam)
        .arg(bet, com, sila, deletion ? QString() : QStringLiteral(" "));
}

namespace {

// Throws when opening, writing or flushing fails, so a caller that gets control back knows the
// withdrawal was handed to the file. ZapisUzTip depends on this before it removes the row.
void appendDeletionText(Session& S, const QString& text)
{
    QFile f(TipDeletionFile(S));
    const QByteArray entry = ztext::toCp1250(text);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(entry) != entry.size() || !f.flush())
        throw Vyj(QStringLiteral("Odvolání odeslaného tipu nelze zapsat do souboru %1: %2")
                      .arg(f.fileName(), f.errorString()));
}

// A withdrawal is marked by bteam -1, bet -1, strength 0 and an empty comment. The flag is
// inverted on the way because TipGameEntry writes the space only when its deletion argument is
// false.
QString deletionEntry(int id, int comp, int h, int a, bool mezeraPredLomitkem)
{
    return TipGameEntry(id, comp, h, a, -1, QStringLiteral("-1"), {}, QStringLiteral("0"), !mezeraPredLomitkem);
}

}  // namespace

// Expects codes already translated by PakHlavniKod, unlike AppendTipDeletions, which takes the
// local codes and translates them itself.
void AppendTipDeletion(Session& S, int id, int comp, int h, int a)
{
    appendDeletionText(S, deletionEntry(id, comp, h, a, false));
}

void AppendTipDeletions(Session& S, const std::vector<TOdvolanyTip>& tipy, bool mezeraPredLomitkem)
{
    // Opening for append would create the file, so an empty list must leave before that.
    if (tipy.empty())
        return;
    QString text;
    for (const TOdvolanyTip& t : tipy)
        text += deletionEntry(S.Data->PakHlavniKod(MasterMatch, t.Zapas), S.Data->PakHlavniKod(MasterSeason, t.S),
                              S.Data->PakHlavniKod(MasterTeam, t.D), S.Data->PakHlavniKod(MasterTeam, t.H),
                              mezeraPredLomitkem);
    // The entries are joined first and appended by one call, so a failing code translation leaves
    // the file untouched.
    appendDeletionText(S, text);
}

// Looks up the tip of user 0 in the current template; bet type 0 stands for the default odds type.
// When no row is found Vysel keeps the value the caller gave it, so the caller must set it
// beforehand.
QString TData::UzTip(int Zapas, int TK, bool& Vysel)
{
    zdb::Table& t = TabUzTipy.use();
    if (TK == 0)
        TK = DefaultOddsType(S);
    if (!t.findKey({0, S.Choice.TipTemplate, Zapas, TK}))
        return QStringLiteral(" ");
    Vysel = t.field(fVyslo).asBool() && t.field(fOdehrano).asBool();
    return t.field(fTip).asString();
}

// Works in two ways. With VyhodnotVsechnySablony it only re-evaluates the tips already stored for
// the match, in whatever template, and ignores Tip and TK. Otherwise it writes the one row of the
// current template and bet type, and an empty tip ends in that row being removed.
void TData::ZapisUzTip(int Zapas, int TK, const QString& Tip, int Vysl, bool Odehrano, int DZ,
                       bool VyhodnotVsechnySablony)
{
    zdb::Table& t = TabUzTipy;
    if (!t.active())
        t.open();
    if (TK == 0)
        TK = DefaultOddsType(S);
    zdb::Table& z = TabZapasy;
    // Moves TabZapasy to the match, which copyMatch reads below. If the match is not found, the
    // tip rows keep the season, teams and date they have.
    const bool mamZapas = JdiNaZapas(Zapas);
    if (mamZapas && !z.editing())
        z.refresh();

    if (VyhodnotVsechnySablony) {
        const QString index = t.indexName();
        t.cancelRange();
        t.setIndexName(iZ);
        // The search stops at the first row of the match or, if there is none, at a later one, so
        // the loop condition has to compare the match code before each edit.
        t.findNearest({Zapas});
        while (!t.eof() && t.field(fZapas).asInt() == Zapas) {
            t.edit();
            if (mamZapas)
                copyMatch(t, z);
            t.field(fOdehrano).setBool(Odehrano);
            // The result comes from the tip stored in this row, not from the Tip argument, since
            // templates may hold different tips for the same match.
            setResultText(t.field(fVyslo), TipResultText(Vysl, t.field(fTip).asString(), Odehrano, DZ));
            t.post();
            t.next();
        }
        t.setIndexName(index);
        return;
    }

    t.use();
    // Editing the found row instead of appending keeps one row for each combination of user,
    // template, match and bet type.
    if (t.findKey({0, S.Choice.TipTemplate, Zapas, TK}))
        t.edit();
    else
        t.append();
    if (mamZapas)
        copyMatch(t, z);
    t.field(fU).setInt(0);
    t.field(fOdehrano).setBool(Odehrano);
    t.field(fZapas).setInt(Zapas);
    t.field(fSablona).setInt(S.Choice.TipTemplate);
    t.field(fSazka).setInt(TK);
    t.field(fTip).setString(Tip);
    setResultText(t.field(fVyslo), TipResultText(Vysl, Tip, Odehrano, DZ));
    t.post();
    // A real tip is finished here. For a missing one the row has just been posted with the match's
    // current season and teams, and the deletion entry below reads its codes from there.
    if (!isNoTip(Tip))
        return;
    // A withdrawn tip the service already knows must reach it as a deletion; without that
    // record the row is kept.
    if (t.field(QStringLiteral("Odeslano")).asBool())
        AppendTipDeletion(S, PakHlavniKod(MasterMatch, Zapas), PakHlavniKod(MasterSeason, t.field(fS).asInt()),
                          PakHlavniKod(MasterTeam, t.field(fD).asInt()), PakHlavniKod(MasterTeam, t.field(fH).asInt()));
    t.remove();
}

// Brings stored tips into line after the match's home and away teams were exchanged. With home 7
// and away 9 now in TabZapasy, a row still holding D 9 and H 7 gets D 7, H 9 and the mirrored tip.
void TData::ProhodUzTip(int KZ)
{
    if (!JdiNaZapas(KZ))
        return;
    TabZapasy.refresh();
    const int dom = TabZapasy.field(QStringLiteral("KodDom")).asInt();
    const int hos = TabZapasy.field(QStringLiteral("KodHos")).asInt();
    zdb::Table& t = TabUzTipy.use(iZ);
    t.findNearest({KZ});
    for (; !t.eof() && t.field(fZapas).asInt() == KZ; t.next()) {
        // Only rows with exactly the reverse pair are changed, so a converted row is left alone
        // when the method runs again.
        if (t.field(fD).asInt() != hos || t.field(fH).asInt() != dom)
            continue;
        const QString tip = t.field(fTip).asString();
        if (tip != QLatin1String("1") && tip != QLatin1String("10") && tip != QLatin1String("02")
            && tip != QLatin1String("2"))
            continue;
        // A row that cannot be written is cancelled and the walk goes on; a failing cancel is
        // swallowed too, so one bad row does not stop the others.
        try {
            t.edit();
            t.field(fD).setInt(dom);
            t.field(fH).setInt(hos);
            t.field(fTip).setString(MirrorTipText(tip));
            t.post();
        } catch (const std::exception&) {
            try {
                t.cancel();
            } catch (const std::exception&) {
            }
        }
    }
    t.setIndexName(QString());
}

// Picks a template code by rank: a name match for leagues 2722 and 2723, then a name containing
// "výchoz", then the last row of the sport. With codes 4, 6 and 9, where 4 carries "výchoz", the
// result is 4; without that mark it is 9. A sport with no rows gives 0.
int TData::VratDefTipovani(int Sport, int Liga)
{
    zdb::Table& t = TabNastTip.use();
    t.findNearest({Sport});
    int liga = 0, vychozi = 0, posledni = 0;
    const bool ctyrhry = Liga == 2722 || Liga == 2723;
    for (; !t.eof() && t.field(QStringLiteral("Sport")).asInt() == Sport; t.next()) {
        const int kod = t.field(QStringLiteral("Kod")).asInt();
        const QString nazev = t.field(QStringLiteral("Nazev")).asString();
        if (ctyrhry && (nazev.contains(QLatin1String(" D")) || nazev.contains(QStringLiteral("tyřh"))))
            liga = kod;
        if (nazev.contains(QStringLiteral("výchoz")))
            vychozi = kod;
        posledni = kod;
    }
    return liga > 0 ? liga : vychozi > 0 ? vychozi : posledni;
}

// Puts the stored withdrawals first and then one entry for each tip that may still be sent.
// Nothing is marked as sent here: the caller passes the filled Odeslane to PotvrdOdeslaniTipu once
// the upload has succeeded.
QString TData::VratTipyXML(TTipyKOdeslani* Odeslane)
{
    TTipyKOdeslani seznam;
    QFile soubor(TipDeletionFile(S));
    if (soubor.exists()) {
        if (!soubor.open(QIODevice::ReadOnly))
            throw Vyj(QStringLiteral("Soubor odvolaných tipů %1 nelze přečíst: %2")
                          .arg(soubor.fileName(), soubor.errorString()));
        // The bytes are kept exactly as read, because PotvrdOdeslaniTipu later compares them with
        // the start of the file. Line breaks are removed only from the decoded copy.
        seznam.Smazani = soubor.readAll();
        if (soubor.error() != QFileDevice::NoError)
            throw Vyj(QStringLiteral("Soubor odvolaných tipů %1 nelze přečíst: %2")
                          .arg(soubor.fileName(), soubor.errorString()));
    }
    QString vysledek = ztext::fromCp1250(seznam.Smazani);
    vysledek.remove(QLatin1Char('\r'));
    vysledek.remove(QLatin1Char('\n'));

    static const QStringList tipy{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("02"),
                                  QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("12")};
    const double ted = Now();
    zdb::Table& t = TabUzTipy.use(QStringLiteral("IDat"));
    t.findNearest({Today(), 0});
    for (; !t.eof(); t.next()) {
        const int zapas = t.field(fZapas).asInt();
        const QString tip = t.field(fTip).asString();
        // JdiNaZapas stands last because it moves TabZapasy; rows refused by the cheaper tests do
        // not cause that lookup.
        if (t.field(fSablona).asInt() != S.Choice.TipTemplate || t.field(QStringLiteral("NeOdeslat")).asBool()
            || !tipy.contains(tip) || t.field(fSazka).asInt() > 1 || !JdiNaZapas(zapas))
            continue;
        zdb::Table& z = TabZapasy;
        const double cas = z.field(QStringLiteral("Cas")).asFloat();
        // The start is the whole day plus the day fraction of the time, so 45500 and 0.75 give
        // 45500.75. A match starting exactly now is already left out.
        if (std::floor(z.field(QStringLiteral("Datum")).asFloat()) + (cas - std::floor(cas)) <= ted)
            continue;
        const int id = PakHlavniKod(MasterMatch, zapas);
        const int comp = PakHlavniKod(MasterSeason, z.field(QStringLiteral("Soutez")).asInt());
        const int h = PakHlavniKod(MasterTeam, z.field(QStringLiteral("KodDom")).asInt());
        const int a = PakHlavniKod(MasterTeam, z.field(QStringLiteral("KodHos")).asInt());
        // A tip lacking one of the four master codes is left out of Radky as well, so it is not
        // marked as sent and can go out later.
        if (id < 1 || comp < 1 || h < 1 || a < 1)
            continue;
        // Only the six listed tips get this far, so the starting value 12 remains for the tip "12"
        // alone.
        int bteam = 12;
        if (tip == QLatin1String("1") || tip == QLatin1String("10"))
            bteam = h;
        else if (tip == QLatin1String("2") || tip == QLatin1String("02"))
            bteam = a;
        else if (tip == QLatin1String("0"))
            bteam = 0;
        // The comment is cut before encoding; cutting afterwards could split a percent sequence.
        // The encoded text may therefore be longer than the limit.
        const QString koment = SanitizeWebText(t.field(QStringLiteral("K")).asString().left(LongestComment));
        const QString com = QString::fromLatin1(UrlEncode(ztext::toCp1250(koment)));
        const zdb::Field& hodn = t.field(QStringLiteral("Hodn"));
        const QString sila = hodn.isNull() || hodn.asInt() == 3 ? QStringLiteral("0") : QString::number(hodn.asInt());
        vysledek += TipGameEntry(id, comp, h, a, bteam, tip == QLatin1String("02") ? QStringLiteral("20") : tip, com,
                                 sila, false);
        seznam.Radky.push_back({t.field(fU).asInt(), t.field(fSablona).asInt(), zapas, t.field(fSazka).asInt()});
    }
    TabRozpIKod.setIndexName(QString());
    if (Odeslane)
        *Odeslane = std::move(seznam);
    return vysledek;
}

// Call this only after a successful upload, with the list VratTipyXML filled. The rows are marked
// in one transaction before the withdrawal file is touched, so a database error leaves the file
// whole.
void TData::PotvrdOdeslaniTipu(const TTipyKOdeslani& Odeslane)
{
    {
        zdb::Transaction tx(DBZon);
        for (const auto& k : Odeslane.Radky)
            DBZon.exec(QStringLiteral("UPDATE UserT SET Odeslano = 1 WHERE U = ? AND Sablona = ? AND Zapas = ? AND Sazka = ?"),
                       {k.U, k.Sablona, k.Zapas, k.Sazka});
        tx.commit();
    }
    if (Odeslane.Smazani.isEmpty())
        return;
    QFile soubor(TipDeletionFile(S));
    if (!soubor.open(QIODevice::ReadOnly))
        return;
    const QByteArray ted = soubor.readAll();
    soubor.close();
    // Withdrawals appended while the upload was on their way were not sent: they stay.
    if (!ted.startsWith(Odeslane.Smazani))
        return;
    // If 120 bytes were sent and the file now has 180, the last 60 are the withdrawals still
    // waiting.
    const QByteArray zbytek = ted.mid(Odeslane.Smazani.size());
    if (zbytek.isEmpty()) {
        soubor.remove();
        return;
    }
    // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier
    // withdrawals in place instead of a truncated file.
    QSaveFile novy(TipDeletionFile(S));
    if (novy.open(QIODevice::WriteOnly) && novy.write(zbytek) == zbytek.size())
        novy.commit();
}
