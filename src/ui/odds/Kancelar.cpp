/*
 * Shows the bookmaker table in an editable grid and writes changes straight back to the database.
 * The constructor builds the widgets and names the table, but the table is opened later, through
 * obnov, when the window is shown or a filter is set. From then on the country buttons and the
 * hide box feed filtr, NastavFiltr turns that into a table filter, and the hidden check boxes are
 * reloaded from the current row. Grid edits, flag clicks and the hidden boxes share one table
 * cursor, so a write lands on whichever record is current. Without a connected database the table
 * name stays empty and the window shows no data.
 */
#include "ui/odds/Kancelar.h"

#include "domain/odds/Kancelar.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/data/VymVysl.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The part before each dot is the objectName that the constructor gives the widget, so renaming a
// widget there means changing this list as well.
const QStringList UlozeneVlastnosti = {QStringLiteral("BCZE.Down"), QStringLiteral("BPOL.Down"),
                                       QStringLiteral("BSVK.Down"), QStringLiteral("BWEB.Down"),
                                       QStringLiteral("CBNezobrazit.Checked")};

// Grid columns: 0 "D", 1 name, 2 fee, 3 shown, 4 updated, 5 country, 6..9 the check-box flags.
enum { colD = 0, colNazev = 1, colPopl = 2, colPokaz = 3, colAktual = 4, colStat = 5, colPrvniPriznak = 6 };
// Indexed by grid column minus colPrvniPriznak, so the order must match columns 6, 7 and 8 in
// setColumns: column 7 gives index 1, "NeAnalyza". A further column at the end of the grid needs
// an entry here, or a click on it would read past the array.
const char* const Priznaky[] = {"NeNavyseni", "NeAnalyza", "Sazim"};
// These two texts are what the cells display, what the pick lists offer and what the edit and
// bold-name code compares with, so they have to stay the same in all those places.
const QString Tak = QStringLiteral("Tak");
const QString Ne = QStringLiteral("-");

QString zaskrtnuti(const zdb::Field& f) { return f.asBool() ? QStringLiteral("✔") : QString(); }

}  // namespace

