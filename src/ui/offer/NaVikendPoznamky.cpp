// Notes per match and tip comments from the offer grid: the tool window "Notatka do spotkania"
// follows the current row; the user-tip window shows the row's own tip with its comment.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendBarvy.h"
#include "domain/offer/NaVikendKombinace.h"
#include "domain/offer/NaVikendPoznamky.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/tips/uZapisTipu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

namespace S = SloupecNabidky;
// Keeps two side windows in step with the current grid row. For the match note, NactiPoznamku
// reads the row's record into NactenaPoznamka and the editor, edits enable the OK and back
// buttons, and BUlozKomentClick writes the text back through that loaded record. The command for
// all matches bypasses the editor: it reads and saves row by row, then reloads the editor. For the
// tip comment, OtevriKomentarTipu first writes the tip record and then hands its fields to the tip
// window. Grid rows count from 1 and model rows from 0, hence the Radek - 1.
constexpr int SlDetail = 35, SlKolikratA = 56, SlPlusMinus = 57;

}  // namespace

void TTipyNaVikend::vytvorPoznamky()
{
    TBPoznamka = new TForm(this);
    TBPoznamka->setObjectName(QStringLiteral("TBPoznamka"));
    TBPoznamka->setCaption(QStringLiteral("Notatka do spotkania"));
    TBPoznamka->setWindowFlag(Qt::Tool);
    auto* g = new QGridLayout(TBPoznamka);
    g->setContentsMargins(4, 4, 4, 4);
    Poznamka = new QPlainTextEdit(TBPoznamka);
    Poznamka->setObjectName(QStringLiteral("Poznamka"));
    // Events of the editor, and further down those of the whole window, pass through this object's
    // eventFilter before the widgets handle them.
    Poznamka->installEventFilter(this);
    BZapsatF = new QToolButton(TBPoznamka);
    BZapsatF->setObjectName(QStringLiteral("BZapsatF"));
    BZapsatF->setText(QStringLiteral("Filtry"));
    BZapsatF->setToolTip(QStringLiteral("Zapisz spis filtrów, którymi wybrałeś odpowiednie spotkanie"));
    // The button has two parts: its face adds the filters of the current row to the editor, its
    // arrow opens the menu with the command for all matches.
    BZapsatF->setPopupMode(QToolButton::MenuButtonPopup);
    MPoznamkaZFiltru = new QMenu(BZapsatF);
    MPoznamkaZFiltru->setObjectName(QStringLiteral("MPoznamkaZFiltru"));
    Poznmkakevemzpasm1 = MPoznamkaZFiltru->addAction(QStringLiteral("Poznámka ke všem zápasům"));
    Poznmkakevemzpasm1->setObjectName(QStringLiteral("Poznmkakevemzpasm1"));
    BZapsatF->setMenu(MPoznamkaZFiltru);
    BNePoz = new QPushButton(QStringLiteral("Usuń notatki"), TBPoznamka);
    BNePoz->setObjectName(QStringLiteral("BNePoz"));
    BUlozKoment = new QPushButton(QStringLiteral("OK"), TBPoznamka);
    BUlozKoment->setObjectName(QStringLiteral("BUlozKoment"));
    BZpetKoment = new QPushButton(QStringLiteral("Wstecz"), TBPoznamka);
    BZpetKoment->setObjectName(QStringLiteral("BZpetKoment"));
    g->addWidget(Poznamka, 0, 0, 1, 4);
    g->addWidget(BZapsatF, 1, 0);
    g->addWidget(BNePoz, 1, 1);
    g->addWidget(BUlozKoment, 1, 2);
    g->addWidget(BZpetKoment, 1, 3);
    g->setRowStretch(0, 1);
    TBPoznamka->resize(420, 220);
    TBPoznamka->installEventFilter(this);
    // Nothing is loaded yet, so there is nothing to save or take back; PoznamkaKeyDown,
    // BNePozClick and BZapsatFClick enable both buttons.
    BUlozKoment->setEnabled(false);
    BZpetKoment->setEnabled(false);
    connect(BZapsatF, &QToolButton::clicked, this, [this] { BZapsatFClick(); });
    connect(Poznmkakevemzpasm1, &QAction::triggered, this, [this] { Poznmkakevemzpasm1Click(); });
    connect(BNePoz, &QPushButton::clicked, this, [this] { BNePozClick(); });
    connect(BUlozKoment, &QPushButton::clicked, this, [this] { BUlozKomentClick(); });
    connect(BZpetKoment, &QPushButton::clicked, this, [this] { BZpetKomentClick(); });
}

