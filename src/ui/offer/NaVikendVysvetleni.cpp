// Why the selected match is in the offer: the tool window "Wynik filtru dla spotkania" lists
// each active criterion of the match filter beside the match's value, and the grid's hint
// gathers what the grid has no room for.
#include "ui/offer/NaVikend.h"

#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendKombinace.h"
#include "domain/offer/NaVikendVysvetleni.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/WebText.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/filters/FilterWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace S = SloupecNabidky;
constexpr int SlKolikratA = 56, SlPlusMinus = 57;
// Stored as the object of column 0 in MFiltr to tell group headings from criteria; the painting
// handlers test for the heading value. An emptied row carries 0.
constexpr qintptr ZnackaNadpisu = 100, ZnackaKriteria = 200;

// Closing the tool window releases the button that shows it.
class TPanelStavu final : public TForm {
public:
    TPanelStavu(QWidget* parent, std::function<void()> zavreno) : TForm(parent), zavreno_(std::move(zavreno)) {}

protected:
    // The callback runs after the base class has handled the closing. Hiding the window by hide()
    // sends no close event, so the button then keeps its state.
    void closeEvent(QCloseEvent* e) override
    {
        TForm::closeEvent(e);
        if (zavreno_)
            zavreno_();
    }

private:
    std::function<void()> zavreno_;
};

}  // namespace

void TTipyNaVikend::vytvorStavFiltru()
{
    BStavFiltru = new QToolButton(TabSheet1);
    BStavFiltru->setObjectName(QStringLiteral("BStavFiltru"));
    BStavFiltru->setText(QStringLiteral("?"));
    BStavFiltru->setCheckable(true);
    BStavFiltru->setChecked(true);
    BStavFiltru->setToolTip(QStringLiteral("Pokaż wynik filtra dla wybranego meczu"));
    // The button goes right behind PouzitFiltr, whichever row layout holds that box; indexOf gives
    // -1 for the other layouts.
    for (QHBoxLayout* h : TabSheet1->findChildren<QHBoxLayout*>())
        if (h->indexOf(PouzitFiltr) >= 0)
            h->insertWidget(h->indexOf(PouzitFiltr) + 1, BStavFiltru);

    PanStavFiltru = new TPanelStavu(this, [this] { PanStavFiltruClose(); });
    PanStavFiltru->setObjectName(QStringLiteral("PanStavFiltru"));
    PanStavFiltru->setCaption(QStringLiteral("Wynik filtru dla spotkania"));
    PanStavFiltru->setWindowFlag(Qt::Tool);
    auto* l = new QVBoxLayout(PanStavFiltru);
    l->setContentsMargins(0, 0, 0, 0);
    MFiltr = new StringGrid(PanStavFiltru);
    MFiltr->setObjectName(QStringLiteral("MFiltr"));
    MFiltr->setColCount(2);
    MFiltr->setFixedRows(0);
    MFiltr->setFixedCols(0);
    MFiltr->setRowCount(1);
    MFiltr->setRowSelect(true);
    MFiltr->horizontalHeader()->hide();
    ApplyGridLook(*MFiltr);
    MFiltr->setDefaultRowHeight(18);
    MFiltr->setColWidth(0, 300);
    MFiltr->setColWidth(1, 42);
    l->addWidget(MFiltr);
    PanStavFiltru->resize(370, 300);
    PanStavFiltru->hide();

    MFiltr->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    };
    MFiltr->onGetCellColor = [this](int row, int, GridCell& c) {
        if (MFiltr->objects(0, row) == ZnackaNadpisu) {
            c.background = QColor(0x66, 0x66, 0x66);
            c.fontColor = Qt::white;
        } else {
            c.background = palette().color(QPalette::Window);
            c.fontColor = Qt::black;
        }
    };
    MFiltr->onGetCellGradient = [this](int row, int, GridCell& c) {
        if (MFiltr->objects(0, row) == ZnackaNadpisu) {
            c.gradientFrom = QColor(0x33, 0x33, 0x33);
            c.gradientTo = QColor(0x66, 0x66, 0x66);
        } else {
            GradientRadku(c, row == MFiltr->row());
        }
    };

    connect(BStavFiltru, &QToolButton::clicked, this, [this] { UkazStavFiltru(); });

    // The hint builder may separate lines with carriage returns, which the tooltip needs as line
    // feeds.
    Mrizka->onGridHint = [this](int row, int col, QString& hint) {
        hint = MrizkaGridHint(row, col).replace(QChar(13), QChar(10));
    };
}

void TTipyNaVikend::UkazStavFiltru()
{
    // The window needs both the pressed button and a filter in use. Switching the filter off hides
    // it but leaves the button pressed, so it can return with the filter.
    if (BStavFiltru->isChecked() && PouzitFiltr->isChecked()) {
        PanStavFiltru->show();
        ApplyGridLook(*MFiltr);
        MFiltr->setDefaultRowHeight(18);
        StavZapasu(Mrizka->row());
    } else {
        PanStavFiltru->hide();
    }
}

// setChecked does not emit clicked, so releasing the button does not call UkazStavFiltru again.
void TTipyNaVikend::PanStavFiltruClose() { BStavFiltru->setChecked(false); }

