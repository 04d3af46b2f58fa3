/*
 * Shows the results of one competition by round in a grid: percentage shares in row 0, headings in
 * row 1, then a row for each round that has results and, if there are odds, a last row with their
 * averages. ProjedSoutez does all the filling, and showing the window, stepping a season and
 * changing the match part all lead to it. KodS holds the competition on display and is the
 * starting point of a season step. The two match part controls are kept in an ini file between
 * windows.
 */
#include "ui/standings/BilanceSout.h"
#include "ui/common/SeasonStep.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Sekce = QStringLiteral("FBilanceSout");

// Put together on each call, so the path follows the program folder of the session.
QString nastaveni() { return ztext::joinPath(Ses().Folders.Program, QStringLiteral("Zondal_Settings.ini")); }

}  // namespace

TFBilanceSout::TFBilanceSout(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FBilanceSout"));
    setCaption(QStringLiteral("Bilans"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Mrizka = new StringGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColCount(4);
    Mrizka->setRowCount(3);
    Mrizka->setFixedRows(2);
    for (int c = 0; c < 4; ++c)
        Mrizka->setColWidth(c, 50);
    l->addWidget(Mrizka, 1);
    auto* panel = new QWidget(this);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(2, 2, 2, 2);
    Pred = SeasonStepButton(panel, false);
    Za = SeasonStepButton(panel, true);
    PrvniCast = new QCheckBox(QStringLiteral("Część meczu"), panel);
    PrvniCast->setObjectName(QStringLiteral("PrvniCast"));
    CHry = new QSpinBox(panel);
    CHry->setObjectName(QStringLiteral("CHry"));
    CHry->setRange(1, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{Pred, Za, PrvniCast, CHry})
        h->addWidget(w);
    h->addStretch();
    l->addWidget(panel);
    resize(240, 420);

    // Read before the signals are connected: setting CHry emits valueChanged, which would
    // otherwise start a calculation inside the constructor.
    const IniFile ini(nastaveni());
    PrvniCast->setChecked(ini.readBool(Sekce, QStringLiteral("PrvniCast"), false));
    CHry->setValue(ini.readInteger(Sekce, QStringLiteral("CHry"), 1));

    connect(Pred, &QToolButton::clicked, this, [this] { PredClick(); });
    connect(Za, &QToolButton::clicked, this, [this] { ZaClick(); });
    connect(PrvniCast, &QCheckBox::clicked, this, [this] { PrvniCastClick(); });
    connect(CHry, &QSpinBox::valueChanged, this, [this] { PrvniCastClick(); });
    Mrizka->onGetAlignment = [](int, int, Qt::Alignment& a) { a = Qt::AlignCenter; };
    // Columns sort as numbers; "12." of the round column reads 12.
    Mrizka->onGetFormat = [](int, GridSortFormat& f) { f = GridSortFormat::Custom; };
    // Text that is no number, such as the "-" of round 0 or an empty cell, counts as -1 and so
    // sorts below a count of 0.
    Mrizka->onCustomCompare = [](const QString& s1, const QString& s2, int& r) {
        auto n = [](QString t) {
            t.remove(QLatin1Char('.'));
            bool ok = false;
            const double v = t.toDouble(&ok);
            return ok ? v : -1.0;
        };
        const double a = n(s1), b = n(s2);
        r = a < b ? -1 : a > b ? 1 : 0;
    };
    FormCreate();
}

void TFBilanceSout::FormShow()
{
    ApplyGridLook(*Mrizka);
    // The competition open elsewhere takes precedence; KodS serves only when that hook is not set.
    ProjedSoutez(SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : KodS);
}

void TFBilanceSout::FormClose(TCloseAction& action)
{
    // The window is destroyed on closing, so the controls' values have to be stored here for the
    // next one.
    IniFile ini(nastaveni());
    ini.writeBool(Sekce, QStringLiteral("PrvniCast"), PrvniCast->isChecked());
    ini.writeInteger(Sekce, QStringLiteral("CHry"), CHry->value());
    ini.save();
    action = caFree;
}

// Rebuilds the whole grid for the competition. The headings are written before anything is
// counted, so a competition without results shows them above one empty row.
void TFBilanceSout::ProjedSoutez(int Kod)
{
    // Override cursors stack, so each one needs its restore at the end; a return added in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    KodS = Kod;
    if (GoToCompetition(Ses(), Kod))
        setCaption(CompetitionName(Ses(), Kod));
    Mrizka->setRowCount(3);
    Mrizka->setRowTexts(0, {QString(), QString(), QString(), QString()});
    Mrizka->setRowTexts(1, {QStringLiteral("Kolo"), QStringLiteral("+"), QStringLiteral("="), QStringLiteral("-")});
    Mrizka->clearRow(2);
    TVolbyBilanceSouteze v;
    v.Cast = PrvniCast->isChecked();
    v.Hra = int(std::lround(CHry->value()));
    v.KurzTipu = KurzTipu;
    const TBilanceSouteze b = SpoctiBilanciSouteze(Ses(), Kod, v);
    const auto& pocty = b.Pocty;
    const auto& sumaKurzu = b.SumaKurzu;
    const auto& pocetKurzu = b.PocetKurzu;
    std::array<int, 3> celkem{};
    bool radek = false;
    // The index is the round number itself. Rounds without a result get no row, and index 0
    // appears as "-".
    for (int r = 0; r <= 255; ++r) {
        const auto& p = pocty[size_t(r)];
        if (p[0] + p[1] + p[2] == 0)
            continue;
        // The last row is always the free one: it is filled and a new one is added below. Two
        // rounds fill rows 2 and 3 and leave 5 rows, of which the spare is cut after the loop,
        // giving 4.
        const int row = Mrizka->rowCount() - 1;
        Mrizka->setRowTexts(row, {r == 0 ? QStringLiteral("-") : QStringLiteral("%1.").arg(r), QString::number(p[0]),
                                  QString::number(p[1]), QString::number(p[2])});
        Mrizka->setRowCount(Mrizka->rowCount() + 1);
        for (int i = 0; i < 3; ++i)
            celkem[size_t(i)] += p[size_t(i)];
        radek = true;
    }
    // Without a filled row the spare stays, as the empty row under the headings.
    if (radek)
        Mrizka->setRowCount(Mrizka->rowCount() - 1);
    const int suma = celkem[0] + celkem[1] + celkem[2];
    if (radek && suma > 0) {
        // Each share is rounded by itself, so the three need not add up to 100: counts of 1, 1 and
        // 1 give 33% three times. The cell is i + 1 because column 0 holds the round.
        for (int i = 0; i < 3; ++i)
            Mrizka->setCell(i + 1, 0, QStringLiteral("%1%").arg(std::lround(celkem[size_t(i)] * 100.0 / suma)));
        if (pocetKurzu[0] + pocetKurzu[1] + pocetKurzu[2] > 0) {
            const int row = Mrizka->rowCount();
            Mrizka->setRowCount(row + 1);
            QStringList t{QStringLiteral("Kurs")};
            // An outcome without odds gets an empty cell, which also avoids dividing by zero; a
            // sum of 6.30 over 3 odds gives 2.10.
            for (int i = 0; i < 3; ++i)
                t << (pocetKurzu[size_t(i)] ? ztext::formatFloat(QStringLiteral("0.00"), sumaKurzu[size_t(i)] / pocetKurzu[size_t(i)])
                                            : QString());
            Mrizka->setRowTexts(row, t);
        }
    }
    QApplication::restoreOverrideCursor();
}

// Moves by Kam seasons within the same league and base code: from Sezona 2023, Kam -1 asks for the
// code of 2022. If the present competition cannot be found, kod stays -1 and is passed on as it
// is.
void TFBilanceSout::jinaSezona(int Kam)
{
    int kod = -1;
    if (GoToCompetition(Ses(), KodS) && Ses().Data) {
        const QVariant sezona = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Sezona FROM Souteze WHERE \"Kod souteze\" = ?"), {KodS});
        kod = CompetitionSeasonCode(Ses(), CompetitionLeague(Ses(), KodS), CompetitionBaseCode(Ses(), KodS), sezona.toInt() + Kam);
    }
    ProjedSoutez(kod);
}

void TFBilanceSout::PredClick() { jinaSezona(-1); }

void TFBilanceSout::ZaClick() { jinaSezona(1); }

// Serves both the check box and the spin box, counting the same competition again with their new
// values.
void TFBilanceSout::PrvniCastClick() { ProjedSoutez(KodS); }

void RegisterBilanceSoutForm()
{
    RegisterFormFactory(BilanceSoutFormNumber, [] { return new TFBilanceSout; });
}
