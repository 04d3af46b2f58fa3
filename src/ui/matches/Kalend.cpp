// The team calendar.
#include "ui/matches/Kalend.h"
#include "ui/common/ObnovaOken.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "ui/common/PrintRecords.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/common/Openers.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shows one team's matches as a month grid and as a table, with a third page to pick another team.
// Nacti loads the matches into Zapasy for a range of dates, and NakresliMesic writes those of the
// chosen month into the grid cells as text, with the match code as the cell object. The drawing,
// colour and click handlers work from that text and code, so its format ("day;match", further
// matches after a line break, the score after "?") is shared by all of them. The competition
// letters follow the order of souteze_, as does the combo box.
bool hrajeDoma(const TKalendarTymu::Zapas& z, int tym) { return z.KodDom == tym; }

}  // namespace

TKalendarTymu::TKalendarTymu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("KalendarTymu"));
    setCaption(QStringLiteral("Kalendarz zespołu"));
    HelpContext = 27;
    auto* l = new QVBoxLayout(this);
    Stranky = new QTabWidget(this);
    l->addWidget(Stranky);

    auto* kal = new QWidget(Stranky);
    auto* lk = new QVBoxLayout(kal);
    auto* horni = new QHBoxLayout;
    BPred = new QPushButton(QStringLiteral("Ostani miesiąc"), kal);
    BDal = new QPushButton(QStringLiteral("Następny m."), kal);
    LDatum = new QLabel(kal);
    LDatum->setObjectName(QStringLiteral("LDatum"));
    LDatum->setAlignment(Qt::AlignCenter);
    horni->addWidget(BPred);
    horni->addWidget(LDatum, 1);
    horni->addWidget(BDal);
    lk->addLayout(horni);
    StrMesic = new StringGrid(kal);
    StrMesic->setObjectName(QStringLiteral("StrMesic"));
    StrMesic->setColCount(7);
    StrMesic->setRowCount(7);
    StrMesic->setFixedRows(1);
    StrMesic->setFixedCols(0);
    StrMesic->setDefaultRowHeight(34);
    for (int c = 0; c < 7; ++c) {   // Monday first
        // The day names are numbered from Sunday = 1, so Monday in column 0 asks for 2, and column
        // 6 gives (6 + 1) % 7 + 1 = 1, Sunday.
        StrMesic->setCell(c, 0, ztext::dayAbbreviation((c + 1) % 7 + 1));
        StrMesic->setColWidth(c, 55);
    }
    lk->addWidget(StrMesic, 1);
    auto* dolni = new QHBoxLayout;
    CBTym = new QComboBox(kal);
    CBTym->setObjectName(QStringLiteral("CBTym"));
    LDoma = new QLabel(QStringLiteral("U siebie"), kal);
    LVenku = new QLabel(QStringLiteral("Na wyj."), kal);
    // Without this a label would not paint its background, and the home and away colours that
    // Nacti puts in the palettes would not show.
    for (QLabel* x : {LDoma, LVenku})
        x->setAutoFillBackground(true);
    dolni->addWidget(CBTym, 1);
    dolni->addWidget(LDoma);
    dolni->addWidget(LVenku);
    lk->addLayout(dolni);
    Stranky->addTab(kal, QStringLiteral("Kalendarz"));

    Prehled = new StringGrid(Stranky);
    Prehled->setObjectName(QStringLiteral("Prehled"));
    Prehled->setColCount(3);
    Prehled->setRowCount(2);
    Prehled->setFixedRows(1);
    Prehled->setRowSelect(true);
    Stranky->addTab(Prehled, QStringLiteral("Przegląd"));

    Tymy = new QListWidget(Stranky);
    Tymy->setObjectName(QStringLiteral("Tymy"));
    Stranky->addTab(Tymy, QStringLiteral("Wybierz zespół"));

    // The day cells draw their match themselves: letter and opponent, the result below.
    StrMesic->onGetDisplText = [this](int col, int row, QString& text) {
        Q_UNUSED(col);
        if (row > 0 && text.contains(QLatin1Char(';')))
            text.clear();
    };
    StrMesic->onGetAlignment = [](int, int, Qt::Alignment& a) { a = Qt::AlignCenter; };
    StrMesic->onGetCellColor = [this](int row, int col, GridCell& cell) { barvaDne(row, col, cell); };
    // Draws the matches of a day cell from its text: everything after the first ";" split at line
    // breaks. The day number of such a cell is not drawn, because onGetDisplText empties the text.
    StrMesic->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
        const QString t = StrMesic->cells(col, row);
        if (row == 0 || !t.contains(QLatin1Char(';')))
            return;
        const QStringList zapasy = t.section(QLatin1Char(';'), 1).split(QLatin1Char('\n'));
        p.save();
        p.setPen(Qt::black);
        int y = r.top() + 2;
        for (const QString& z : zapasy) {
            p.drawText(QRect(r.left(), y, r.width(), 12), Qt::AlignHCenter | Qt::AlignTop, z.section(QLatin1Char('?'), 0, 0));
            p.drawText(QRect(r.left(), y + 12, r.width(), 12), Qt::AlignHCenter | Qt::AlignTop, z.section(QLatin1Char('?'), 1));
            // Each match takes two lines of 12 pixels, the opponent above the score. The row
            // heights in NakresliMesic count with the same 24 pixels.
            y += 24;
        }
        p.restore();
    };
    StrMesic->onGridHint = [this](int row, int col, QString& hint) {
        hint = StrMesic->cells(col, row);
        hint.replace(hint.indexOf(QLatin1Char(';')), hint.contains(QLatin1Char(';')) ? 1 : 0, QLatin1Char(' '));
        const int q = hint.indexOf(QLatin1Char('?'));
        if (q >= 0)
            hint[q] = QLatin1Char(' ');
    };
    // The header row and the blank cells before and after the month cannot be selected.
    StrMesic->onSelectCell = [this](int col, int row, bool& can) { can = row > 0 && !StrMesic->cells(col, row).isEmpty(); };
    StrMesic->onClickCell = [this](int row, int col) {
        // The day number stands before the first ";", and a cell without a match holds nothing
        // else. A blank cell gives 0 and leaves the date label alone.
        const int den = StrMesic->cells(col, row).section(QLatin1Char(';'), 0, 0).toInt();
        if (den > 0)
            LDatum->setText(QLocale(QLocale::Czech).toString(QDate(Rok, Mesic, den), QStringLiteral("d. MMMM yyyy")));
        const int kod = int(StrMesic->objects(col, row));
        // Selects the competition of the clicked match in the combo box. The letter minus 'A' is
        // its index, so 'C' selects item 2.
        for (const Zapas& z : Zapasy)
            if (z.KodZapasu == kod && kod > 0)
                CBTym->setCurrentIndex(PismenoSouteze(z.Soutez).unicode() - 'A');
    };
    StrMesic->onDblClickCell = [this](int row, int col) {
        const int kod = int(StrMesic->objects(col, row));
        if (kod > 0)
            ShowMatchOdds(Ses(), kod, KodTymu);
    };
    // Table row n shows Zapasy[n - 1], since row 0 is the header. The upper bound matters because
    // the table keeps two rows even when there are no matches.
    Prehled->onDblClickCell = [this](int row, int) {
        if (row > 0 && row <= int(Zapasy.size()))
            ShowMatchOdds(Ses(), Zapasy[size_t(row - 1)].KodZapasu, KodTymu);
    };
    Prehled->onGetAlignment = [this](int row, int col, Qt::Alignment& a) {
        if (row > 0 && col == 1 && row <= int(Zapasy.size()) && prostredi_)
            a = (hrajeDoma(Zapasy[size_t(row - 1)], KodTymu) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    Prehled->onGetCellColor = [this](int row, int col, GridCell& cell) {
        Q_UNUSED(col);
        if (row <= 0 || row > int(Zapasy.size()))
            return;
        const Zapas& z = Zapasy[size_t(row - 1)];
        // A match that is not played, or not before the as-of date, keeps the normal colours, so
        // its result is not given away by the colour.
        if (!z.Odehrano || !IsBeforeAsOfDate(Ses(), z.Datum))
            return;
        const bool doma = hrajeDoma(z, KodTymu);
        // Turns the score to the team's own view: away with GolD 1 and GolH 3 gives moje 3 and
        // jeho 1, a win. A match decided after extra time takes the draw colour whoever won.
        const int moje = doma ? z.GolD : z.GolH, jeho = doma ? z.GolH : z.GolD;
        cell.fontColor = Qt::black;
        cell.background = ColorFromWin(moje == jeho || z.PoProdlouzeni ? Ses().ResultColours.PozRD
                                       : moje > jeho                   ? Ses().ResultColours.PozVD
                                                                       : Ses().ResultColours.PozPD);
    };
    connect(BPred, &QPushButton::clicked, this, [this] { PredchoziMesic(); });
    connect(BDal, &QPushButton::clicked, this, [this] { DalsiMesic(); });
    // The table is filled when its page is opened, not with each load of the calendar.
    connect(Stranky, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            nactiPrehled();
    });
    connect(Tymy, &QListWidget::itemDoubleClicked, this, [this] { vyberTym(); });
    const QDate dnes = ztext::dateFromDayNumber(Today());
    Mesic = dnes.month();
    Rok = dnes.year();
    resize(440, 400);
    FormCreate();
    ObnovujPoZmenach(this, ZmenaZapasu, [this](int) {
        if (isVisible())
            Nacti();
    });
}

