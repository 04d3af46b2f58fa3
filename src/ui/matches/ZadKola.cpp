/*
 * Lets the user type the scores of one round or one day in a grid and writes them back to the
 * sport's match table. SpustZadaniKola drives the run: NaplnZadaniKola copies the matches into the
 * work table, the modal window edits that copy, and ZapisZadaniKola carries complete results back.
 * The window itself writes no match; it leaves its decision in the flags Zapsat, Dal, Dalsi and
 * Urcene, which the run reads after ShowModal returns. The same work table is opened in turn by
 * the fill, the window and the write-back, so the window closes its own table object before the
 * others use it.
 */
#include "ui/matches/ZadKola.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "store/SeznZapa.h"
#include "domain/matches/ZapasPole.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "store/Session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace zapaspole;

namespace {

// The work table holds one run step at a time: NaplnZadaniKola empties it before filling, so
// nothing in it may be relied on after the next fill.
const QString TabulkaKola = QStringLiteral("ZadKola");

// Dereferences Ses().Data without a test, so callers must make sure it exists; SpustZadaniKola
// does so before anything else.
zdb::Database& db() { return Ses().Data->DBZon; }

QString tabulkaZapasu(const TSezonaZapasu& s) { return zdb::Database::quoted(MatchTableOfSport(Ses(), s.Sport)); }

QString denTydne(double datum)
{
    return ztext::dayAbbreviation(ztext::dayOfWeek(std::floor(datum)));
}

}  // namespace

// ---- the window ----------------------------------------------------------------------------

namespace {

// The score cells' editor: Enter and keypad plus store the cell and move on, "-" is swallowed,
// keypad minus deletes the row.
class ZadaniKolaDelegate : public GridDelegate {
public:
    ZadaniKolaDelegate(DataGrid* grid, TZadaniKola* okno) : GridDelegate(grid), okno_(okno) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        // Five characters leave room for a number and the extra-time mark, as in "2 P"; ZapisSkore
        // cuts to the same length.
        if (index.column() == TZadaniKola::SGoluH)
            e->setMaxLength(5);
        // createEditor is const while the filter needs a mutable object, hence the cast. Through
        // the filter the delegate sees the keys before the line edit does.
        e->installEventFilter(const_cast<ZadaniKolaDelegate*>(this));
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The model is bypassed so that ZapisSkore can check the text. It writes to the grid's
        // current record, not to the row of this index, so the edited cell has to be in the
        // current row.
        okno_->ZapisSkore(index.column(), static_cast<QLineEdit*>(editor)->text());
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* editor = qobject_cast<QLineEdit*>(o);
        if (editor && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool keypad = k->modifiers() & Qt::KeypadModifier;
            const bool bez = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            if (k->key() == Qt::Key_Minus && keypad) {
                // The editor is closed with its text discarded before the row goes, so that no
                // pending edit is left for a deleted record.
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                okno_->SmazRadek();
                return true;
            }
            // The minus of the main keyboard is eaten here, so it cannot be typed as a sign; a
            // negative home score that gets in another way is turned down by ZapisSkore.
            if (k->key() == Qt::Key_Minus)
                return true;
            if (bez && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (k->key() == Qt::Key_Plus && keypad))) {
                // The text must be stored before the editor closes and the cell moves, because
                // ZapisSkore works on the current record. NoHint leaves the choice of the next
                // cell to PresunSkore.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                okno_->PresunSkore();
                return true;
            }
            // The change flag follows key presses, not a comparison of old and new text;
            // FormCloseQuery uses it to decide whether to ask about saving.
            if (k->key() != Qt::Key_Escape && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Left
                && k->key() != Qt::Key_Right)
                okno_->BylaZmena = true;
        }
        return GridDelegate::eventFilter(o, e);
    }

private:
    TZadaniKola* okno_;
};

}  // namespace

