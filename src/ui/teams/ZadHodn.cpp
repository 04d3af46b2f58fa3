/*
 * Lets the user type rating values into a grid, one row per player or team and one column per
 * rating kind active in the season, and stores them in TabHrac. The caller sets the inputs first;
 * FormShow then builds the rows and after them the columns and values, because values find their
 * row by the code kept in column 0. The vector sloupce_ ties grid columns to kinds and is shared
 * by loading and saving. OK writes the whole grid back in one transaction and closes the window if
 * that succeeded; "Wstecz" leaves without writing.
 */
#include "ui/teams/ZadHodn.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"

#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Values within 0.001 of a whole number are shown without decimals, which hides floating-point
// noise: 7.0004 gives the text for 7, while 7.25 keeps two decimals.
QString textHodnoty(double v)
{
    return std::fabs(v - std::round(v)) < 0.001 ? ztext::formatFloat(QStringLiteral("0"), v)
                                                 : ztext::formatFloat(QStringLiteral("0.00"), v);
}

}  // namespace

TZadaniHodnoceni::TZadaniHodnoceni(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniHodnoceni"));
    setCaption(QStringLiteral("Wpisz ocenę"));
    auto* sloupec = new QVBoxLayout(this);
    Plocha = new StringGrid(this);
    Plocha->setObjectName(QStringLiteral("Plocha"));
    Plocha->setColCount(2);
    Plocha->setRowCount(2);
    Plocha->setFixedRows(1);
    Plocha->setFixedCols(1);
    Plocha->setDefaultRowHeight(18);
    Plocha->setColWidth(0, 110);
    Plocha->setColWidth(1, 110);
    Plocha->setEditable(true);
    // Each column stays with its kind: the save maps columns to kinds by their place.
    Plocha->horizontalHeader()->setSectionsMovable(false);
    // Row 0 holds the kinds' short names and column 0 the row names, so neither may be typed over;
    // saving takes a row's identity from column 0.
    Plocha->onCanEditCell = [](int col, int row, bool& canEdit) { canEdit = col > 0 && row > 0; };
    Plocha->onCellEdited = [this](int, int, const QString& text) {
        if (ContainsDigit(text))
            Editovano = true;
    };
    sloupec->addWidget(Plocha, 1);
    auto* radek = new QHBoxLayout;
    radek->addStretch(1);
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    radek->addWidget(BOK);
    radek->addWidget(BZpet);
    sloupec->addLayout(radek);
    setCancelButton(BZpet);
    connect(BOK, &QPushButton::clicked, this, &TZadaniHodnoceni::BOKClick);
    connect(BZpet, &QPushButton::clicked, this, &TZadaniHodnoceni::BZpetClick);
    resize(520, 420);
    FormCreate();
}

// Sorts the rows by name and writes them below the heading, with the code attached to the name
// cell as its object. Loading and saving both read the code from there, so name and object must be
// set together. The sort is stable, so rows with equal names keep the order in which they were
// collected.
void TZadaniHodnoceni::zapisRadky(std::vector<std::pair<QString, int>> radky)
{
    const zdb::Database* db = Ses().Data ? &Ses().Data->DBZon : nullptr;
    std::stable_sort(radky.begin(), radky.end(), [db](const auto& a, const auto& b) {
        if (!db)
            return a.first < b.first;
        return db->compareText(a.first.toStdString(), b.first.toStdString(), true) < 0;
    });
    // One more row than names, for the heading: 11 players need 12 rows, and radky[0] lands in row
    // 1.
    Plocha->setRowCount(int(radky.size()) + 1);
    for (int i = 0; i < int(radky.size()); ++i) {
        Plocha->setCell(0, i + 1, radky[i].first);
        Plocha->setObject(0, i + 1, radky[i].second);
    }
}