TKalendarTymu::~TKalendarTymu() { OdznacFormular(KalendarTymuFormNumber); }

// The letter is the position in souteze_: the first competition is A, the second B. A competition
// not in the list also gets A.
QChar TKalendarTymu::PismenoSouteze(int Soutez) const
{
    const auto it = std::find(souteze_.begin(), souteze_.end(), Soutez);
    return it == souteze_.end() ? QLatin1Char('A') : QChar(QLatin1Char('A').unicode() + int(it - souteze_.begin()));
}

// Builds the cell text of a match: D at home or V away, the competition letter, "-", the opponent,
// "?" and the score from the team's own view. An away match of the second competition that ended
// 1:3 gives "VB-", the opponent's name and "?3:1".
QString TKalendarTymu::TextZapasu(const Zapas& z) const
{
    const bool doma = hrajeDoma(z, KodTymu);
    QString t = (doma ? QStringLiteral("D") : QStringLiteral("V")) + PismenoSouteze(z.Soutez) + QLatin1Char('-') +
                TeamName(Ses(), doma ? z.KodHos : z.KodDom) + QLatin1Char('?');
    // The score is left out for a match not yet played or not before the as-of date; barvaDne then
    // finds nothing after "?" and uses the plain home or away colour.
    if (z.Odehrano && IsBeforeAsOfDate(Ses(), z.Datum)) {
        t += QString::number(doma ? z.GolD : z.GolH) + QLatin1Char(':') + QString::number(doma ? z.GolH : z.GolD);
        if (z.PoProdlouzeni)
            t += QLatin1Char('P');
    }
    return t;
}