TZadaniKola::TZadaniKola(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniKola"));
    HelpContext = 9;
    // Without session data the table gets no database, and FormShow then leaves it closed.
    ZadKola.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    ZadKola.setTableName(TabulkaKola);
    ZadKola.setOwner(this);
    // These six columns are not stored in the work table; onCalcFields below computes them from
    // Datum and KodZap.
    ZadKola.addCalculatedField(QStringLiteral("Den"), zdb::FieldType::Text, 2);
    ZadKola.addCalculatedField(QStringLiteral("Dvojtecka"), zdb::FieldType::Text, 1);
    ZadKola.addCalculatedField(QStringLiteral("Divaci"), zdb::FieldType::Long);
    ZadKola.addCalculatedField(QStringLiteral("Rozhodci"), zdb::FieldType::Text, 200);
    ZadKola.addCalculatedField(QStringLiteral("ZK"), zdb::FieldType::Long);
    ZadKola.addCalculatedField(QStringLiteral("CK"), zdb::FieldType::Long);
    ZadKola.onCalcFields = [this](zdb::Table& t) {
        t.field(QStringLiteral("Den")).setString(denTydne(t.field(QStringLiteral("Datum")).asFloat()));
        t.field(QStringLiteral("Dvojtecka")).setString(QStringLiteral(":"));
        // With Info off, the lookups of attendance, officials and cards are skipped for the row
        // and those fields stay empty. UkazDetaily therefore has to refresh the grid when Info is
        // switched on.
        if (!TlInfo->isChecked())
            return;
        const int kod = t.field(QStringLiteral("KodZap")).asInt();
        if (const int divaku = MatchAttendance(Ses(), kod))
            t.field(QStringLiteral("Divaci")).setInt(divaku);
        QString hlavni, asistenti, znamka;
        MatchOfficialsText(Ses(), kod, true, false, hlavni, asistenti, znamka);
        t.field(QStringLiteral("Rozhodci")).setString(hlavni + asistenti + znamka);
        int zlute = 0, cervene = 0;
        MatchCardCounts(Ses(), kod, zlute, cervene);
        // Zero counts stay empty.
        if (zlute)
            t.field(QStringLiteral("ZK")).setInt(zlute);
        if (cervene)
            t.field(QStringLiteral("CK")).setInt(cervene);
    };

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(4, 4, 4, 4);
    Mriz = new DataGrid(this);
    Mriz->setObjectName(QStringLiteral("Mriz"));
    auto sl = [](const char* pole, const char* titulek, int sirka, Qt::Alignment z, bool jenCist) {
        return DataGridColumn{QString::fromLatin1(pole), QString::fromUtf8(titulek), sirka, z, true, jenCist, {}};
    };
    // The order must agree with the column constants (SDatum, SDen, SDom and so on), which the
    // rest of the code uses as positions in this list. The two score columns are the ones not
    // marked read-only.
    Mriz->setColumns({sl("Datum", "Datum", 70, Qt::AlignLeft, true), sl("Den", "Den", 30, Qt::AlignLeft, true),
                      sl("Dom", "Gospodarze", 140, Qt::AlignRight, true), sl("Hos", "Goście", 147, Qt::AlignLeft, true),
                      sl("GoluDomaci", " ", 28, Qt::AlignRight, false), sl("Dvojtecka", " ", 10, Qt::AlignCenter, true),
                      sl("GoluH", " ", 36, Qt::AlignLeft, false), sl("Divaci", "Diváci", 55, Qt::AlignRight, true),
                      sl("Rozhodci", "Rozhodčí", 160, Qt::AlignLeft, true), sl("ZK", "ŽK", 26, Qt::AlignRight, true),
                      sl("CK", "ČK", 26, Qt::AlignRight, true)});
    Mriz->setEditable(true);
    Mriz->setRowSelect(false);
    Mriz->setDefaultRowHeight(19);
    Mriz->setItemDelegate(new ZadaniKolaDelegate(Mriz, this));
    Mriz->onKeyDown = [this](QKeyEvent* k) { return KlavesaMrize(k); };
    Mriz->onGetCellColor = [this](int row, int col, GridCell& cell) { barvaBunky(row, col, cell); };
    hlavni->addWidget(Mriz, 1);

    auto* tlacitka = new QHBoxLayout;
    auto tlacitko = [this, tlacitka](const QString& text, const char* jmeno) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        // An auto-default button in a dialog can take Enter, which in this window has to store a
        // score and move to the next cell.
        b->setAutoDefault(false);
        tlacitka->addWidget(b);
        return b;
    };
    Minule = tlacitko(QStringLiteral("<"), "Minule");
    Minule->setToolTip(QStringLiteral("Poprzednia kolejka"));
    TlDalsi = tlacitko(QStringLiteral(">"), "TlDalsi");
    TlDalsi->setToolTip(QStringLiteral("Następna kolejka"));
    JdiNaKolo = new QSpinBox(this);
    JdiNaKolo->setObjectName(QStringLiteral("JdiNaKolo"));
    // The range also bounds JdiUrcene, since TlJdiClick takes its value from here.
    JdiNaKolo->setRange(1, 255);
    tlacitka->addWidget(JdiNaKolo);
    TlJdi = tlacitko(QStringLiteral("Idź"), "TlJdi");
    TlInfo = tlacitko(QStringLiteral("Info"), "TlInfo");
    TlInfo->setCheckable(true);
    TlSes = tlacitko(QStringLiteral("Skład"), "TlSes");
    TlSes->setToolTip(QStringLiteral("Skład kolejki"));
    TlNej = tlacitko(QStringLiteral("Najlepsi"), "TlNej");
    TlNej->setToolTip(QStringLiteral("Nejwyżej oceniani gracze kolejki"));
    tlacitka->addStretch(1);
    OK = tlacitko(QStringLiteral("OK"), "OK");
    KO = tlacitko(QStringLiteral("Anuluj"), "KO");
    BitBtn1 = tlacitko(QStringLiteral("Pomoc"), "BitBtn1");
    hlavni->addLayout(tlacitka);
    setCancelButton(KO);
    connect(OK, &QPushButton::clicked, this, &TZadaniKola::OKClick);
    connect(KO, &QPushButton::clicked, this, &TZadaniKola::KOClick);
    connect(Minule, &QPushButton::clicked, this, &TZadaniKola::MinuleClick);
    connect(TlDalsi, &QPushButton::clicked, this, &TZadaniKola::TlDalsiClick);
    connect(TlJdi, &QPushButton::clicked, this, &TZadaniKola::TlJdiClick);
    connect(TlInfo, &QPushButton::clicked, this, &TZadaniKola::TlInfoClick);
    connect(TlSes, &QPushButton::clicked, this, &TZadaniKola::TlSesClick);
    connect(TlNej, &QPushButton::clicked, this, &TZadaniKola::TlNejClick);
    connect(BitBtn1, &QPushButton::clicked, this, [] { zui::requestHelp(9); });

    // The summary floats below the window.
    Shrnuti = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    Shrnuti->setObjectName(QStringLiteral("Shrnuti"));
    auto* sh = new QHBoxLayout(Shrnuti);
    sh->setContentsMargins(6, 2, 6, 2);
    // The list holds addresses of the label members, so the loop both creates the labels and
    // stores them in the window for VyplnShrnuti.
    for (auto [lbl, jmeno] : {std::pair{&TXTGolu, "TXTGolu"}, std::pair{&TXTDivaku, "TXTDivaku"},
                              std::pair{&TXTZlutych, "TXTZlutych"}, std::pair{&TXTCervenych, "TXTCervenych"}}) {
        *lbl = new QLabel(Shrnuti);
        (*lbl)->setObjectName(QLatin1String(jmeno));
        sh->addWidget(*lbl);
    }
    Shrnuti->hide();
    resize(420, 300);
    FormCreate();
}

