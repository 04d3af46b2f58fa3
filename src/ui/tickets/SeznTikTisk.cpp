// The ticket window on paper: the overview of the ticket list or the current ticket with its
// items and stake, the bookmaker's header line above it, and the lottery company's betting form
// marked with crosses.
#include "domain/tickets/TicketPlacement.h"
#include "domain/tickets/TicketPrint.h"
#include "domain/tickets/TicketStore.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TicketRules.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Rusit.h"
#include "ui/common/StoredProperties.h"
#include "ui/common/Tisk.h"
#include "ui/tickets/SeznTik.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These paths join an object name and a property. UlozenyPosun reads the same keys straight from
// the file, so renaming a spin box means changing both places.
const QStringList VlastnostiSazenky = {QStringLiteral("PosX.Value"), QStringLiteral("PosY.Value")};
const QString OknoSazenky = QStringLiteral("FTiskSazka");
}  // namespace

// ---------------------------------------------------------------- the betting-form dialog

TFTiskSazka::TFTiskSazka(QWidget* parent) : TForm(parent)
{
    setObjectName(OknoSazenky);
    setCaption(QStringLiteral("Tisk sázenky Sazky"));
    auto* v = new QVBoxLayout(this);
    auto tlacitko = [this, v](const char* name, const QString& text, int vrat) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        v->addWidget(b);
        // The choice is stored in Vrat before the dialog closes. mrOk is the same for every
        // button, so callers have to look at Vrat.
        connect(b, &QPushButton::clicked, this, [this, vrat] {
            Vrat = vrat;
            setModalResult(mrOk);
            Close();
        });
        return b;
    };
    BSazenka = tlacitko("BSazenka", QStringLiteral("Tisk na originální sázenku"), 10);
    BSeznam = tlacitko("BSeznam", QStringLiteral("Tisk seznamu zápasů"), 11);
    BKody = tlacitko("BKody", QStringLiteral("Tisk pouze kódů a tipů"), 12);
    BNetisknout = tlacitko("BNetisknout", QStringLiteral("Netisknout"), 0);
    auto* posun = new QGroupBox(QStringLiteral("Posun tisku na sázenku"), this);
    auto* g = new QGridLayout(posun);
    auto spin = [posun](const char* name) {
        auto* s = new QDoubleSpinBox(posun);
        s->setObjectName(QLatin1String(name));
        // The range must be set before the stored values are loaded. A spin box starts with a
        // minimum of 0, so a saved shift of -0.35 would otherwise be cut to 0.
        s->setRange(-5, 5);
        s->setDecimals(2);
        s->setSingleStep(0.05);
        s->setSuffix(QStringLiteral(" cm"));
        return s;
    };
    PosX = spin("PosX");
    PosY = spin("PosY");
    g->addWidget(new QLabel(QStringLiteral("Horyzontalnie"), posun), 0, 0);
    g->addWidget(PosX, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Pionowo"), posun), 1, 0);
    g->addWidget(PosY, 1, 1);
    v->addWidget(posun);
    const IniFile ini(FormStorageFile());
    // Runs only after both spin boxes exist, because the stored values are put into them.
    LoadStoredProperties(*this, ini, OknoSazenky, VlastnostiSazenky);
    FormCreate();
}

// Every showing starts from 0, the code of BNetisknout, so closing the dialog without a button
// also prints nothing.
void TFTiskSazka::FormShow()
{
    Vrat = 0;
}

// The shift is saved on every close, whichever button was used. Printing reads it back from the
// file, so it has to be written before TiskTiketu goes on. The dialog is only hidden, since the
// caller still reads Vrat from it.
void TFTiskSazka::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, OknoSazenky, VlastnostiSazenky);
    ini.save();
    action = caHide;
}

// Reads the shift from the file and not from the spin boxes, so a form can be printed with no
// dialog open.
std::pair<double, double> TFTiskSazka::UlozenyPosun()
{
    const IniFile ini(FormStorageFile());
    const auto cti = [&ini](const char* klic) {
        return QString(ini.readString(OknoSazenky, QLatin1String(klic))).replace(u',', u'.').toDouble();
    };
    return {cti("PosX.Value"), cti("PosY.Value")};
}