// Loads the calendar for KodTymu in KSoutezi; the caller sets both and the name in Tym beforehand.
// Without a team or open data it does nothing.
void TKalendarTymu::Nacti()
{
    if (KodTymu <= 0 || !Ses().Data)
        return;
    // The team page is filled again just when the competition differs from the one it was last
    // filled for.
    if (KSoutezi > 0 && KSoutezi != MinSOut) {
        MinSOut = KSoutezi;
        Tymy->clear();
        zdb::Query t(&Ses().Data->DBZon);
        t.setSql(QStringLiteral("SELECT KodTymu FROM Tymy WHERE Soutez = ? ORDER BY Soutez"));
        t.setParams({KSoutezi});
        t.open();
        for (; !t.eof(); t.next()) {
            const int kod = t.field(QStringLiteral("KodTymu")).asInt();
            auto* i = new QListWidgetItem(TeamName(Ses(), kod), Tymy);
            // The team code travels with the item, so vyberTym finds the right team after the list
            // has been sorted by name.
            i->setData(Qt::UserRole, kod);
        }
        Tymy->sortItems();
        // Forgetting the last team lets the comparison below go on with the load even when the
        // same team is shown in the new competition.
        MinKodTymu = -1;
    }
    if (KodTymu == MinKodTymu)
        return;
    // Date window: around the season at the first load, around today later.
    if (!ZeSerii) {
        double od = 0, kdo = 0;
        // Moves the Souteze table to the competition's row; its fields may be read just when that
        // succeeds.
        if (GoToCompetition(Ses(), KSoutezi)) {
            prostredi_ = Ses().Data->Souteze.field(QStringLiteral("Prostredi")).asBool();
            od = Ses().Data->Souteze.field(QStringLiteral("MinDatum")).asFloat();
            kdo = Ses().Data->Souteze.field(QStringLiteral("MaxDatum")).asFloat();
        }
        // If the season has no stored dates, the first and last match dates in its match table are
        // used instead.
        if (od <= 0 || kdo <= 0) {
            const QString tab = tabulkaZapasu(Ses(), KSoutezi);
            od = Ses().Data->DBZon.scalar(QStringLiteral("SELECT MIN(Datum) FROM %1 WHERE Soutez = ?").arg(tab), {KSoutezi}).toDouble();
            kdo = Ses().Data->DBZon.scalar(QStringLiteral("SELECT MAX(Datum) FROM %1 WHERE Soutez = ?").arg(tab), {KSoutezi}).toDouble();
        }
        // The range reaches a year beyond the season on both sides: a season from day 45000 to day
        // 45300 gives 44635 to 45665.
        OdDat = int(od) - 365;
        DoDat = int(kdo) + 365;
    } else {
        OdDat = int(Today()) - 365;
        DoDat = int(Today()) + 365;
    }
    ZeSerii = true;
    // Read here as well because the branch around today does not touch the competition row.
    if (GoToCompetition(Ses(), KSoutezi))
        prostredi_ = Ses().Data->Souteze.field(QStringLiteral("Prostredi")).asBool();
    setCaption(QStringLiteral("Kalendář - ") + Tym);
    auto barva = [](QLabel* l, int c) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, ColorFromWin(c));
        l->setPalette(p);
    };
    barva(LDoma, Ses().Colours.KalendarDoma);
    barva(LVenku, Ses().Colours.KalendarVenku);
    // The team's matches from the window's own lower date.
    Zapasy = ZapasyTymuKalendare(Ses(), KSoutezi, KodTymu, OdDat, DoDat, souteze_);
    // The first and last matches serve as the limits for paging through months, which relies on
    // Zapasy being in date order. Without matches the whole range is used.
    DatMin = Zapasy.empty() || Zapasy.front().Datum <= OdDat ? OdDat : Zapasy.front().Datum;
    DatMax = Zapasy.empty() ? DoDat : Zapasy.back().Datum;
    CBTym->clear();
    // The items are added in the order of souteze_, so the index of an item and the letter from
    // PismenoSouteze agree.
    for (size_t i = 0; i < souteze_.size(); ++i)
        CBTym->addItem(QString(QChar(QLatin1Char('A').unicode() + int(i))) + QStringLiteral(" - ") +
                           CompetitionName(Ses(), souteze_[i]),
                       souteze_[i]);
    MinKodTymu = KodTymu;
    NakresliMesic();
}