// Takes the players from the match line-up when one match is rated, and falls back to the squad
// when that gives nobody or the whole season is rated. If no source has a player, one blank row
// remains, which loading and saving pass over because its name is empty.
void TZadaniHodnoceni::NaplnHrace()
{
    Plocha->setRowCount(2);
    Plocha->clearRow(1);
    if (!Ses().Data)
        return;
    std::vector<std::pair<QString, int>> radky;
    QSet<int> kody;
    if (KZapasu) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT s.Hrac, h.Prijmeni, h.Jmeno FROM SESTAVY s JOIN HRACI h ON h.Kod = s.Hrac"
                                " WHERE s.Zapas = ? AND s.Pozice BETWEEN 0 AND 300 AND s.Tym = ?"
                                " ORDER BY s.Pozice"));
        q.setParams({IZapas, ITymSout});
        q.open();
        for (; !q.eof(); q.next()) {
            const int kod = q.fieldAt(0).asInt();
            // A player may stand in the line-up more than once. A second row with the same code
            // would split his values between two rows and store him twice, so the first position
            // wins.
            if (kody.contains(kod))
                continue;
            kody.insert(kod);
            radky.emplace_back(q.fieldAt(1).asString() + QStringLiteral(", ") + q.fieldAt(2).asString(), kod);
        }
    }
    // ITym picks the squad here, while the line-up above and the stored values go by ITymSout. The
    // first call is limited to the dates of the season's first and last match; the second, without
    // dates, runs if that found no player.
    if (radky.empty()) {
        // The side's squad over the season's matches, else its club players.
        const QVariantList meze = [&] {
            zdb::Query q(&Ses().Data->DBZon);
            q.setSql(QStringLiteral("SELECT MIN(Datum), MAX(Datum) FROM Zapasy WHERE Soutez = ?"));
            q.setParams({ISoutez});
            q.open();
            return QVariantList{q.fieldAt(0).asFloat(), q.fieldAt(1).asFloat()};
        }();
        TCodedList hraci;
        Ses().Data->NactiHraceTymu(ITym, meze[0].toDouble(), meze[1].toDouble(), hraci, true, false);
        if (hraci.count() == 0)
            Ses().Data->NactiHraceTymu(ITym, 0, 0, hraci, false, false);
        for (int i = 0; i < hraci.count(); ++i)
            radky.emplace_back(hraci.Texts[i], hraci.Codes[i]);
    }
    if (!radky.empty())
        zapisRadky(std::move(radky));
}

void TZadaniHodnoceni::NaplnTymy()
{
    Plocha->setRowCount(2);
    Plocha->clearRow(1);
    std::vector<std::pair<QString, int>> radky;
    if (Ses().Teams) {
        Ses().Teams->NactiTymy(ISoutez);
        TCodedList tymy;
        FillCompetitionTeams(tymy, *Ses().Teams);
        // For one match just the row of the team ITymSout is kept; for the whole season each team
        // of the competition gets a row.
        for (int i = 0; i < tymy.count(); ++i)
            if (!KZapasu || tymy.Codes[i] == ITymSout)
                radky.emplace_back(tymy.Texts[i], tymy.Codes[i]);
    }
    if (!radky.empty())
        zapisRadky(std::move(radky));
}

// Joins two sources: STabHrac says which kinds the season uses and under which SKod, and Hodn
// supplies their order and short names. A kind with no season row, or with an inactive one, gets
// no column. If a kind had two season rows, the one read last would count, since the hash holds
// one entry per kind.
std::vector<TZadaniHodnoceni::TDruh> TZadaniHodnoceni::aktivniDruhy() const
{
    std::vector<TDruh> druhy;
    if (!Ses().Data)
        return druhy;
    QHash<int, std::pair<int, bool>> sezony;   // kind -> (SKod, active)
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Co, SKod, Aktivni FROM STabHrac WHERE Soutez = ? AND Ceho = ?"));
    q.setParams({ISoutez, ceho()});
    q.open();
    for (; !q.eof(); q.next())
        sezony.insert(q.fieldAt(0).asInt(), {q.fieldAt(1).asInt(), q.fieldAt(2).asBool()});
    // The sport's catalogue in its own (Czech) order; every name belongs to the range.
    zdb::Table h(&Ses().Data->DBZon, QStringLiteral("Hodn"));
    h.open();
    const int sport = CompetitionSport(Ses(), ISoutez);
    h.setRange({sport, ceho()}, {sport, ceho()});
    for (h.first(); !h.eof(); h.next()) {
        const auto it = sezony.constFind(h.field(QStringLiteral("Kod")).asInt());
        if (it != sezony.constEnd() && it->second)
            druhy.push_back({it->first, h.field(QStringLiteral("Zkratka")).asString()});
    }
    return druhy;
}