// Builds the window, binds the table if there is a connection, then loads the stored settings and
// calls FormCreate last, when the widgets and handlers exist.
TFKancelar::TFKancelar(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FKancelar"));
    setCaption(QStringLiteral("Spółki bukmacherskie"));
    resize(760, 440);

    auto* lay = new QHBoxLayout(this);
    DBG = new DataGrid(this);
    DBG->setObjectName(QStringLiteral("DBG"));
    lay->addWidget(DBG, 1);

    auto* prava = new QVBoxLayout;
    lay->addLayout(prava);
    auto* staty = new QHBoxLayout;
    prava->addLayout(staty);
    // Takes the member pointer by reference, so one call both creates the button and fills the
    // field that filtr reads later.
    auto stat = [&](QToolButton*& b, const char* jmeno, const char* hint) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(jmeno));
        // Skips the leading "B" of the object name, so "BCZE" is captioned "CZE".
        b->setText(QString::fromLatin1(jmeno + 1));
        b->setToolTip(QString::fromUtf8(hint));
        b->setCheckable(true);
        b->setChecked(true);
        b->setMinimumWidth(40);
        staty->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this] { NastavFiltr(); });
    };
    stat(BCZE, "BCZE", "Uaktywnij tylko Czeskie spółki bukmacherskie");
    stat(BSVK, "BSVK", "Uaktywnij tylko Słowackie spółki bukmacherskie");
    stat(BPOL, "BPOL", "Uaktywnij tylko Polskie spółki bukmacherskie");
    stat(BWEB, "BWEB", "Uaktywnij tylko internetowe spółki bukmacherskie");
    auto tlacitko = [&](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setAutoDefault(false);
        prava->addWidget(b);
    };
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Wszystkie uaktywnij"));
    tlacitko(BitBtn4, "BitBtn4", QStringLiteral("Wszystkie usuń"));
    CBNezobrazit = new QCheckBox(QStringLiteral("Niepokazuj ukrytych"), this);
    CBNezobrazit->setObjectName(QStringLiteral("CBNezobrazit"));
    CBNezobrazit->setChecked(true);
    prava->addWidget(CBNezobrazit);
    prava->addSpacing(12);
    auto* poradi = new QHBoxLayout;
    prava->addLayout(poradi);
    auto sipka = [&](QToolButton*& b, const char* jmeno, Qt::ArrowType smer) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setArrowType(smer);
        poradi->addWidget(b);
    };
    sipka(SpeedButton5, "SpeedButton5", Qt::UpArrow);
    sipka(SpeedButton6, "SpeedButton6", Qt::DownArrow);
    Label1 = new QLabel(QStringLiteral("Wpisz zajęte miejsce"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    poradi->addWidget(Label1);
    poradi->addStretch(1);
    prava->addStretch(1);
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Zmniejsz pliki"));
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("OK"));
    setButtonModalResult(BitBtn3, mrOk);

    // Never shown: check boxes of the current row's flags.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setVisible(false);
    auto* p2 = new QVBoxLayout(Panel2);
    auto box = [&](QCheckBox*& b, const char* jmeno, const QString& text) {
        b = new QCheckBox(text, Panel2);
        b->setObjectName(QString::fromLatin1(jmeno));
        p2->addWidget(b);
    };
    box(CBSkryt, "CBSkryt", QStringLiteral("Pokaż"));
    box(CBNeaktualizovat, "CBNeaktualizovat", QStringLiteral("Aktualizować"));
    box(CBNepocitat, "CBNepocitat", QStringLiteral("Nielicz zmiany kursów"));
    box(CBNeanalyzovat, "CBNeanalyzovat", QStringLiteral("Nieanalizuj kursów"));
    DBEdit1 = new QLineEdit(Panel2);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    p2->addWidget(DBEdit1);
    // The boxes are connected through clicked, which Qt does not emit for setChecked.
    // DBEdit1Change can therefore load them from the current row without writing the same values
    // back to the table.
    connect(CBSkryt, &QCheckBox::clicked, this, [this] { PrepniPriznak(QStringLiteral("Nezobrazit"), true, CBSkryt); });
    connect(CBNeaktualizovat, &QCheckBox::clicked, this,
            [this] { PrepniPriznak(QStringLiteral("Nenacitat"), true, CBNeaktualizovat); });
    connect(CBNepocitat, &QCheckBox::clicked, this,
            [this] { PrepniPriznak(QStringLiteral("NeNavyseni"), false, CBNepocitat); });
    connect(CBNeanalyzovat, &QCheckBox::clicked, this,
            [this] { PrepniPriznak(QStringLiteral("NeAnalyza"), false, CBNeanalyzovat); });

    connect(BitBtn1, &QPushButton::clicked, this, &TFKancelar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFKancelar::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFKancelar::BitBtn4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFKancelar::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TFKancelar::SpeedButton6Click);
    connect(CBNezobrazit, &QCheckBox::clicked, this, [this] { NastavFiltr(); });

    // The table: the register in order, the current bookmaker marked.
    TabKancelare.setOwner(this);
    // Without a connection the table name stays empty, and FormShow and NastavFiltr use that as
    // their sign to do nothing.
    if (Ses().Data && Ses().Data->Connected()) {
        TabKancelare.setDatabase(&Ses().Data->DBZon);
        TabKancelare.setTableName(QStringLiteral("Kancelare"));
        // A calculated column that exists only in memory. The handler below puts "*" in the row
        // whose Kod equals the current bookmaker and an empty text in the others.
        TabKancelare.addCalculatedField(QStringLiteral("D"), zdb::FieldType::Text, 1);
        TabKancelare.onCalcFields = [](zdb::Table& t) {
            // The session may be on its way down while the table still recalculates, so the
            // current bookmaker is not looked up during closing.
            if (Ses().Run.Closing)
                return;
            t.field(QStringLiteral("D"))
                .setString(t.field(QStringLiteral("Kod")).asInt() == CurrentBookmaker(Ses()) ? QStringLiteral("*")
                                                                                           : QString());
        };
    }
    DBG->setColumns({
        {QStringLiteral("D"), QStringLiteral(" "), 14, Qt::AlignLeft, true, true},
        {QStringLiteral("Kancelar"), QStringLiteral("Nazwa"), 75},
        {QStringLiteral("ManPopl"), QStringLiteral("M.P.(%)"), 50, Qt::AlignRight},
        {QStringLiteral("Nezobrazit"), QStringLiteral("Pokaż"), 40, Qt::AlignLeft, true, false, {Tak, Ne}},
        {QStringLiteral("Nenacitat"), QStringLiteral("Aktualizować"), 70, Qt::AlignLeft, true, false, {Tak, Ne}},
        {QStringLiteral("Stat"), QStringLiteral("Państwo"), 35},
        {QStringLiteral("NeNavyseni"), QStringLiteral("Nie +"), 35, Qt::AlignCenter, true, true},
        {QStringLiteral("NeAnalyza"), QStringLiteral("Nie %"), 35, Qt::AlignCenter, true, true},
        {QStringLiteral("Sazim"), QStringLiteral("Obstawiam"), 35, Qt::AlignCenter, true, true},
    });
    // The stored widths were the original's pixels: no caption or usual name is cut here.
    const QFontMetrics fm(DBG->font());
    for (int c = 0; c < DBG->columns().size(); ++c) {
        // The width given in setColumns is a minimum: a caption that measures 60 pixels asks for
        // 74, so a column set to 50 grows to 74.
        int w = std::max(DBG->columns()[c].width, fm.horizontalAdvance(DBG->columns()[c].caption) + 14);
        if (c == colNazev)
            w = std::max(w, fm.horizontalAdvance(QStringLiteral("William Hill ")) + 20);
        DBG->setColWidth(c, w);
    }
    DBG->setEditable(true);
    // Returns false for a column that is not edited here. For the name and the two Tak/- columns
    // it returns true even when the write failed, because the failure has been dealt with by then.
    DBG->onEditCell = [this](int col, const QString& text) {
        zdb::Table& t = TabKancelare;
        QString pole;
        QVariant hodnota;
        if (col == colNazev) {
            pole = QStringLiteral("Kancelar");
            // The name is converted to its stored form before writing; obnov installs the opposite
            // conversion for display.
            hodnota = UlozenyNazevKancelare(text.trimmed());
        } else if (col == colPokaz || col == colAktual) {
            pole = col == colPokaz ? QStringLiteral("Nezobrazit") : QStringLiteral("Nenacitat");
            // The fields are negative while the captions are positive: choosing "-" under "Pokaż"
            // stores true in Nezobrazit, and "Tak" stores false.
            hodnota = text.trimmed() == Ne;
        } else {
            return false;
        }
        try {
            t.edit();
            t.field(pole).setValue(hodnota);
            // A refused post leaves the record in edit state, so it is cancelled to let the table
            // move on. The handler below does the same after an exception, but only if the edit
            // had begun.
            if (!t.post())
                t.cancel();
        } catch (const std::exception& e) {
            if (t.editing())
                t.cancel();
            ShowMessage(QString::fromUtf8(e.what()));
        }
        return true;
    };
    // The flag columns are check boxes: a click turns them over.
    DBG->onClickCell = [this](int row, int col) {
        // Grid row 0 is the header, so grid row 1 is record 0. Making the clicked record current
        // comes before edit, since the table changes its current record; if that move fails,
        // nothing is written.
        if (row < 1 || col < colPrvniPriznak || !DBG->setCurrentRecord(row - 1))
            return;
        zdb::Table& t = TabKancelare;
        const QString pole = QString::fromLatin1(Priznaky[col - colPrvniPriznak]);
        try {
            t.edit();
            t.field(pole).setBool(!t.field(pole).asBool());
            if (!t.post())
                t.cancel();
        } catch (const std::exception& e) {
            if (t.editing())
                t.cancel();
            ShowMessage(QString::fromUtf8(e.what()));
        }
        DBG->refresh();
    };
    // Colours are left alone while the program closes or the table is shut, as the name column
    // needs the texts of two other columns in the same row.
    DBG->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (Ses().Run.Closing || !TabKancelare.active())
            return;
        if (row < 1) {
            cell.fontColor = Qt::white;
            return;
        }
        cell.fontColor = Qt::black;
        if (!cell.state.selected && !cell.state.focused)
            cell.background = Qt::white;
        // Hidden or not-updated bookmakers in the normal font, the others bold.
        if (col == colNazev)
            cell.font.setBold(
                TucnyNazevKancelare(DBG->rawText(colPokaz, row) == Ne, DBG->rawText(colAktual, row) == Ne));
    };
    // The gradient is limited to data rows that are neither selected nor focused, so the selection
    // colour stays visible.
    DBG->onGetCellGradient = [](int row, int, GridCell& cell) {
        if (row >= 1 && !cell.state.selected && !cell.state.focused && Ses().Settings.AnoGradient)
            GradientRadku(cell, false);
    };
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { DBEdit1Change(); });

    {
        // Loaded after all named widgets exist and before FormCreate. The country buttons are set
        // once more from the database when the window is shown.
        const IniFile ini(FormStorageFile());
        LoadStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    }
    FormCreate();
}