TZadaniKola::~TZadaniKola()
{
    // The registration is removed only if it points to this very window; otherwise the destructor
    // would strike out another instance registered under the same number.
    if (ExistingForm(ZadaniKolaFormNumber) == this)
        OdznacFormular(ZadaniKolaFormNumber);
}

// Prepares the window for one step of the run. The season, HKolo and HDatum must already be set,
// because the caption, the hidden columns and the buttons depend on them. The decision flags are
// cleared here, so an answer from the previous round cannot carry over.
void TZadaniKola::FormShow()
{
    BylaZmena = false;
    Dal = Zapsat = false;
    Urcene = false;
    const bool kola = Sezona.Kola;
    TlJdi->setVisible(kola);
    JdiNaKolo->setVisible(kola);
    if (HKolo > 0)
        JdiNaKolo->setValue(HKolo);
    const bool info = EntryHasLineups(Sezona.CoZadat) || EntryHasAttendance(Sezona.CoZadat)
                      || EntryHasReferees(Sezona.CoZadat);
    TlInfo->setVisible(info);
    // The button is hidden in this case, so a check left from another season could not be undone
    // by the user and would keep the details showing.
    if (!info)
        TlInfo->setChecked(false);
    Mriz->setColumnCaption(SDen, QStringLiteral("Den"));
    Mriz->hideColumn(SDatum);
    Mriz->setColumnHidden(SDen, !Sezona.ZadatDatum);
    if (Ses().Settings.FontTabulky.Size > 0)
        Mriz->setFont(QFont(Ses().Settings.FontTabulky.Name, Ses().Settings.FontTabulky.Size));
    setCaption(TitulekZadaniKola(HKolo, HDatum, Sezona.ZadatDatum));
    // FormClose and NaplnZadaniKola both close this table, so it is opened again for each step and
    // shows the newly filled rows.
    if (Ses().Data && !ZadKola.active()) {
        ZadKola.setIndexName(QString());
        ZadKola.open();
    }
    Mriz->setTable(&ZadKola);
    Mriz->refresh();
    ZadKola.first();
    // Grid rows are counted from 1 here, while currentRecord() counts from 0; this is the home
    // score of the first match.
    Mriz->setCurrentCell(SGoluDomaci, 1);
    nastavVysku();
    UkazDetaily();
}