// Draws each cross as the two diagonals of one square. The axes are converted separately because a
// printer may have a different resolution across and down.
void KresliSazenku(PrintCanvas& Platno, int DpiX, int DpiY, const std::vector<TKrizekSazenky>& Krizky)
{
    for (const TKrizekSazenky& k : Krizky) {
        const int x1 = SazenkaPixelX(k.x + 0.01, DpiX), x2 = SazenkaPixelX(k.x + SazenkaVelikost, DpiX);
        const int y1 = SazenkaPixelY(k.y + 0.01, DpiY), y2 = SazenkaPixelY(k.y + SazenkaVelikost, DpiY);
        Platno.drawLine(x1, y1, x2, y2, 2);
        Platno.drawLine(x2, y1, x1, y2, 2);
    }
}

void TSeznamTiketu::TiskniSazku(double Vklad, const std::vector<int>& Cisla, const std::vector<int>& Tipy)
{
    TiskniSazkuNaTiskarne(Vklad, Cisla, Tipy);
}

// Opens a print job for betting forms. The orientation is set before beginDoc, so it holds from
// the first page. On success the caller has to end the job with endDoc; null means that no job was
// started.
PrintDevice* ZacniTiskSazenek()
{
    PrintDevice& p = PrinterDevice();
    if (auto* q = dynamic_cast<QtPrintDevice*>(&p))
        q->printer()->setPageOrientation(QPageLayout::Portrait);
    p.setOutput(QString());
    return p.beginDoc() ? &p : nullptr;
}

void TiskniSazkuNaTiskarne(double Vklad, const std::vector<int>& Cisla, const std::vector<int>& Tipy)
{
    PrintDevice& p = PrinterDevice();
    PrintCanvas* c = p.canvas();
    // Draws only into a job that is already running, as opened by ZacniTiskSazenek; otherwise it
    // does nothing.
    if (!p.printing() || !c)
        return;
    const auto [x, y] = TFTiskSazka::UlozenyPosun();
    KresliSazenku(*c, p.dpiX(), p.dpiY(), KrizkySazenky(Vklad, Cisla, Tipy, x, y));
}

// ---------------------------------------------------------------- the print command

void TSeznamTiketu::vytvorTisk()
{
    connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
}

// Edits the header line kept for the bookmaker of the current ticket. The box opens with the
// stored text, and cancelling leaves that text as it was.
void TSeznamTiketu::SpeedButton17Click()
{
    if (store_->KodTiketu() <= 0)
        return;
    const QString kancl = NazevKancelareAktTiketu();
    QString text = NactiHlavickuTisku(Ses(), kancl);
    if (!InputQuery(QStringLiteral("Hlavička tištěného tiketu"),
                    QStringLiteral("Zadejte, co se má tisknout v hlavičce tiketů") + u'\r' +
                        QStringLiteral("ze sázkové kanceláře ") + kancl,
                    text))
        return;
    if (!UlozHlavickuTisku(Ses(), kancl, text))
        MessageDlg(QStringLiteral("Hlavičku nelze uložit do ") + SouborHlavicekTisku(Ses()), mtError, {mbOK});
}