// Draws the month in Mesic and Rok, after moving it into the range from DatMin to DatMax. If the
// last match is on 20 May and June is asked for, May is drawn.
void TKalendarTymu::NakresliMesic()
{
    QDate prvni(Rok, Mesic, 1);
    const QDate maxDen = ztext::dayToDate(DatMax), minDen = ztext::dayToDate(DatMin);
    if (maxDen.isValid() && prvni > maxDen)
        prvni = QDate(maxDen.year(), maxDen.month(), 1);
    else if (minDen.isValid() && QDate(Rok, Mesic, prvni.daysInMonth()) < minDen)
        prvni = QDate(minDen.year(), minDen.month(), 1);
    // The corrected month is stored back, so the next step forward or back starts from the month
    // on view and not from one outside the range.
    Mesic = prvni.month();
    Rok = prvni.year();
    StrMesic->beginUpdate();
    // Six week rows are enough for any month: with 31 days starting on a Sunday, the last Monday
    // falls in the sixth row. The objects are cleared too, or a click could open a match of the
    // previous month.
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            StrMesic->setCell(c, r, QString());
            StrMesic->setObject(c, r, 0);
        }
    int radek = 1;
    for (int d = 1; d <= prvni.daysInMonth(); ++d) {
        const QDate den(Rok, Mesic, d);
        const int sloupec = den.dayOfWeek() - 1;
        // A new row starts on each Monday except the 1st, so a month that begins on a Monday still
        // fills the first row.
        if (sloupec == 0 && d > 1)
            ++radek;
        StrMesic->setCell(sloupec, radek, QString::number(d));
    }
    // Matches of the month; a second match of a day goes into the same cell.
    const int od = int(ztext::dateToDay(prvni)), doDne = od + prvni.daysInMonth();
    for (const Zapas& z : Zapasy) {
        // The upper limits are exclusive: doDne is the first day of the next month, and a match on
        // DoDat itself is left out.
        if (z.Datum < od || z.Datum >= doDne || z.Datum < OdDat || z.Datum >= DoDat)
            continue;
        // Turns the day number into the day of the month: with the 1st at 45000, a match at 45004
        // gives 5. The cell is then found by comparing the text before ";" with this number.
        const int den = z.Datum - od + 1;
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const QString t = StrMesic->cells(c, r);
                if (t.section(QLatin1Char(';'), 0, 0) != QString::number(den))
                    continue;
                // The first match of a day is joined with ";" and later ones with a line break,
                // which is how the drawing code separates them.
                if (t.contains(QLatin1Char(';')))
                    StrMesic->setCell(c, r, t + QLatin1Char('\n') + TextZapasu(z));
                else
                    StrMesic->setCell(c, r, t + QLatin1Char(';') + TextZapasu(z));
                // A cell holds one match code, that of the first match, so a double click on a day
                // with two matches opens the odds of the first.
                if (StrMesic->objects(c, r) == 0)
                    StrMesic->setObject(c, r, z.KodZapasu);
            }
    }
    StrMesic->endUpdate();
    // Rows high enough for the matches of the busiest day.
    for (int r = 1; r < 7; ++r) {
        // Counts the matches by line breaks, so a day with two breaks has three matches and its
        // row gets 10 + 24 * 3 = 82 pixels. A week without matches is as high as one with a single
        // match a day.
        int nejvic = 1;
        for (int c = 0; c < 7; ++c)
            nejvic = std::max<int>(nejvic, int(StrMesic->cells(c, r).count(QLatin1Char('\n'))) + 1);
        StrMesic->setRowHeight(r, 10 + 24 * nejvic);
    }
    // The selected cell may have become blank in the new month; the first day is then selected
    // instead.
    if (StrMesic->row() < 1 || StrMesic->cells(std::max(0, StrMesic->col()), StrMesic->row()).isEmpty()) {
        bool hotovo = false;
        for (int r = 1; r < 7 && !hotovo; ++r)
            for (int c = 0; c < 7 && !hotovo; ++c)
                if (!StrMesic->cells(c, r).isEmpty())
                    hotovo = StrMesic->setCurrentCell(c, r);
    }
    const int den = StrMesic->cells(std::max(0, StrMesic->col()), std::max(1, StrMesic->row()))
                        .section(QLatin1Char(';'), 0, 0)
                        .toInt();
    // The day is at least 1, so the label gets a valid date even when no day number was read from
    // the cell.
    LDatum->setText(QLocale(QLocale::Czech).toString(QDate(Rok, Mesic, std::max(1, den)), QStringLiteral("d. MMMM yyyy")));
    StrMesic->viewport()->update();
}