// Fits the window to the number of matches. The 19 must equal the default row height set in the
// constructor, and one row is added for the header. With 10 matches and 60 pixels outside the grid
// the height is 11 * 19 + 60 + 5 = 274, capped by the usable screen height.
void TZadaniKola::nastavVysku()
{
    const int mimo = height() - Mriz->height();
    int v = (Mriz->recordCount() + 1) * 19 + mimo + 5;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        v = std::min(v, s->availableGeometry().height());
    resize(width(), v);
}

// Brings columns, buttons and the summary in line with the Info button; it runs on each showing
// and on each click. Team names get narrower when the details need space: at 7 pixels a character
// the home column is 15 * 7 + 4 = 109 wide with Info and 144 without.
void TZadaniKola::UkazDetaily()
{
    const bool info = TlInfo->isChecked();
    const int znak = std::max(1, Mriz->fontMetrics().averageCharWidth());
    Mriz->setColWidth(SDom, (info ? 15 : 20) * znak + 4);
    Mriz->setColWidth(SHos, (info ? 16 : 21) * znak + 4);
    TlSes->setVisible(info);
    TlNej->setVisible(info && EntryHasPlayerRatings(Sezona.CoZadat));
    // The team of the round is another window; unregistered, its commands stay disabled.
    TlSes->setEnabled(FormFactoryRegistered(SestavaKolaOkno));
    TlNej->setEnabled(FormFactoryRegistered(NejlepsiHraciOkno));
    for (int c : {SDivaci, SRozhodci, SZK, SCK})
        Mriz->setColumnHidden(c, !info);
    if (info) {
        Mriz->refresh();   // the calculated details
        // The window is widened to the sum of the shown columns plus 40 pixels, so hiding must be
        // done before this loop.
        int sirka = 40;
        for (int c : Mriz->shownColumns())
            sirka += Mriz->colWidth(c);
        resize(sirka, height());
        VyplnShrnuti();
    } else {
        Shrnuti->hide();
    }
}

void TZadaniKola::VyplnShrnuti()
{
    QVector<TRadekShrnuti> radky;
    if (ZadKola.active()) {
        // The loop below moves the very table the grid displays, so the row is remembered and
        // restored afterwards; 0 stands for no current row.
        const qint64 zpet = ZadKola.hasRow() ? ZadKola.rowId() : 0;
        for (ZadKola.first(); !ZadKola.eof(); ZadKola.next()) {
            TRadekShrnuti r;
            r.GoluDomaci = ZadKola.field(QStringLiteral("GoluDomaci")).asString();
            r.GoluH = ZadKola.field(QStringLiteral("GoluH")).asString();
            r.Divaci = ZadKola.field(QStringLiteral("Divaci")).asInt();
            r.ZK = ZadKola.field(QStringLiteral("ZK")).asInt();
            r.CK = ZadKola.field(QStringLiteral("CK")).asInt();
            radky << r;
        }
        if (zpet)
            ZadKola.gotoRowId(zpet);
    }
    const TShrnutiKola s = SpoctiShrnuti(radky);
    TXTGolu->setText(s.Golu);
    TXTDivaku->setText(s.Divaku);
    TXTZlutych->setText(s.Zlutych);
    TXTCervenych->setText(s.Cervenych);
    for (QLabel* l : {TXTGolu, TXTDivaku, TXTZlutych, TXTCervenych})
        l->setVisible(!l->text().isEmpty());
    // With no totals at all the floating window is hidden rather than shown as an empty strip.
    if (s.prazdne()) {
        Shrnuti->hide();
        return;
    }
    Shrnuti->adjustSize();
    int x = 0;
    if (const QScreen* scr = QGuiApplication::primaryScreen())
        x = scr->availableGeometry().center().x() - Shrnuti->width() / 2;
    // It is centred on the primary screen, not on this window, and sits 5 pixels under the frame:
    // a middle of 960 and a width of 300 give x = 810.
    Shrnuti->move(x, frameGeometry().bottom() + 5);
    Shrnuti->show();
}

void TZadaniKola::barvaBunky(int row, int col, GridCell& cell)
{
    if (col == SDen) {
        cell.background = QApplication::palette().color(QPalette::Button);
        return;
    }
    // Only the two team names are coloured by result, and a selected or focused cell keeps its
    // highlight.
    if ((col != SDom && col != SHos) || cell.state.selected || cell.state.focused)
        return;
    const int v = VysledekZadaniKola(Mriz->rawText(SGoluDomaci, row), Mriz->rawText(SGoluH, row));
    // A negative value means the two scores give no result yet, so the names keep their plain
    // look.
    if (v < 0)
        return;
    const TBarvy& b = Ses().Colours;
    auto styl = [&cell](bool tucne, bool kurziva, int text) {
        cell.font.setBold(tucne);
        if (kurziva)
            cell.font.setItalic(true);
        cell.fontColor = zui::colorFromVcl(text);
    };
    // 0 is a draw and both names get the RT style. Otherwise the comparison picks the winner: with
    // v == 1 the home cell gives true == true and takes the VT style, while the away cell gives
    // false == true and takes PT. For another positive value the two swap.
    if (v == 0)
        styl(b.RTT, b.RTK, b.RTB);
    else if ((col == SDom) == (v == 1))
        styl(b.VTT, b.VTK, b.VTB);
    else
        styl(b.PTT, b.PTK, b.PTB);
}