namespace {

// The header line stands above the title while the dialog runs, never after it.
struct HlavickaTisku {
    explicit HlavickaTisku(const QString& text) { PrintTitleLine = text; }
    ~HlavickaTisku() { PrintTitleLine.clear(); }
    // Not copyable: the destructor of a copy would clear the title line while the dialog still
    // needs it.
    HlavickaTisku(const HlavickaTisku&) = delete;
    HlavickaTisku& operator=(const HlavickaTisku&) = delete;
};

// Restores the cursor in the destructor, so each way out of the printing code is covered,
// exceptions included.
struct CekaciKurzor {
    CekaciKurzor() { SetWaitCursor(); }
    ~CekaciKurzor() { SetDefaultCursor(); }
    CekaciKurzor(const CekaciKurzor&) = delete;
    CekaciKurzor& operator=(const CekaciKurzor&) = delete;
};

// A row template of a grid's columns: every column, printed when shown and `tisknout` agrees.
TRadekTisku predlohaMrizky(const DataGrid& g, const QString& nazev, const std::function<bool(const QString&)>& tisknout)
{
    TRadekTisku Co;
    Co.Nazev = nazev;
    const QList<DataGridColumn>& sloupce = g.columns();
    // Columns beyond MaxColumns are left out. The entries of X count from 1 and the grid's columns
    // from 0, hence the i - 1 here and in the row callbacks.
    Co.Pocet = std::min<int>(int(sloupce.size()), TRadekTisku::MaxColumns);
    QStringList jmena;
    for (int i = 1; i <= Co.Pocet; ++i) {
        const DataGridColumn& s = sloupce[i - 1];
        const QString nadpis = s.caption.isEmpty() ? s.field : s.caption;
        // Template columns are found by name: a caption shown twice gets its field added.
        const QString jmeno = jmena.contains(nadpis) ? nadpis + u' ' + s.field : nadpis;
        jmena.append(jmeno);
        // The name identifies the column and the caption is what gets printed. Two columns
        // captioned "Kurs" get different names, yet both print "Kurs".
        Co.X[i].Sloupec = jmeno;
        Co.X[i].Nadpis = nadpis;
        // A column hidden in the grid stays out whatever the filter says, and an empty filter lets
        // all the visible ones through.
        Co.X[i].Zobrazit = !g.isColumnHiddenAt(i - 1) && (!tisknout || tisknout(s.field));
        Co.X[i].Zarovn = PrintAlignment(s.alignment);
    }
    return Co;
}

QString cislo(double v)
{
    return ztext::formatFloat(QStringLiteral("0.##"), v);
}

}  // namespace