// Clears the registry entry only if it still points to this window; another instance may hold the
// number by now, and its entry must stay.
TFKancelar::~TFKancelar()
{
    if (ExistingForm(KancelarFormNumber) == this)
        OdznacFormular(KancelarFormNumber);
}

// Takes a snapshot of the buttons, so a later click has no effect on a filter already built from
// it.
TFiltrKancelari TFKancelar::filtr() const
{
    TFiltrKancelari f;
    f.CZE = BCZE->isChecked();
    f.SVK = BSVK->isChecked();
    f.POL = BPOL->isChecked();
    f.WEB = BWEB->isChecked();
    f.Nezobrazit = CBNezobrazit->isChecked();
    return f;
}

// Opens the table and attaches the display texts once per opening. An open table is left as it is,
// so NastavFiltr can call this before each filter change without losing the position or the
// handlers.
void TFKancelar::obnov()
{
    if (TabKancelare.active())
        return;
    TabKancelare.open();
    // Sets the order in which the rows are listed, the one that the two arrow buttons change.
    TabKancelare.setIndexName(QStringLiteral("IPoradi"));
    TabKancelare.field(QStringLiteral("Kancelar")).onGetText = [](const zdb::Field& f) {
        return TData::ZobrazenyNazevKancelare(f.asString());
    };
    for (const char* pole : {"Nezobrazit", "Nenacitat"})
        TabKancelare.field(QString::fromLatin1(pole)).onGetText = [](const zdb::Field& f) {
            // Shows the negative flag as a positive answer: Nezobrazit true reads "-" under
            // "Pokaż", false reads "Tak". The edit handler and the bold names rely on these exact
            // texts.
            return f.asBool() ? Ne : Tak;
        };
    for (const char* pole : Priznaky)
        TabKancelare.field(QString::fromLatin1(pole)).onGetText = zaskrtnuti;
    DBG->setTable(&TabKancelare);
}