// Stores one typed score in the current record and returns false when nothing was written. Columns
// other than the two scores are refused.
bool TZadaniKola::ZapisSkore(int col, const QString& text)
{
    if (!ZadKola.active() || !ZadKola.hasRow())
        return false;
    const QString t = text.trimmed();
    if (col == SGoluDomaci) {
        bool ok = t.isEmpty();
        // toInt sets ok to false for an empty text, so the test below asks for emptiness
        // separately: "" passes and clears the cell, while "abc" and "-1" are dropped.
        const int golu = t.toInt(&ok);
        // Not a number: the edit is dropped without a word.
        if (!t.isEmpty() && (!ok || golu < 0))
            return false;
        return Mriz->setCellText(col, Mriz->currentRecord(), t);
    }
    // The away text may carry an extra-time mark, so it is not checked as a number here;
    // ZapisZadaniKola parses it through GoluHostiZadaniKola when saving.
    if (col == SGoluH)
        return Mriz->setCellText(col, Mriz->currentRecord(), t.left(5));
    return false;
}

// Handles the same keys as the cell editor's filter, for the time when no editor is open. True
// means the key is used up; false lets the grid go on with it.
bool TZadaniKola::KlavesaMrize(QKeyEvent* k)
{
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    const bool bez = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (k->key() == Qt::Key_Minus && keypad) {
        SmazRadek();
        return true;
    }
    if (bez && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (k->key() == Qt::Key_Plus && keypad))) {
        PresunSkore();
        return true;
    }
    // Keys that merely move about or close must not count as a change, or FormCloseQuery would ask
    // about saving after plain browsing.
    switch (k->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Tab:
    case Qt::Key_Backtab: case Qt::Key_Shift: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Escape:
        break;
    default:
        BylaZmena = true;
    }
    return false;
}

// Walks the scores in typing order: home, away, then home of the next match. From record 0 the
// away cell is in grid row 0 + 1, and the next home cell in row 0 + 2. On the away score of the
// last match the cell stays put.
void TZadaniKola::PresunSkore()
{
    const int zaznam = std::max(0, Mriz->currentRecord());
    const int col = Mriz->col();
    if (col < SGoluDomaci)
        Mriz->setCurrentCell(SGoluDomaci, zaznam + 1);
    else if (col == SGoluDomaci || col == SDvojtecka)
        Mriz->setCurrentCell(SGoluH, zaznam + 1);
    else if (col == SGoluH && zaznam + 1 < Mriz->recordCount())
        Mriz->setCurrentCell(SGoluDomaci, zaznam + 2);
}

void TZadaniKola::SmazRadek()
{
    if (!ZadKola.active() || Mriz->currentRecord() < 0)
        return;
    const int col = Mriz->col();
    // The row leaves the work table, not the match table: the match itself remains, and
    // ZapisZadaniKola simply finds no row for it.
    Mriz->deleteCurrent();
    // After the last row is deleted the position is pulled back: with 4 records left, the smaller
    // of the current record and 3, plus 1, gives at most grid row 4.
    if (Mriz->recordCount() > 0)
        Mriz->setCurrentCell(col, std::min(Mriz->currentRecord(), Mriz->recordCount() - 1) + 1);
    if (TlInfo->isChecked())
        VyplnShrnuti();
}

void TZadaniKola::zavri(int vysledek)
{
    // A modal window ends through its result, one opened otherwise is simply closed. The run reads
    // the flags and not the result, so callers must set them before coming here.
    if (Modal())
        setModalResult(vysledek);
    else
        Close();
}

void TZadaniKola::OKClick()
{
    // Clearing the flag first keeps FormCloseQuery from asking about results the user has just
    // confirmed.
    BylaZmena = false;
    Zapsat = true;
    zavri(mrOk);
}

void TZadaniKola::KOClick()
{
    // This is not final when cells were changed: BylaZmena stays set, and a Yes in FormCloseQuery
    // turns Zapsat on again. Dal is still false from FormShow, so the run ends after this step.
    Zapsat = false;
    QApplication::restoreOverrideCursor();
    zavri(mrCancel);
}

void TZadaniKola::MinuleClick()
{
    // Dal keeps the run going and Dalsi gives its direction, here backwards. Zapsat starts as
    // false, and FormCloseQuery may still raise it, so changed scores can be saved on the way to
    // another round.
    Urcene = Zapsat = false;
    Dal = true;
    Dalsi = false;
    zavri(mrCancel);
}