void TTipyNaVikend::ZobrazPoznamku()
{
    // The window must be shown before the note is read, because NactiPoznamku returns at once
    // while it is not visible. Hiding drops the loaded record, so the next showing starts from a
    // fresh read.
    if (MPoznamka->isChecked()) {
        TBPoznamka->show();
        NactiPoznamku(Mrizka->row());
    } else {
        TBPoznamka->hide();
        NactenaPoznamka = TPoznamkaZapasu{};
    }
}

void TTipyNaVikend::MPoznamkaClick() { ZobrazPoznamku(); }

// Loads the note of grid row Radek, so Radek 5 reads model row 4. Row 0, a row past the end, a row
// whose Pom is not "2" and a failed read all end with the default record, whose text then goes
// into the editor. Whatever stood in the editor is replaced, unsaved typing included, and both
// buttons go back to disabled.
void TTipyNaVikend::NactiPoznamku(int Radek)
{
    if (!dotaz_->active() || !TBPoznamka->isVisible())
        return;
    NactenaPoznamka = TPoznamkaZapasu{};
    if (Radek >= 1 && model_ && Radek <= model_->rowCount()) {
        const TRadekMrizky& g = model_->Radek(Radek - 1);
        if (g.Texty[S::Pom] == QLatin1String("2")) {
            try {
                NactenaPoznamka = NactiPoznamkuZapasu(Ses(), g.Texty[S::KodZapasu].toInt());
            } catch (const std::exception&) {
            }
        }
    }
    Poznamka->setPlainText(NactenaPoznamka.Text);
    BUlozKoment->setEnabled(false);
    BZpetKoment->setEnabled(false);
}

void TTipyNaVikend::PoznamkaKeyDown()
{
    BUlozKoment->setEnabled(true);
    BZpetKoment->setEnabled(true);
}

// Empties the editor alone. The stored note changes when OK is pressed, and the back button can
// still bring the old text in again.
void TTipyNaVikend::BNePozClick()
{
    Poznamka->clear();
    BUlozKoment->setEnabled(true);
    BZpetKoment->setEnabled(true);
}

// Takes edits back by reading the stored note again, which also disables both buttons.
void TTipyNaVikend::BZpetKomentClick() { NactiPoznamku(Mrizka->row()); }