// Refills the tool window for grid row ARow, counted from 1 with 0 as the header.
void TTipyNaVikend::StavZapasu(int ARow)
{
    // The list is cut to one blank row before any check, so each early return below leaves an
    // empty list instead of the previous match's criteria.
    MFiltr->setRowCount(1);
    MFiltr->clearRow(0);
    MFiltr->setObject(0, 0, 0);
    MFiltr->setObject(1, 0, 0);
    if (ARow < 1 || !model_ || ARow > model_->rowCount() || !Ses().Data)
        return;
    const TRadekMrizky& g = model_->Radek(ARow - 1);
    const int kod = g.Texty[S::KodZapasu].toInt();
    if (kod <= 0)
        return;
    PanStavFiltru->setCaption(StripTags(g.Texty[S::Domaci]) + QStringLiteral(" - ") + StripTags(g.Texty[S::Hoste]));
    zdb::Query q(&Ses().Data->DBZon);
    // The match's row of the shown analysis, else of any (the market summaries are none).
    q.setSql(QStringLiteral("SELECT * FROM TipVse WHERE KodZapasu = ? AND Pom <> 99 ORDER BY IDAnalyzy <> ?, rowid LIMIT 1"));
    // The comparison IDAnalyzy <> ? is 0 for the shown analysis and 1 for others, so its row sorts
    // first; rowid settles the choice among the rest. LIMIT 1 then takes the best one.
    q.setParams({kod, VybranaAnalyza});
    QList<TRadekStavuFiltru> radky;
    try {
        q.open();
        if (q.eof())
            return;
        // The two callbacks read the fields of the current row by name, so the query has to stay
        // open on that row until the call returns.
        radky = StavFiltruZapasu(
            Filtr().ActiveFilter(), [&](const QString& p) { return q.field(p).asString(); },
            [&](const QString& p) { return q.field(p).asInt(); });
    } catch (const std::exception&) {
        return;
    }
    MFiltr->beginUpdate();
    for (const TRadekStavuFiltru& r : radky) {
        int i = MFiltr->rowCount() - 1;
        // The first criterion reuses the blank row left by the reset and later ones append. With
        // three results the rows become 0, 1 and 2, without an empty one on top.
        if (MFiltr->rowCount() != 1 || !MFiltr->cells(0, 0).isEmpty()) {
            i = MFiltr->rowCount();
            MFiltr->setRowCount(i + 1);
            MFiltr->clearRow(i);
        }
        MFiltr->setCell(0, i, r.Text);
        MFiltr->setCell(1, i, r.Hodnota);
        MFiltr->setObject(0, i, r.Nadpis ? ZnackaNadpisu : ZnackaKriteria);
    }
    MFiltr->endUpdate();
}

// Builds one hint for the whole row, so the column plays no part. An empty string means no hint.
QString TTipyNaVikend::MrizkaGridHint(int ARow, int ACol)
{
    Q_UNUSED(ACol);
    Session& ses = Ses();
    // During start, a running search or closing, the query and windows may be in transition, so
    // nothing is read from them.
    if (ses.Run.FirstStart || BeziHledani || ses.Run.Closing)
        return {};
    if (ARow < 1 || !model_ || ARow > model_->rowCount() || !dotaz_ || !dotaz_->active())
        return {};
    const TRadekMrizky& g = model_->Radek(ARow - 1);
    // Hints are given to rows with Pom 2; headings and other kinds of row get none.
    if (g.Texty[S::Pom] != QLatin1String("2"))
        return {};
    TRadekHintu r;
    r.Soutez = g.Texty[S::Soutez];
    r.KodUd = g.Texty[S::KodUd];
    for (int c = S::PrvniKurz; c <= S::PosledniKurz; ++c)
        r.Kurzy << g.Texty[c];
    r.KolikratA = g.Texty[SlKolikratA];
    r.KodZapasu = g.Texty[S::KodZapasu].toInt();
    r.KodSouteze = g.Texty[S::KodSouteze].toInt();
    TVolbyHintu v;
    v.VybranaAnalyza = VybranaAnalyza;
    v.ZHint = ses.Settings.ZHint;
    // The tasks filter counts just when its window exists and reports that it applies to the
    // offer; otherwise its codes are left out.
    if (auto* u = ExistingFormAs<TZUkoluOkno>(ZUkoluFormNumber); u && u->VNabidce()) {
        v.Ukoly = true;
        v.KodyUkolu = u->KodyUkolu();
    }
    // The filter text needs database reads, so it is passed as a function instead of a finished
    // string. It holds g and r by reference and must therefore not be kept beyond this call.
    v.TextFiltru = [this, &g, &r] {
        zdb::Database& db = Ses().Data->DBZon;
        const TNabidkaKombinace n = nabidkaKombinace();
        const TSkupinyFiltru s = NactiSkupinyFiltru(n, SkupinyFiltru->currentText(), NactiUlozeneAnalyzy(db));
        return TextFiltruZapasu(db, r.KodZapasu, s.Analyzy, n.CBNeFiltry, g.Texty[SlKolikratA], g.Texty[SlPlusMinus]);
    };
    try {
        // A hint is a side matter, so an error while reading for it gives no hint and no message.
        return HintRadkuNabidky(ses, r, v);
    } catch (const std::exception&) {
        return {};
    }
}
