/*
 * Lists the best marked players of a set of matches; ZapasyKola supplies the match codes of a
 * round. NejlepsiHraciZapasu walks the line-ups once, remembering each player with his mark while
 * t keeps the three highest, and then prints from memory one group per mark. Marks stay doubled
 * until they are printed.
 */
#include "domain/matches/NejHraci.h"

#include "store/DataVse.h"
#include "store/PackedFields.h"
#include "store/TableUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <array>
#include <utility>
#include <vector>

QStringList NejlepsiHraciZapasu(Session& S, const QList<int>& Zapasy)
{
    zdb::Database& db = S.RequireData().DBZon;
    // Every rated line-up row of the matches, in walking order: one range per match.
    std::vector<std::pair<int, int>> hodnoceni;   // (mark doubled, player)
    // Descending order, with 0 for a free slot. As only larger values enter, players with mark 0
    // are never listed.
    std::array<int, 3> t{0, 0, 0};
    zdb::Table sestavy(&db, QStringLiteral("SESTAVY"));
    sestavy.open();
    for (const int zapas : Zapasy) {
        sestavy.setRange({zapas}, {zapas});
        for (sestavy.first(); !sestavy.eof(); sestavy.next()) {
            const int v = PlayerMarkValue(PackedByte(sestavy.field(QStringLiteral("Karty"))));
            hodnoceni.emplace_back(v, sestavy.field(QStringLiteral("Hrac")).asInt());
            // Repeats take up slots of their own: 14, 14, 12 fills all three, and with 14, 14, 14,
            // 12 the 12 no longer gets in.
            if (v > t[0]) {
                t = {v, t[0], t[1]};
            } else if (v > t[1]) {
                t = {t[0], v, t[1]};
            } else if (v > t[2]) {
                t[2] = v;
            }
        }
    }
    // Each value once.
    if (t[2] == t[1])
        t[2] = 0;
    // Zeroed slots are skipped when printing, so 14, 14, 12 leaves the groups 14 and 12.
    if (t[1] == t[0])
        t[1] = 0;
    if (t[2] == t[0])
        t[2] = 0;
    QStringList radky;
    for (const int hodnota : t) {
        if (hodnota == 0)
            continue;
        bool prvni = true;
        for (const auto& [v, hrac] : hodnoceni) {
            if (v != hodnota)
                continue;
            const QString jmeno = S.Data->VratHrace(hrac, true);
            // Halving restores the mark, so a stored 14 prints as 7.
            radky << (prvni ? QString::number(hodnota / 2) + QStringLiteral("  ") : QStringLiteral("    ")) + jmeno;
            prvni = false;
        }
        radky << QString();
    }
    // Drops the separator after the last group; without any marks the list is empty and there is
    // nothing to remove.
    if (!radky.isEmpty())
        radky.removeLast();
    return radky;
}

QList<int> ZapasyKola(Session& S, int Soutez, int Kolo)
{
    zdb::Database& db = S.RequireData().DBZon;
    QList<int> zapasy;
    zdb::Table t(&db, QStringLiteral("Zapasy"));
    // The table is chosen before the index and range are set, as both apply to the table finally
    // used.
    UseMatchTableOfCompetition(S, t, Soutez);
    t.setIndexName(QStringLiteral("ISoutez"));
    if (!t.active())
        t.open();
    t.setRange({Soutez}, {Soutez});
    // The range covers the whole season, so the round is tested row by row.
    for (t.first(); !t.eof(); t.next())
        if (t.field(QStringLiteral("Kolo")).asInt() == Kolo)
            zapasy << t.field(QStringLiteral("KodZapasu")).asInt();
    return zapasy;
}