// Colours a day by its first match, read back from the cell text. Days without a match keep the
// default colours, as do all days when the competition does not distinguish home and away.
void TKalendarTymu::barvaDne(int row, int col, GridCell& cell) const
{
    if (row == 0)
        return;
    const QString t = StrMesic->cells(col, row);
    if (!t.contains(QLatin1Char(';')) || !prostredi_)
        return;
    const QString zapas = t.section(QLatin1Char(';'), 1).section(QLatin1Char('\n'), 0, 0);
    const bool doma = zapas.startsWith(QLatin1Char('D'));
    const QString skore = zapas.section(QLatin1Char('?'), 1);
    int c;
    // The score in the text is from the team's own view, so 1 is its win and 2 its loss, whether
    // at home or away. An empty score is turned into -1 and ends in the default branch.
    switch (skore.isEmpty() ? -1 : ScoreOutcome(skore)) {
    case 1: c = doma ? Ses().ResultColours.PozVD : Ses().ResultColours.PozVV; break;
    case 2: c = doma ? Ses().ResultColours.PozPD : Ses().ResultColours.PozPV; break;
    case 0: c = doma ? Ses().ResultColours.PozRD : Ses().ResultColours.PozRV; break;
    default: c = doma ? Ses().Colours.KalendarDoma : Ses().Colours.KalendarVenku; break;
    }
    cell.background = ColorFromWin(c);
    cell.fontColor = Qt::black;
}