int TZadaniHodnoceni::KodSloupce(int col) const
{
    // Grid columns count from 1 and the vector from 0. With two kinds, column 2 gives sloupce_[1],
    // while column 0 and column 3 give 0.
    return col >= 1 && col <= int(sloupce_.size()) ? sloupce_[col - 1] : 0;
}

// Rebuilds the value columns and fills them from TabHrac. The rows must already be in place, and
// anything typed but not saved is lost, since each value cell is emptied first.
void TZadaniHodnoceni::NactiHodnoceni()
{
    sloupce_.clear();
    const std::vector<TDruh> druhy = aktivniDruhy();
    // With no active kind one blank value column remains, but sloupce_ stays empty, so a save then
    // has no column to go through.
    Plocha->setColCount(std::max<int>(2, int(druhy.size()) + 1));
    // Starts at row 0 so that headings of kinds from an earlier showing disappear too.
    for (int r = 0; r < Plocha->rowCount(); ++r)
        for (int c = 1; c < Plocha->colCount(); ++c)
            Plocha->setCell(c, r, QString());
    // Maps a code to its grid row, so each stored value is placed without searching the grid. The
    // blank placeholder row is left out, as it stands for nobody.
    QHash<int, int> radekKodu;
    for (int r = 1; r < Plocha->rowCount(); ++r)
        if (!Plocha->cells(0, r).isEmpty())
            radekKodu.insert(int(Plocha->objects(0, r)), r);
    // Without open data aktivniDruhy() returns an empty list, so the loop below does not run and
    // the query with no database is not opened.
    zdb::Query q(Ses().Data ? &Ses().Data->DBZon : nullptr);
    for (const TDruh& d : druhy) {
        sloupce_.push_back(d.SKod);
        // The size after the push is the column number: the first kind gets column 1, which leaves
        // column 0 to the names.
        const int col = int(sloupce_.size());
        Plocha->setCell(col, 0, d.Zkratka);
        // Team rows of the whole season span all teams, so the filter on Tym is dropped there.
        // UlozHodnoceni deletes with the same two conditions, and the two places must change
        // together.
        q.setSql(vsechnyTymy() ? QStringLiteral("SELECT Hrac, Tym, Kolik FROM TabHrac WHERE Co = ? AND Zapas = ?")
                               : QStringLiteral("SELECT Hrac, Tym, Kolik FROM TabHrac WHERE Co = ? AND Zapas = ?"
                                                " AND Tym = ?"));
        q.setParams(vsechnyTymy() ? QVariantList{d.SKod, IZapas} : QVariantList{d.SKod, IZapas, ITymSout});
        q.open();
        for (; !q.eof(); q.next()) {
            // Player values are recognised by Hrac and team values by Tym, matching what
            // UlozHodnoceni writes.
            const int kod = JsouHraci ? q.fieldAt(0).asInt() : q.fieldAt(1).asInt();
            const auto it = radekKodu.constFind(kod);
            if (it != radekKodu.constEnd() && !q.fieldAt(2).isNull())
                Plocha->setCell(col, *it, textHodnoty(q.fieldAt(2).asFloat()));
        }
        q.close();
    }
    // The number of columns may have changed, so the widths are shared out again.
    SirkaSloupcu();
}