// Writes the editor's text to the match of the current row through NactenaPoznamka. The record and
// the row must belong together, which holds because MrizkaSelectCell calls NactiPoznamku for each
// match row it moves to.
void TTipyNaVikend::BUlozKomentClick()
{
    const int radek = Mrizka->row();
    if (radek < 1 || !model_ || radek > model_->rowCount() || !Mrizka->isVisible())
        return;
    const TRadekMrizky& g = model_->Radek(radek - 1);
    // Heading rows have no note, and without a found record there is nothing to write the text
    // into.
    if (g.Texty[S::Pom] != QLatin1String("2") || !NactenaPoznamka.Nalezen)
        return;
    const QString text = Poznamka->toPlainText();
    // The note stays Windows-1250: characters outside it are lost only with the user's word.
    if (!PoznamkaVKodovani(text)
        && MessageDlg(QStringLiteral("Notatka zawiera znaki, których nie można zapisać. Zapisać ją bez nich?"),
                      mtConfirmation, {mbYes, mbNo})
               != mrYes)
        return;
    try {
        UlozPoznamkuZapasu(Ses(), g.Texty[S::KodZapasu].toInt(), NactenaPoznamka, text);
    } catch (const std::exception& e) {
        // After a failure the method leaves before the buttons are disabled, so the text stays in
        // the editor and OK can be pressed again.
        MessageDlg(QStringLiteral("Nie udało się zapisać notatki.\n") + QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    BUlozKoment->setEnabled(false);
    BZpetKoment->setEnabled(false);
}

// Takes a snapshot of the offer's controls. Both filter commands build their filter groups from
// it, so they see the same odds kind, competitions and dates.
TNabidkaKombinace TTipyNaVikend::nabidkaKombinace() const
{
    TNabidkaKombinace n;
    n.FiltersFolder = Ses().Folders.Filters;
    n.CBNeFiltry = CBNeFiltry->isChecked();
    n.DruhKurzu = druhKurzu();
    n.VyberSoutezi = BVyberSoutezi->text();
    n.FiltrSoutezi = FiltrSoutezi->isChecked();
    n.OdD = OdD();
    n.DoD = DoD();
    return n;
}

// Appends the filter text of the current row to the editor without saving it; OK does that. A row
// with a blank SlKolikratA cell has nothing to list, and a failed read leaves the editor and the
// buttons as they were.
void TTipyNaVikend::BZapsatFClick()
{
    const int radek = Mrizka->row();
    if (radek < 1 || !model_ || radek > model_->rowCount() || !Ses().Data)
        return;
    const TRadekMrizky& g = model_->Radek(radek - 1);
    if (g.Texty[SlKolikratA].trimmed().isEmpty())
        return;
    try {
        zdb::Database& db = Ses().Data->DBZon;
        const TNabidkaKombinace n = nabidkaKombinace();
        const TSkupinyFiltru s = NactiSkupinyFiltru(n, SkupinyFiltru->currentText(), NactiUlozeneAnalyzy(db));
        Poznamka->appendPlainText(TextFiltruZapasu(db, g.Texty[S::KodZapasu].toInt(), s.Analyzy, n.CBNeFiltry,
                                                   g.Texty[SlKolikratA], g.Texty[SlPlusMinus]));
    } catch (const std::exception&) {
        return;
    }
    BUlozKoment->setEnabled(true);
    BZpetKoment->setEnabled(true);
}

void TTipyNaVikend::Poznmkakevemzpasm1Click()
{
    if (!model_ || !Ses().Data)
        return;
    const int puvodni = Mrizka->row();
    SetWaitCursor();
    try {
        zdb::Database& db = Ses().Data->DBZon;
        const TNabidkaKombinace n = nabidkaKombinace();
        // The filter groups are the same for the whole list, so they are read once before the
        // loop.
        const TSkupinyFiltru s = NactiSkupinyFiltru(n, SkupinyFiltru->currentText(), NactiUlozeneAnalyzy(db));
        for (int radek = 1; radek <= model_->rowCount(); ++radek) {
            // The column can be -1 when no cell is current, so it is raised to 0 before the move.
            Mrizka->setCurrentCell(std::max(0, Mrizka->col()), radek);
            const TRadekMrizky& g = model_->Radek(radek - 1);
            if (g.Texty[SlKolikratA].trimmed().isEmpty())
                continue;
            const int kod = g.Texty[S::KodZapasu].toInt();
            TPoznamkaZapasu p = NactiPoznamkuZapasu(Ses(), kod);
            if (!p.Nalezen)
                continue;
            QString text = p.Text;
            // The added text starts on its own line: a note "abc" first becomes "abc" plus a line
            // break, while an empty note or one already ending in a break gets none.
            if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
                text += QLatin1Char('\n');
            text += TextFiltruZapasu(db, kod, s.Analyzy, n.CBNeFiltry, g.Texty[SlKolikratA], g.Texty[SlPlusMinus]);
            UlozPoznamkuZapasu(Ses(), kod, p, text);
        }
    } catch (const std::exception& e) {
        // The normal cursor returns before the message opens, since the user has to answer it.
        SetDefaultCursor();
        MessageDlg(QStringLiteral("Nie udało się zapisać notatki.\n") + QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    // Goes back to the row the user stood on before the loop. The note is then read again, so the
    // editor shows the text just saved for that row.
    if (puvodni >= 1)
        Mrizka->setCurrentCell(std::max(0, Mrizka->col()), puvodni);
    NactiPoznamku(Mrizka->row());
    Mrizka->viewport()->update();
    SetDefaultCursor();
}

// ---- the tip comment ---------------------------------------------------------------------------

void TTipyNaVikend::OtevriKomentarTipu(int Radek)
{
    Session& ses = Ses();
    TFZapisTipu* w = OknoZapisuTipu(true);
    if (!w || !ses.Data || !model_)
        return;
    // The first item, or no selection, means odds kind 1; any other item gives its own data, but
    // at least 1.
    const int druh = SKursu_->currentIndex() > 0 ? std::max(1, SKursu_->currentData().toInt()) : 1;
    QString tip = Radek >= 1 && Radek <= model_->rowCount() ? model_->Radek(Radek - 1).Texty[S::VasTip] : QString();
    TZapasNabidky r;
    // The tip window is emptied for a blank tip, for "-", for odds kinds above 1 and for rows
    // without a match. The database read in radekTipVse stands last, so the cheap tests spare it,
    // and r is filled once the condition has failed.
    if (tip.trimmed().isEmpty() || tip.trimmed() == QLatin1String("-") || druh > 1 || !radekTipVse(Radek, r)) {
        w->Vyprazdni();
        return;
    }
    TData& d = *ses.Data;
    try {
        // Puts TabZapasy on the match; the KodDom, Vysledek and Det fields read below come from
        // that record.
        if (!d.JdiNaZapas(r.KodZapasu)) {
            w->Vyprazdni();
            return;
        }
        // The grid shows the tip from its own side; the table keeps the match's.
        if (d.TabZapasy.field(QStringLiteral("KodDom")).asInt() == r.KodHos)
            tip = MirrorTipText(tip.trimmed());
        tip = tip.trimmed();
        zdb::Table& t = d.TabUzTipy;
        if (!t.active())
            t.open();
        t.use();
        // Whether a record already exists decides what is written next: with one, the default odds
        // type and the match's Det; without one, type 1 and Det 0.
        const bool nalezen = t.findKey({0, ses.Choice.TipTemplate, r.KodZapasu, 1});
        zdb::Table& z = d.TabZapasy;
        // Opening the comment writes to the table: the comment belongs to a tip record, so the
        // row's tip is stored before it is shown.
        d.ZapisUzTip(r.KodZapasu, nalezen ? DefaultOddsType(ses) : 1, tip, PackedByte(z.field(QStringLiteral("Vysledek"))),
                     r.Odehrano, nalezen ? z.field(QStringLiteral("Det")).asInt() : 0, false);
        // The write may leave the table in another order or on another record, so the order is
        // chosen and the key sought again before the fields are read.
        t.use();
        if (!t.findKey({0, ses.Choice.TipTemplate, r.KodZapasu, 1})) {
            w->Vyprazdni();
            return;
        }
        w->Zobraz(r.KodZapasu, 0, t.field(QStringLiteral("Hodn")).asInt(), t.field(QStringLiteral("Tip")).asString(),
                  t.field(QStringLiteral("K")).asString(), t.field(QStringLiteral("NeOdeslat")).asBool());
    } catch (const std::exception& e) {
        nahlasChybu(QStringLiteral("Nie udało się pokazać komentarza do typu."), QString::fromUtf8(e.what()));
    }
}

void TTipyNaVikend::Komentktipu1Click()
{
    // The window is filled before it is shown, so it does not appear with the tip of another row.
    OtevriKomentarTipu(Mrizka->row());
    if (TFZapisTipu* w = OknoZapisuTipu(false))
        w->Show();
}