void TZadaniKola::TlDalsiClick()
{
    Urcene = Zapsat = false;
    Dal = Dalsi = true;
    zavri(mrCancel);
}

void TZadaniKola::TlJdiClick()
{
    // The number is taken over before closing; Urcene tells the run to jump to it and to disregard
    // Dalsi.
    JdiUrcene = JdiNaKolo->value();
    Urcene = true;
    Zapsat = false;
    Dal = true;
    Dalsi = false;
    zavri(mrCancel);
}

void TZadaniKola::TlInfoClick() { UkazDetaily(); }

// The team of the round (72) and its best rated players (73) are windows of their own units,
// made for one modal run: they take the round through their properties Soutez, Kolo, Datum.
void TZadaniKola::otevriOknoKola(int cislo, bool sDatem)
{
    QWidget* w = CreateFormAnew(cislo);
    if (!w)
        return;
    // The properties are set before ShowModal, so the window already knows its round when it comes
    // up.
    w->setProperty("Soutez", Sezona.Kod);
    w->setProperty("Kolo", HKolo);
    if (sDatem)
        w->setProperty("Datum", DDatum);
    if (auto* f = qobject_cast<TForm*>(w))
        f->ShowModal();
    // The registration is removed before the delete, so that the registry does not keep a pointer
    // to a destroyed window.
    OdznacFormular(cislo);
    delete w;
}

void TZadaniKola::TlSesClick() { otevriOknoKola(SestavaKolaOkno, true); }

void TZadaniKola::TlNejClick() { otevriOknoKola(NejlepsiHraciOkno, false); }

// Closing is not refused here; the question only settles whether the typed scores are written. A
// No leaves Zapsat as the button set it, and clearing BylaZmena prevents a second question for the
// same changes.
void TZadaniKola::FormCloseQuery(bool& canClose)
{
    canClose = true;
    if (BylaZmena
        && MessageDlg(QStringLiteral("Nebyly uloženy výsledky. Chcete je uložit ?"), mtConfirmation, mbYesNo) == mrYes)
        Zapsat = true;
    BylaZmena = false;
}

void TZadaniKola::FormClose(TCloseAction&)
{
    Shrnuti->hide();
    // The grid lets go of the table before it is closed. The rows stay in the database, where
    // ZapisZadaniKola reads them through its own table object.
    Mriz->setTable(nullptr);
    CloseFormTables(Ses(), this, {&ZadKola});
}

void RegisterZadaniKola()
{
    RegisterFormFactory(ZadaniKolaFormNumber, [] { return new TZadaniKola; });
}

// ---- the run -------------------------------------------------------------------------------