// Checks the whole grid, then replaces the stored values column by column. True means the window
// may close, which includes the case with no data open, where there is nothing to write to.
bool TZadaniHodnoceni::UlozHodnoceni()
{
    if (!Ses().Data)
        return true;
    // Every cell is read before anything is written: a typo must not become a value.
    for (int c = 1; c <= int(sloupce_.size()); ++c)
        for (int r = 1; r < Plocha->rowCount(); ++r) {
            const QString text = Plocha->cells(c, r).trimmed();
            // An empty cell is allowed and means no value. Text such as "abc" or "-" has no digit
            // and stops the save before the first DELETE.
            if (!text.isEmpty() && !ContainsDigit(text)) {
                ShowMessage(QStringLiteral("Hodnota \"") + text + QStringLiteral("\" u \"") + Plocha->cells(0, r)
                            + QStringLiteral("\" ve sloupci \"") + Plocha->cells(c, 0)
                            + QStringLiteral("\" není číslo. Nic nebylo uloženo."));
                return false;
            }
        }
    try {
        // One transaction: a failing post keeps the values stored before.
        zdb::Transaction tx(Ses().Data->DBZon);
        zdb::Query q(&Ses().Data->DBZon);
        // Each kind is deleted and written anew, so a cell the user emptied loses its stored value
        // without a separate step.
        for (int c = 1; c <= int(sloupce_.size()); ++c) {
            const int skod = sloupce_[c - 1];
            q.setSql(vsechnyTymy() ? QStringLiteral("DELETE FROM TabHrac WHERE Co = ? AND Zapas = ?")
                                   : QStringLiteral("DELETE FROM TabHrac WHERE Co = ? AND Zapas = ? AND Tym = ?"));
            q.setParams(vsechnyTymy() ? QVariantList{skod, IZapas} : QVariantList{skod, IZapas, ITymSout});
            q.execSQL();
            q.setSql(QStringLiteral("INSERT INTO TabHrac (Co, Zapas, Hrac, Tym, Kolik) VALUES (?, ?, ?, ?, ?)"));
            for (int r = 1; r < Plocha->rowCount(); ++r) {
                const QString text = Plocha->cells(c, r).trimmed();
                if (text.isEmpty() || Plocha->cells(0, r).isEmpty())
                    continue;
                const double v = ParseDecimal(text);
                if (v == -999)
                    continue;
                const int kod = int(Plocha->objects(0, r));
                // A player row stores his code in Hrac and the side in Tym; a team row stores -1
                // in Hrac and its own code in Tym. Player 57 of side 12 gives Hrac 57, Tym 12;
                // team 12 gives Hrac -1, Tym 12.
                q.setParams({skod, IZapas, JsouHraci ? kod : -1, JsouHraci ? ITymSout : kod, v});
                q.execSQL();
            }
        }
        tx.commit();
    } catch (const zdb::DbError& e) {
        // The exception left the block before commit(). Returning false keeps the window open with
        // the typed values still in the grid.
        ShowMessage(e.message());
        return false;
    }
    return true;
}

void TZadaniHodnoceni::SirkaSloupcu()
{
    const int n = Plocha->colCount() - 1;
    if (n <= 0)
        return;
    // Shares the width left beside the name column, less 20 pixels, equally among the kinds. A
    // grid 500 wide with a name column of 110 and three kinds gives 370 / 3 - 1 = 122 each; with
    // many kinds the width stops at 20.
    const int w = (Plocha->width() - Plocha->colWidth(0) - 20) / n - 1;
    for (int c = 1; c <= n; ++c)
        Plocha->setColWidth(c, std::max(20, w));
}

void TZadaniHodnoceni::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    SirkaSloupcu();
}

void TZadaniHodnoceni::FormShow()
{
    // The flags describe one showing of the window, so both are reset before the grid is filled.
    Ulozit = false;
    Editovano = false;
    if (!JsouHraci) {
        NaplnTymy();
        NactiHodnoceni();
        setCaption(CompetitionName(Ses(), ISoutez) + QStringLiteral(" - zadání hodnocení týmů"));
    } else {
        // Player values for the whole season are stored under match -1, whatever match the caller
        // left in the input.
        if (!KZapasu)
            IZapas = -1;
        NaplnHrace();
        NactiHodnoceni();
        setCaption(INazevTymu + (KZapasu ? QStringLiteral(" - zadání hodnocení hráčů v zápase")
                                         : QStringLiteral(" - zadání hodnocení hráčů za celou sezónu")));
    }
}

void TZadaniHodnoceni::BOKClick()
{
    // After a refused or failed save the window stays open; Ulozit and mrOk are set only once the
    // values are stored.
    if (!UlozHodnoceni())
        return;
    Ulozit = true;
    setModalResult(mrOk);
}

void TZadaniHodnoceni::BZpetClick()
{
    // Asks for confirmation only after an edit was noted; any answer but Yes returns to the grid.
    if (Editovano
        && MessageDlg(QStringLiteral("V hodnocení hráčů byly provedeny změny. Pokud toto okno zavřete tímto "
                                     "způsobem, tyto změny se neuloží.\nMá se okno zavřít ?"),
                      mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Ulozit = false;
    setModalResult(mrCancel);
}

void TZadaniHodnoceni::FormClose(TCloseAction&)
{
    if (Ses().Data)
        Ses().Data->SaveDataInForm(this);
}