// The table has to be open before NastavStaty, which ends by filtering it.
void TFKancelar::FormShow()
{
    if (TabKancelare.tableName().isEmpty())
        return;
    ApplyDBGridLook(*DBG);
    obnov();
    NastavStaty();
}

// Set at each activation, so a changed colour setting shows when the user returns to the window.
// Without the setting the grid takes the form's own base colour.
void TFKancelar::FormActivate()
{
    QPalette p = DBG->palette();
    p.setColor(QPalette::Base, Ses().Settings.BarvyZondal ? QColor(0x7A, 0xAE, 0x14) : palette().color(QPalette::Base));
    DBG->setPalette(p);
}

// Posts an edit still in progress before closing the table, since the user may close the window
// while a cell is being changed. An error there is swallowed so that the settings are still saved,
// the form freed and its number released.
void TFKancelar::FormClose(TCloseAction& action)
{
    try {
        if (TabKancelare.editing())
            TabKancelare.post();
        TabKancelare.close();
    } catch (...) {
    }
    ulozVlastnosti();
    action = caFree;
    OdznacFormular(KancelarFormNumber);
}

void TFKancelar::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.save();
}

// The leading :: picks the free function of the same name; without it the method would look up
// itself. With no connection the answer is false and the database is not touched.
bool TFKancelar::JeStatZobrazen(const QString& Stat)
{
    return Ses().Data && Ses().Data->Connected() && ::JeStatZobrazen(Ses().Data->DBZon, Stat);
}

// Sets the four buttons from the database, replacing their loaded or default state. setChecked
// does not emit clicked, so the filter is not rebuilt four times but once, at the end. The code
// for Poland is "PLK", although the button is called POL.
void TFKancelar::NastavStaty()
{
    BCZE->setChecked(JeStatZobrazen(QStringLiteral("CZE")));
    BSVK->setChecked(JeStatZobrazen(QStringLiteral("SVK")));
    BPOL->setChecked(JeStatZobrazen(QStringLiteral("PLK")));
    BWEB->setChecked(JeStatZobrazen(QStringLiteral("WEB")));
    NastavFiltr();
}