int NaplnZadaniKola(const TSezonaZapasu& s, TVyplnKolo jak, double datum, int kolo, TZadaniKola& okno)
{
    // The window's own table is closed first because the work table is about to be emptied and
    // refilled through other objects; FormShow opens it again.
    okno.ZadKola.close();
    okno.ZadKola.setDatabase(&db());
    try {
        db().emptyTable(TabulkaKola);
    } catch (const zdb::DbError&) {
        // When the table cannot be emptied in one go, its rows are deleted by a plain statement
        // instead.
        db().exec(QStringLiteral("DELETE FROM ") + zdb::Database::quoted(db().actualTableName(TabulkaKola)));
    }
    zdb::Query q(&db());
    const QString z = tabulkaZapasu(s);
    // The fields are read below by position, from 0 for KodZapasu to 8 for Vysledek, so a change
    // in this list has to be followed there.
    const QString sloupce = QStringLiteral("SELECT KodZapasu, KodDom, KodHos, Datum, Kolo, Odehrano, GoluDomaci,"
                                           " GoluHoste, Vysledek FROM %1 WHERE Soutez = ? AND ").arg(z);
    if (jak == DATUMEM) {
        // A day is a half-open interval: 45000.75 becomes 45000, and matches from 45000 up to but
        // not including 45001 are taken, whatever time their date carries.
        datum = std::floor(datum);
        okno.HDatum = ztext::formatDate(datum);
        okno.DDatum = datum;
        okno.HKolo = 0;
        q.setSql(sloupce + QStringLiteral("Datum >= ? AND Datum < ? ORDER BY Datum, Cas, KodZapasu"));
        q.setParams({s.Kod, datum, datum + 1});
    } else {
        okno.HDatum.clear();
        okno.HKolo = kolo;
        q.setSql(sloupce + QStringLiteral("Kolo = ? ORDER BY Datum, Cas, KodZapasu"));
        q.setParams({s.Kod, kolo});
    }
    q.open();
    zdb::Table t(&db(), TabulkaKola);
    t.open();
    int radku = 0;
    QString prvni, posledni;
    double prvniDen = 0;
    zdb::Transaction tx(db());
    for (; !q.eof(); q.next()) {
        const int dom = q.fieldAt(1).asInt(), hos = q.fieldAt(2).asInt();
        // When filling by round, the name comes from the team list for this season; when filling
        // by day, or without a loaded team list, from the general lookup.
        auto jmeno = [&](int kod) {
            return jak == KOLEM && Ses().Teams ? Ses().Teams->VratJmenoTymuSout(s.Kod, kod) : TeamName(Ses(), kod);
        };
        t.append();
        t.field(QStringLiteral("Domaci")).setInt(dom);
        t.field(QStringLiteral("Dom")).setString(jmeno(dom));
        t.field(QStringLiteral("Hoste")).setInt(hos);
        // The dash is part of the stored text, so ZapisZadaniKola can join Dom, a space and Hos
        // into "A - B" for its warning.
        t.field(QStringLiteral("Hos")).setString(QStringLiteral("- ") + jmeno(hos));
        t.field(QStringLiteral("Datum")).setFloat(std::floor(q.fieldAt(3).asFloat()));
        t.field(QStringLiteral("Kolo")).setInt(q.fieldAt(4).asInt());
        t.field(QStringLiteral("KodZap")).setInt(q.fieldAt(0).asInt());
        // An unplayed match keeps both score fields empty, which is how ZapisZadaniKola later
        // recognises a row with nothing to write.
        if (q.fieldAt(5).asBool()) {
            t.field(QStringLiteral("GoluDomaci")).setInt(q.fieldAt(6).asInt());
            QString h = QString::number(q.fieldAt(7).asInt());
            // The mark follows the number, as in "2 P"; on saving, ScoreTextAfterExtraTime reads
            // the flag back from this text.
            if (AfterExtraTime(PackedByte(q.fieldAt(8))))
                h += QStringLiteral(" P");
            t.field(QStringLiteral("GoluH")).setString(h);
        }
        t.post();
        // When a day holds matches of several rounds, the last row read decides the round number
        // shown.
        if (jak == DATUMEM)
            okno.HKolo = q.fieldAt(4).asInt();
        const QString den = ztext::formatDate(std::floor(q.fieldAt(3).asFloat()));
        // Rows come ordered by date, so the first and the last one give the span of the round for
        // the title.
        if (radku == 0) {
            prvni = den;
            prvniDen = std::floor(q.fieldAt(3).asFloat());
        }
        posledni = den;
        ++radku;
    }
    tx.commit();
    t.close();
    if (jak == KOLEM) {
        // Matches on one day give a single date, otherwise the title shows "first - last". An
        // empty round leaves the text empty and falls back to today.
        okno.HDatum = prvni;
        okno.DDatum = radku ? prvniDen : Today();
        if (posledni != prvni)
            okno.HDatum = prvni + QStringLiteral(" - ") + posledni;
    }
    return radku;
}

