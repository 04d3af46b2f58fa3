/*
 * Counts how earlier matches of a season ended when their odds on the same tip were close to a
 * given value, and presents the shares as text. SpoctiJakKoncilKurs does the counting without
 * touching a widget: it first loads the season's odds into a map, then walks the played matches
 * and looks each one up. The form's Spocti sets its own label and passes title and text on to
 * another window when that one exists.
 */
#include "tips/JakKoncilKurs.h"

#include "common/FormRegistry.h"
#include "common/Odds.h"
#include "common/PackedFields.h"
#include "common/SportPom.h"
#include "data/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "shell/Nastaveni.h"
#include "shell/Sousede.h"
#include "tips/TipKursy.h"

#include <QLabel>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <cmath>
#include <unordered_map>

// The tolerance is in hundredths of the odds: four percent of them rounded to a whole number, plus
// 0.1. Odds of 3.90 give 15.6, rounded to 16, so 16.1; odds of 2.00 give 8.1, which lets 1.92 to
// 2.08 through.
double ToleranceKursu(double Kurs)
{
    return double(ztext::delphiRound(static_cast<long double>(4 * Kurs))) + 0.1;
}

TJakKoncilKurs SpoctiJakKoncilKurs(int Tip, double Datum, double Kurs, int Zapas, int Kancelar)
{
    TJakKoncilKurs v;
    v.Titulek = QStringLiteral("V soutěži - tip ") + TipToText(Tip) + QStringLiteral(", kurs ") +
                ztext::formatFloat(QStringLiteral("0.00"), Kurs);
    int soutez = 0;
    QString tabulka;
    if (Data && Data->JdiNaZapas(Zapas)) {
        soutez = Data->TabZapasy.field(QStringLiteral("Soutez")).asInt();
        tabulka = Data->TabZapasy.tableName();
    }
    // Tip indexes the odds of a match in the callback below, so a value outside 1 to 6 must not
    // get there. It ends with the empty result, as an unknown match does.
    if (soutez != 0 && Tip >= 1 && Tip <= 6) {
        const double t = ToleranceKursu(Kurs);
        const double den = std::floor(Datum);
        std::unordered_map<int, double> kursy;
        LatestOddsOfSeason(tabulka, soutez, 0, [&](int z, const TSkutKursy& o, bool, bool) { kursy[z] = o[Tip]; },
                           Kancelar);
        zdb::Database& db = Data->DBZon;
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, Datum, GoluDomaci, GoluHoste, Vysledek FROM %1 "
                                                     "WHERE Soutez = ?1 AND Odehrano ORDER BY Datum, Cas, KodZapasu")
                                          .arg(zdb::Database::quoted(tabulka)));
        sqlite3_bind_int(st, 1, soutez);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double datum = sqlite3_column_double(st, 1);
            // Whole days are compared, so a match played on the day of Datum stays out even when
            // it began earlier that day.
            if (!(std::floor(datum) < den) || !IsBeforeAsOfDate(datum))
                continue;
            const auto it = kursy.find(sqlite3_column_int(st, 0));
            // A match without odds gets 0.0 and drops out at the next condition.
            const double k = it == kursy.end() ? 0.0 : it->second;
            // The guard keeps decimal boundaries inside (3.90 against 4.061 is exactly 16.1).
            if (k <= 0.9 || 100 * std::fabs(k - Kurs) > t + 1e-9)
                continue;
            const int gd = sqlite3_column_int(st, 2), gh = sqlite3_column_int(st, 3);
            const int r = BajtVysledku(st, 4);
            // A match decided in extra time or on penalties counts as a draw whatever its final
            // score: 3:2 after extra time adds to Remiza.
            if (gd != gh && !AfterExtraTime(r) && !OnPenalties(r))
                ++(gh > gd ? v.Hoste : v.Domaci);
            else
                ++v.Remiza;
        }
        sqlite3_reset(st);
    }
    const int n = v.Domaci + v.Remiza + v.Hoste;
    // Also keeps podil from being called with a zero total.
    if (n == 0)
        v.Text = QStringLiteral("Dosud nenastalo");
    else {
        auto podil = [n](int x) { return QString::number(PercentOf(x, n)); };
        v.Text = QStringLiteral("Domácí ") + QString::number(v.Domaci) + QStringLiteral(" (") + podil(v.Domaci) +
                 QStringLiteral("%), Remíza ") + QString::number(v.Remiza) + QStringLiteral(" (") + podil(v.Remiza) +
                 QStringLiteral("%), Hosté ") + QString::number(v.Hoste) + QStringLiteral(" (") + podil(v.Hoste) +
                 QStringLiteral("%)");
    }
    return v;
}

TFJakKoncilKurs::TFJakKoncilKurs(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FJakKoncilKurs"));
    setCaption(QStringLiteral("W rozgrywce"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* l = new QVBoxLayout(this);
    LPosledni = new QLabel(this);
    LPosledni->setObjectName(QStringLiteral("LPosledni"));
    l->addWidget(LPosledni);
    FormCreate();
}

TFJakKoncilKurs::~TFJakKoncilKurs() = default;

TJakKoncilKurs TFJakKoncilKurs::Spocti(int Tip, double Datum, double Kurs, int Zapas, int Kancelar)
{
    MamTip = Tip;
    MamKurs = Kurs;
    LPosledni->setText(TipToText(Tip) + QStringLiteral(" : ") + ztext::formatFloat(QStringLiteral("0.00"), Kurs));
    const TJakKoncilKurs v = SpoctiJakKoncilKurs(Tip, Datum, Kurs, Zapas, Kancelar);
    if (auto* n = ExistingFormAs<TTipyNaVikendOkno>(22))
        n->UkazJakKoncilKurs(v.Titulek, v.Text);
    return v;
}

void TFJakKoncilKurs::FormClose(TCloseAction& action)
{
    action = GlobalSettings.UvolnitOkna ? caFree : caHide;
}

void RegisterJakKoncilKursForm()
{
    RegisterFormFactory(JakKoncilKursFormNumber, [] { return new TFJakKoncilKurs; });
}