// Applies the state of the buttons to the table. The values travel apart from the SQL text, so
// they need no quoting. The cursor then goes to the first row, because the old record may have
// been filtered out, and the hidden boxes are reloaded for it.
void TFKancelar::NastavFiltr()
{
    if (TabKancelare.tableName().isEmpty())
        return;
    obnov();
    const TSqlFiltr f = SqlFiltruKancelari(filtr());
    TabKancelare.setFilter(f.Sql, f.Hodnoty);
    TabKancelare.first();
    DBG->refresh();
    DBEdit1Change();
}

// Moves the current bookmaker one way in the order; the flag true means up, and SpeedButton6Click
// passes false for down. The message appears only if the table is open and the move reported
// failure, with the reason in chyba.
void TFKancelar::SpeedButton5Click()
{
    QString chyba;
    if (TabKancelare.active() && !PosunKancelar(TabKancelare, true, chyba))
        ShowMessage(QStringLiteral("Pořadí kanceláří se nepodařilo změnit: ") + chyba);
    DBG->refresh();
}

void TFKancelar::SpeedButton6Click()
{
    QString chyba;
    if (TabKancelare.active() && !PosunKancelar(TabKancelare, false, chyba))
        ShowMessage(QStringLiteral("Pořadí kanceláří se nepodařilo změnit: ") + chyba);
    DBG->refresh();
}

void TFKancelar::BitBtn1Click()
{
    TFVymazVysledky okno(this);
    okno.ShowModal();
    DBG->refresh();
}

void TFKancelar::BitBtn2Click()
{
    QString chyba;
    if (TabKancelare.active() && !UaktivniVsechnyKancelare(TabKancelare, chyba))
        ShowMessage(chyba);
    DBG->refresh();
}

// Asks first, then hides and stops updating the bookmakers that the filter lets through. The
// country buttons keep their state during the walk, so they still limit which rows it meets.
void TFKancelar::BitBtn4Click()
{
    if (MessageDlg(QStringLiteral("Opravdu chcete schovat a zakázat aktualizaci kursů u všech momentálně "
                                  "zobrazených kanceláří?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    if (!TabKancelare.active())
        return;
    // Without the hidden condition, so that no row drops out of the walk.
    const bool bylo = CBNezobrazit->isChecked();
    // Changing the box from code does not trigger its click handler, hence the explicit
    // NastavFiltr here and again after the box is restored.
    CBNezobrazit->setChecked(false);
    NastavFiltr();
    QString chyba;
    const bool ok = SchovejVsechnyKancelare(TabKancelare, chyba);
    CBNezobrazit->setChecked(bylo);
    NastavFiltr();
    // The error is reported only after the box and the filter are back, so the user sees the
    // normal list behind the message.
    if (!ok)
        ShowMessage(chyba);
}

// Copies the current row into the hidden panel. With no row the code is empty and all four boxes
// are cleared.
void TFKancelar::DBEdit1Change()
{
    const bool radek = TabKancelare.active() && TabKancelare.hasRow();
    DBEdit1->setText(radek ? TabKancelare.field(QStringLiteral("Kod")).asString() : QString());
    auto nastav = [&](QCheckBox* b, const char* pole, bool invertovat) {
        // For an inverted box the flag is turned round: Nezobrazit true gives true != true, so
        // "Pokaż" is unchecked. PrepniPriznak applies the same formula when writing, so reading
        // and writing agree.
        b->setChecked(radek && (TabKancelare.field(QString::fromLatin1(pole)).asBool() != invertovat));
    };
    nastav(CBSkryt, "Nezobrazit", true);
    nastav(CBNeaktualizovat, "Nenacitat", true);
    nastav(CBNepocitat, "NeNavyseni", false);
    nastav(CBNeanalyzovat, "NeAnalyza", false);
}

// Writes one box to the current row. With invertovat set, a checked "Pokaż" stores true != true,
// which is false, in Nezobrazit. A failed write is cancelled without a message.
void TFKancelar::PrepniPriznak(const QString& pole, bool invertovat, QCheckBox* box)
{
    if (!TabKancelare.active() || !TabKancelare.hasRow())
        return;
    try {
        TabKancelare.edit();
        TabKancelare.field(pole).setBool(box->isChecked() != invertovat);
        if (!TabKancelare.post())
            TabKancelare.cancel();
    } catch (...) {
        if (TabKancelare.editing())
            TabKancelare.cancel();
    }
    DBG->viewport()->update();
}

void RegisterKancelarForm()
{
    RegisterFormFactory(KancelarFormNumber, [] { return new TFKancelar; });
}
