#pragma once
// Merging two grouping members: every reference to the replaced member moves onto the kept
// one. Each step is one UPDATE per table and field (with the replaced member's conflicting rows
// deleted first), so the merge costs a few statements whatever the size of the data.
#include <QString>
#include <QVariantList>
#include <optional>
#include <functional>
#include <vector>

class Session;

namespace zdb { class Database; }

// Season and league entries with codes from here on are left alone.
inline constexpr int KodyMimoZamenu = 999999100;
// The tennis player registers.
inline constexpr int TenisoveSeskupeni1 = 2398;
inline constexpr int TenisoveSeskupeni2 = 2399;

struct TPrikazZameny {
    QString Sql;
    QVariantList Parametry;
};

// Appends the statements that move `pole` of `tabulka` from code S to code N. With `klic` (the
// other fields of a unique key, possibly none) S's rows that would clash with a row of N are
// deleted first; `podminka` limits both statements.
void PridejPresun(std::vector<TPrikazZameny>& p, const QString& tabulka, const QString& pole, int N, int S,
                  const std::optional<QStringList>& klic = std::nullopt, const QString& podminka = {});

// What the statements depend on, read before anything is rewritten.
struct TOkolnostiZameny {
    bool JeTenis = false;      // the replaced member's last season is of a tennis sport
    bool TenisovyHrac = false; // the kept member is in grouping 2398 or 2399
    QString TabulkaZapasu = QStringLiteral("Zapasy");
};
TOkolnostiZameny ZjistiOkolnostiZameny(Session& S, zdb::Database& db, int NKodTymu, int StKodTymu);

// The statements of the whole merge in their order (the benchmark runs the same list raw).
std::vector<TPrikazZameny> PrikazyZameny(int NKodTymu, int StKodTymu, const TOkolnostiZameny& o);

// The steps, each run on the data module's database. They raise zdb::DbError on failure;
// ZtotozniTymy runs them in one transaction.
void ZamenTymVTymechAZapasech(Session& S, int NKodTymu, int StKodTymu, bool& JeTenis);  // league, season, matches, goals ...
void ZamenTymVGolech(Session& S, int NKodTymu, int StKodTymu);          // goals, line-ups, exclusions, squads, transfers
void ZamenTymVHracich(Session& S, int NKodTymu, int StKodTymu, const QString& TXT);  // players' clubs
void ZamenTymVPoradi(Session& S, int NKodTymu, int StKodTymu);
void ZamenTymVeSkupinach(Session& S, int NKodTymu, int StKodTymu);
void ZamenTymVInfo(Session& S, int NKodTymu, int StKodTymu);
void ZamenTymVZebr(Session& S, int NKodTymu, int StKodTymu);

// The whole rewrite in one transaction: all of it or nothing (the error is passed on).
// Nothing happens when both codes are equal.
void ZtotozniTymy(Session& S, int NKodTymu, int StKodTymu);