// Prints the list of tickets when that view is on, otherwise the current ticket. For a ticket the
// questions come first, then the values are gathered, and PrintDocument fetches the rows through a
// callback that returns false at the end.
void TSeznamTiketu::TiskTiketu()
{
    BDruk->setDown(false);
    if (BSeznam->isChecked()) {
        // The overview of the ticket list.
        const CekaciKurzor kurzor;
        const TRadekTisku Co = predlohaMrizky(*MrizkaTiketu, QStringLiteral("Přehled tiketů"), {});
        const QString titul = QStringLiteral("Přehled tiketů");
        PrintDocument(Co, titul, [this](int row, TRadekTisku& r, TTisk& job) {
            if (row >= MrizkaTiketu->recordCount()) {
                job.TiskniCaru();
                return false;
            }
            // Row numbers of the printout count records, so they are translated to grid rows. The
            // cell text then replaces the caption in the template row.
            const int g = MrizkaTiketu->gridRowOf(row);
            for (int i = 1; i <= r.Pocet; ++i)
                r.X[i].Nadpis = MrizkaTiketu->displayText(i - 1, g);
            return true;
        });
        return;
    }
    if (store_->KodTiketu() <= 0)
        return;
    zdb::Table& t = store_->TabSeznamTiketu;
    const QString kancl = NazevKancelareAktTiketu();
    bool jenKody = false;
    // Only this bookmaker has a form of its own and gets the dialog with four choices. For the
    // others a plain question decides between codes only and the full list.
    if (kancl == QLatin1String("Sazka")) {
        TFTiskSazka d(this);
        d.ShowModal();
        switch (d.Vrat) {
        case 10: {
            std::vector<TPolozkaSazenky> polozky;
            for (const TPolozkaOkna& p : PolozkyVPoradi())
                polozky.push_back({p.Cislo, p.Tip, p.Domaci + QStringLiteral(" - ") + p.Hoste});
            const TSazenka s = CislaSazenky(polozky, t.field(QStringLiteral("NVklad")).asFloat());
            // An error ends the command before any job is opened, so no empty page comes out.
            if (!s.Chyba.isEmpty()) {
                MessageDlg(s.Chyba, mtError, {mbOK});
                return;
            }
            PrintDevice* p = ZacniTiskSazenek();
            if (!p)
                return;
            TiskniSazku(s.Vklad, s.Cisla, s.Tipy);
            p->endDoc();
            return;
        }
        // 11 leaves jenKody false and goes on to the full list, 12 goes on with codes only, and
        // any other value ends without printing.
        case 11: break;
        case 12: jenKody = true; break;
        default: return;
        }
    } else {
        jenKody = MessageDlg(QStringLiteral("Chcete vytisknout jen čísla zápasů a tipy ?"), mtConfirmation, mbYesNo) == mrYes;
    }
    // A cancel left over from an earlier print must not stop this one.
    CancelBox().Zruseno = false;
    const CekaciKurzor kurzor;
    const int druh = t.field(QStringLiteral("TypTiketu")).asInt();
    static const QStringList kody = {QStringLiteral("CISLOUDALOSTI"), QStringLiteral("Tip"), QStringLiteral("OznaceniZap")};
    // With jenKody only the event number, the tip and the group mark pass the filter, and only
    // where the grid shows them.
    const TRadekTisku Co = predlohaMrizky(*Mri, QStringLiteral("Tiket"),
                                          [jenKody](const QString& pole) { return !jenKody || kody.contains(pole); });
    // The callback uses one row number for both this list and the grid, so their order has to
    // agree.
    const std::vector<TPolozkaOkna> polozky = PolozkyVPoradi();
    Mri->refresh();

    TVkladTisku v;
    v.Druh = druh;
    v.JenKody = jenKody;
    v.PocetAkoPozic = PocetAkoPozic();
    for (int k = 1; k <= 16; ++k) {
        v.A[k] = t.field(QStringLiteral("A%1").arg(k)).asFloat();
        v.AText[k] = cislo(v.A[k]);
    }
    const double vklad = t.field(QStringLiteral("NVklad")).asFloat();
    v.NVklad = cislo(vklad);
    v.DatumPodani = ztext::formatDate(t.field(QStringLiteral("DatumPodani")).asFloat());
    v.Kancelar = kancl;
    const double kurs = t.field(QStringLiteral("KURS")).asFloat();
    v.Kurs = ztext::formatFloat(QStringLiteral("0.00"), kurs);
    v.PotZisk = PotencialniZiskTisku(Ses(), t.field(QStringLiteral("Kancelar")).asInt(), kurs, vklad,
                                     t.field(QStringLiteral("MP")).asFloat());
    // With the setting off the list is empty, and the printout ends with the closing line alone.
    const QStringList odstavce = Ses().Settings.TiskVklad ? OdstavceVkladu(v) : QStringList();
    // These two kinds are divided by group mark, the others by Konstanta.
    const bool skupiny = druh == DruhMaxiKombi || druh == DruhFalc;

    // A named object, so that the header line lasts until PrintDocument below has finished.
    const HlavickaTisku hlavicka(NactiHlavickuTisku(Ses(), kancl));
    PrintDocument(Co, TitulTisku(druh), [&](int row, TRadekTisku& r, TTisk& job) {
        const int n = int(polozky.size());
        // Stops at the shorter of the two sources, which keeps the list indexes below within
        // range.
        if (row >= n || row >= Mri->recordCount()) {
            job.TiskniCaru();
            for (const QString& o : odstavce)
                job.TiskniOdstavec(o, false);
            return false;
        }
        // A line is drawn where the group changes. With the marks A, A, B it comes only before the
        // third row. The first row has no predecessor to compare with.
        if (row > 0) {
            const TPolozkaOkna &a = polozky[size_t(row - 1)], &b = polozky[size_t(row)];
            if (skupiny ? a.OznaceniZap != b.OznaceniZap : a.Konstanta != b.Konstanta)
                job.TiskniCaru();
        }
        const int g = Mri->gridRowOf(row);
        for (int i = 1; i <= r.Pocet; ++i)
            r.X[i].Nadpis = Mri->displayText(i - 1, g);
        return true;
    });
}