QStringList ZapisZadaniKola(const TSezonaZapasu& s, const TProgramovyTip& tip, bool muzuTip)
{
    // Collects the names of half-filled matches and returns them, so the caller can warn once
    // after the other results are stored.
    QStringList neuplne;
    zdb::Table radky(&db(), TabulkaKola);
    radky.open();
    zdb::Table t(&db(), MatchTableOfSport(Ses(), s.Sport));
    // findKey below looks a match up by its code, which relies on this index being selected.
    t.setIndexName(QStringLiteral("IKod"));
    t.open();
    struct TUzTip { int kod; QString tip; int vysledek; int det; };
    QVector<TUzTip> uzTipy;
    {
        zdb::Transaction tx(db());
        for (radky.first(); !radky.eof(); radky.next()) {
            const QString d = radky.field(QStringLiteral("GoluDomaci")).asString().trimmed();
            const QString h = radky.field(QStringLiteral("GoluH")).asString().trimmed();
            // A row with both scores empty is passed over, so emptying the cells of a played match
            // leaves its stored result as it is.
            if (d.isEmpty() && h.isEmpty())
                continue;
            int goluH = 0;
            // A row with one score is no result: it is named afterwards, not written.
            if (d.isEmpty() || !GoluHostiZadaniKola(h, goluH)) {
                neuplne << radky.field(QStringLiteral("Dom")).asString() + QLatin1Char(' ')
                               + radky.field(QStringLiteral("Hos")).asString();
                continue;
            }
            const int kod = radky.field(QStringLiteral("KodZap")).asInt();
            // A row whose match is not found in the match table is skipped and does not appear in
            // the returned list.
            if (!t.findKey({kod}))
                continue;
            t.edit();
            t.field(fGoluDomaci).setInt(radky.field(QStringLiteral("GoluDomaci")).asInt());
            t.field(fGoluHoste).setInt(goluH);
            // The extra-time flag and the outcome are both kept in fVysledek, so the field has to
            // be complete before PackedByte reads it for judging the tips.
            SetAfterExtraTime(t.field(fVysledek), ScoreTextAfterExtraTime(h));
            if (s.JenPlayOff)
                t.field(fPlayOff).setBool(true);
            t.field(fOdehrano).setBool(true);
            t.field(fSoutez).setInt(s.Kod);
            const int det = t.field(fDet).asInt();
            SetMatchOutcome(t.field(fVysledek), t.field(fGoluDomaci).asInt(), goluH, det);
            // The program's tip is renewed before fVyslo is set, because that judgement reads the
            // tip back from the fTip field.
            if (muzuTip && tip) {
                bool vyslo = false;
                t.field(fTip).setString(TipToText(tip(s.Kod, kod, t.field(fDatum).asFloat(), vyslo)));
            }
            t.field(fVyslo).setBool(TipCameTrue(PackedByte(t.field(fVysledek)), t.field(fTip).asString(), true, det));
            t.post();
            // The user's tips are judged after the loop, so the result and fDet are noted here;
            // the tip text is filled in then.
            uzTipy << TUzTip{kod, {}, PackedByte(t.field(fVysledek)), det};
        }
        // The user's tips judged again against the new results, for every template.
        if (Ses().Data)
            for (TUzTip& u : uzTipy) {
                bool vysel = false;
                u.tip = Ses().Data->UzTip(u.kod, DefaultOddsType(Ses()), vysel);
                // A match without a user tip is left alone, so no empty tip gets written.
                if (!u.tip.trimmed().isEmpty())
                    Ses().Data->ZapisUzTip(u.kod, DefaultOddsType(Ses()), u.tip, u.vysledek, true, u.det, true);
            }
        // Results and judged tips are committed together.
        tx.commit();
    }
    return neuplne;
}

// Runs the entry from the first round or day until the user stops. The parameters jak, datum and
// kolo are local copies that the loop changes to reach the next step.
void SpustZadaniKola(const TSezonaZapasu& s, TVyplnKolo jak, double datum, int kolo, const TProgramovyTip& tip,
                     bool muzuTip)
{
    // The helpers reach the database through Ses().Data without testing it, so this check has to
    // come first.
    if (!Ses().Data)
        return;
    auto* okno = EnsureFormAs<TZadaniKola>(ZadaniKolaFormNumber);
    if (!okno)
        return;
    if (!UrciZadaniKola(Ses(), s, jak, datum, kolo)) {
        MessageDlg(QStringLiteral("Nebyly nalezeny žádné zápasy."), mtInformation, {mbOK});
        return;
    }
    for (;;) {
        okno->Sezona = s;
        // Paging past the first or last round ends here: no rows are found, the user is told and
        // the run stops.
        if (NaplnZadaniKola(s, jak, datum, kolo, *okno) == 0) {
            MessageDlg(QStringLiteral("Nebyly nalezeny žádné zápasy."), mtInformation, {mbOK});
            return;
        }
        okno->ShowModal();
        if (okno->Zapsat) {
            if (SousedeSoutezi.PrepoctiTabulku)
                SousedeSoutezi.PrepoctiTabulku();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QStringList neuplne;
            try {
                // The matches of the season are loaded before saving only if tips are to be
                // computed.
                if (Ses().Matches && muzuTip)
                    Ses().Matches->NactiZapasy(s.Kod);
                neuplne = ZapisZadaniKola(s, tip, muzuTip);
            } catch (...) {
                // Without this the wait cursor would stay on after a failed save; the error itself
                // goes on to the caller.
                QApplication::restoreOverrideCursor();
                throw;
            }
            QApplication::restoreOverrideCursor();
            if (!neuplne.isEmpty())
                MessageDlg(QStringLiteral("Výsledky těchto zápasů nejsou úplné, nebyly zapsány:\n") + neuplne.join(QLatin1Char('\n')),
                           mtWarning, {mbOK});
        }
        // Dal is set by the paging buttons alone, so OK and Anuluj both end the run, after any
        // saving above.
        if (!okno->Dal)
            return;
        // A typed round is a round also when the days were shown.
        if (okno->Urcene) {
            // The switch to rounds lasts for the following steps too, so "<" and ">" then count
            // rounds and no longer days.
            jak = KOLEM;
            kolo = okno->JdiUrcene;
        } else if (jak == KOLEM) {
            // From round 12, ">" leads to 13 and "<" to 11; whether such a round has matches shows
            // at the next fill.
            kolo += okno->Dalsi ? 1 : -1;
        } else {
            datum = DalsiDatumZadani(Ses(), s, datum, okno->Dalsi);
        }
    }
}