// Steps back over the turn of the year: from January 2024 Mesic falls to 0 and becomes December
// 2023. NakresliMesic brings the month back if it lies before the first match.
void TKalendarTymu::PredchoziMesic()
{
    if (--Mesic < 1) {
        Mesic = 12;
        --Rok;
    }
    NakresliMesic();
}

void TKalendarTymu::DalsiMesic()
{
    if (++Mesic > 12) {
        Mesic = 1;
        ++Rok;
    }
    NakresliMesic();
}

// Goes to the current month, or to the nearest one with matches in range if NakresliMesic has to
// move it.
void TKalendarTymu::Dnes()
{
    const QDate d = ztext::dateFromDayNumber(Today());
    Mesic = d.month();
    Rok = d.year();
    NakresliMesic();
}

void TKalendarTymu::nactiPrehled()
{
    // One row per match plus the header, but at least two, so a body row remains below the fixed
    // header.
    Prehled->setRowCount(std::max<int>(2, int(Zapasy.size()) + 1));
    Prehled->setRowTexts(0, {QStringLiteral("Datum"), QStringLiteral("Zápas"), QStringLiteral("V")});
    Prehled->setColWidth(1, 220);
    int dnes = 0;
    for (size_t i = 0; i < Zapasy.size(); ++i) {
        const Zapas& z = Zapasy[i];
        // The table gives the score as home:away next to both team names, unlike the calendar
        // cells, which put the team's own goals first.
        QString v;
        if (z.Odehrano)
            v = QStringLiteral("%1:%2%3").arg(z.GolD).arg(z.GolH).arg(z.PoProdlouzeni ? QStringLiteral("P") : QString());
        Prehled->setRowTexts(int(i) + 1, {QLocale().toString(ztext::dayToDate(z.Datum), QLocale::ShortFormat),
                                          TeamName(Ses(), z.KodDom) + QStringLiteral(" - ") + TeamName(Ses(), z.KodHos), v});
        // Remembers the first match today or later; 0 means there is none, as row 0 is the header.
        if (!dnes && z.Datum >= int(Today()))
            dnes = int(i) + 1;
    }
    // Moves the cursor to the coming match if it stands on the header or below that match. A
    // cursor on an earlier match is left where it is.
    if (dnes && (Prehled->row() < 1 || Prehled->row() > dnes))
        Prehled->setCurrentCell(0, dnes);
}

// Switches to the team chosen on the third page. The code and name are set before Nacti, which
// loads by the code and puts the name in the caption, and then the calendar page is brought to the
// front.
void TKalendarTymu::vyberTym()
{
    QListWidgetItem* i = Tymy->currentItem();
    if (!i)
        return;
    KodTymu = i->data(Qt::UserRole).toInt();
    Tym = TeamName(Ses(), KodTymu);
    Nacti();
    Stranky->setCurrentIndex(0);
}

// With UvolnitOkna the window is freed on closing, and the destructor signs it off in the
// registry.
void TKalendarTymu::FormClose(TCloseAction& action)
{
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void RegisterKalendarTymuForm()
{
    RegisterFormFactory(KalendarTymuFormNumber, [] { return new TKalendarTymu; });
}
