#pragma once
// Saved analyses: frozen copies of the offer's work rows (TipVse) kept in TipVseA under the
// code of their row in UlozeneAnalyzy, with the settings they were made under, and the queries
// that compare them. Every copy goes over the shared column list in one INSERT ... SELECT.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace zdb {
class Database;
class Query;
}

// One row of UlozeneAnalyzy.
struct TZaznamAnalyzy {
    int KodAnalyzy = 0;
    QString UlozenaAnalyza;  // the description
    double Datum = 0;        // day it was saved
    QString Filtr;           // filter name without ".flt"; empty: none applied
    QString Souteze;         // competition list without ".sout"; empty: none
    double OdKdy = 0, DoKdy = 0;
    QVariant TypK;           // odds-kind code; null when the run did not choose one
};

// The offer's rows of analysis `kod` appended to TipVseA with every column but the row key Kod
// (nulls stay null). `bezPomocnych` leaves out the helper rows (Pom -2 and 3), as the batch and
// task runs store them. Returns the rows copied.
int UlozRadkyAnalyzy(zdb::Database& db, int kod, bool bezPomocnych = false);
// The stored rows of analysis `kod` appended to the offer's TipVse, their code kept.
int NactiRadkyAnalyzy(zdb::Database& db, int kod);
// Whether a stored row of `kod` has VkaD or VkaH above 0 (the offer then shows "cm D" and "cm H").
bool MaVkaAnalyzy(zdb::Database& db, int kod);

// Appends the analysis row, tags the offer's unsaved rows (IDAnalyzy 0) with its new code and
// stores them; one transaction. Returns the code.
int UlozAnalyzu(zdb::Database& db, const TZaznamAnalyzy& a, bool bezPomocnych);
std::optional<TZaznamAnalyzy> NactiAnalyzu(zdb::Database& db, int kod);

// Analyses saved on or before day `mez` deleted with their rows; returns the analyses deleted.
int SmazAnalyzyDo(zdb::Database& db, double mez);
// Every saved analysis with its rows.
void SmazVsechnyAnalyzy(zdb::Database& db);

// The most frequent matches of the range od..doDne among the rows that passed their filter
// (Pom 2) in the analyses `kody` (empty: every analysis): columns p, KodZapasu, Domaci, Hoste,
// Datum, KodSouteze, the most frequent first, ties by date. Codes go in bound, any number.
void NastavNejcastejsi(zdb::Query& q, double od, double doDne, const QList<int>& kody);
// The restriction as the lines of the query text kept for the hint: line 1 the first condition,
// each further line up to 100 conditions, each beginning with " or ".
QStringList RadkyOmezeni(const QList<int>& kody);
// Descriptions of the analyses among `kody` (all when empty) in which match `kodZapasu` passed.
QStringList AnalyzyZapasu(zdb::Database& db, int kodZapasu, const QList<int>& kody);
