// The scores typed into the cells of the cross table, and the typed matches saved as matches
// of the season.
#include "domain/standings/Krizova.h"

#include "domain/matches/ZapasUkladani.h"
#include "domain/standings/PoradiInterni.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <algorithm>

namespace {

// Turns the text typed into cross table cells into scores and stores each score as a played match.
// CtiSkoreBunky pulls tokens one by one from dalsiToken and fills a list of scores, or refuses the
// text. NectitelnyZapasZKrizove runs that parser over the whole input without writing anything and
// has to come first, because UlozZapasyZKrizove parses the texts again and does not test the
// result. The saving deletes old matches if asked, appends the new ones and resets the season's
// flags under one transaction.
enum Token { Konec = 0, Cislo = 1, Dvojtecka = 2, Carka = 3, Pismeno_P = 4, Mezera = 5, Jiny = 6 };

// Reads the token at `pos`: a run of digits is a number, every other character one token;
// past the text, and right after its last character, the end.
Token dalsiToken(const QString& t, int& pos, int& cislo)
{
    if (pos >= t.size())
        return Konec;
    const QChar c = t.at(pos);
    Token typ = Jiny;
    if (c.isDigit()) {
        // The cap keeps a long run of digits from overflowing int, while the loop still consumes
        // the whole run.
        cislo = 0;
        while (pos < t.size() && t.at(pos).isDigit())
            cislo = std::min(cislo * 10 + t.at(pos++).digitValue(), 100000);
        typ = Cislo;
    } else {
        ++pos;
        typ = c == QLatin1Char(':') ? Dvojtecka
              : c == QLatin1Char(',') ? Carka
              : (c == QLatin1Char('P') || c == QLatin1Char('p')) ? Pismeno_P
              : c == QLatin1Char(' ') ? Mezera
                                       : Jiny;
    }
    // A token that uses up the text is reported as the end, whatever it was, so a number in last
    // place would be lost without a character after it.
    return pos >= t.size() ? Konec : typ;
}

}  // namespace

bool CtiSkoreBunky(const QString& Text, std::vector<TSkoreBunky>& Skore)
{
    Skore.clear();
    // The added blank keeps the last number readable: "1:0" becomes "1:0 ", where 0 is still a
    // number and the blank is the end. An empty cell gives the end at once, hence no scores and
    // true.
    const QString t = Text + QLatin1Char(' ');
    int pos = 0, cislo = 0;
    Token tok = dalsiToken(t, pos, cislo);
    while (tok != Konec) {
        if (tok != Cislo)
            return false;
        TSkoreBunky s;
        s.Domaci = cislo;
        if (dalsiToken(t, pos, cislo) == Konec)  // the separator
            return false;
        if (dalsiToken(t, pos, cislo) != Cislo)
            return false;
        s.Hoste = cislo;
        // In "2:1P,0:0" the P marks the first score, the comma separates, and the next pass starts
        // at 0. In "3:0K" the K takes the separator's place and the text ends after it.
        tok = dalsiToken(t, pos, cislo);
        if (tok == Pismeno_P) {
            s.Prodlouzeni = true;
            tok = dalsiToken(t, pos, cislo);
        }
        Skore.push_back(s);
        if (tok == Konec)
            break;
        // Anything else separates this score from the next one.
        tok = dalsiToken(t, pos, cislo);
    }
    return true;
}

int NectitelnyZapasZKrizove(const std::vector<TZapasZKrizove>& Zapasy)
{
    std::vector<TSkoreBunky> skore;
    for (size_t i = 0; i < Zapasy.size(); ++i)
        if (!CtiSkoreBunky(Zapasy[i].Text, skore))
            return static_cast<int>(i);
    return -1;
}

void UlozZapasyZKrizove(Session& S, const TSezonaTabulky& s, const TUlozeniKrizove& U,
                        const std::vector<TZapasZKrizove>& Zapasy)
{
    TData& data = S.RequireData();
    const int kod = U.Soutez;
    zdb::Table z(&data.DBZon, QStringLiteral("Zapasy"));
    UseMatchTableOfCompetition(S, z, kod);
    zdb::Transaction tx(data.DBZon);
    if (U.Smazat) {
        z.use(QStringLiteral("ISoutez"));
        z.open();
        z.setRange({kod}, {kod});
        z.first();
        // The loop steps forward itself just for kept fixtures; after remove() it counts on the
        // cursor standing on the following row.
        while (!z.eof()) {
            const int k = z.field(QStringLiteral("KodZapasu")).asInt();
            if (U.Zustanou.contains(k)) {
                z.next();
                continue;
            }
            // Runs before remove(), since the team codes are read from the row about to go.
            SmazPrislusenstviZapasu(S, kod, k, z.field(QStringLiteral("KodDom")).asInt(),
                                    z.field(QStringLiteral("KodHos")).asInt());
            z.remove();
        }
        z.cancelRange();
    } else {
        z.open();
    }
    std::vector<TSkoreBunky> skore;
    for (const TZapasZKrizove& m : Zapasy) {
        // Relies on the check step having accepted the text, as the result is not tested here.
        CtiSkoreBunky(m.Text, skore);
        // One K anywhere in the cell makes all its scores awarded, each with a detail record of
        // its own.
        const bool kontumace = m.Text.contains(QLatin1Char('K'), Qt::CaseInsensitive);
        for (const TSkoreBunky& v : skore) {
            z.append();
            SetPackedByte(z.field(QStringLiteral("Casti")), static_cast<uint8_t>(U.Cast));
            z.field(QStringLiteral("KodDom")).setInt(m.Dom);
            z.field(QStringLiteral("KodHos")).setInt(m.Hos);
            z.field(QStringLiteral("GoluDomaci")).setInt(v.Domaci);
            z.field(QStringLiteral("GoluHoste")).setInt(v.Hoste);
            z.field(QStringLiteral("Odehrano")).setBool(true);
            z.field(QStringLiteral("PlayOff")).setBool(false);
            z.field(QStringLiteral("Soutez")).setInt(kod);
            z.field(QStringLiteral("Tip")).setString(QStringLiteral(" "));
            z.field(QStringLiteral("Prognoza")).setInt(0);
            TDetZapas det;
            det.Kontumace = kontumace;
            const int detail = kontumace ? data.UlozDetZapasu(det) : 0;
            z.field(QStringLiteral("Det")).setInt(detail);
            uint8_t vysl = 0;
            // The extra-time mark counts only if the season itself knows extra time.
            SetAfterExtraTime(vysl, s.Prodlouzeni && v.Prodlouzeni);
            SetMatchOutcome(vysl, v.Domaci, v.Hoste, detail);
            z.field(QStringLiteral("Vysledek")).setBytes(ByteVariant(vysl));
            // With U.Datum 100 and round 3 the match gets 103, unless the season enters dates,
            // when it stays 100.
            z.field(QStringLiteral("Datum")).setFloat(s.ZadatDatum ? U.Datum : U.Datum + U.Kolo);
            z.field(QStringLiteral("Kolo")).setInt(U.Kolo);
            z.post();
        }
    }
    // The season's stored table and tips no longer match its matches.
    data.DBZon.exec(QStringLiteral("UPDATE Souteze SET VsechnyOdehrany = ?, SpoctenaTabulka = ?, ZapsanoPoradi = ?, "
                                   "ProvedenaAnalyzaCelkem = ?, ZapsanPavouk = ? WHERE \"Kod souteze\" = ?"),
                    {true, false, false, false, false, kod});
    tx.commit();
}
