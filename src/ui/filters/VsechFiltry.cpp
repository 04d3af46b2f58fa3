/*
 * Lists the filter files of the filters folder and runs the marked ones over the offer one after
 * another. Each run leaves its count in the item's text and the code of its analysis in the item's
 * data, and a double click uses that code to reopen the result. The text therefore has to pass
 * through BezVysledku before it can serve as a file name. All work on the offer goes through the
 * adapter from NabidkaAnalyzy().
 */
#include "ui/filters/VsechFiltry.h"

#include "domain/filters/VsechFiltry.h"
#include "platform/db/Error.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Prubeh.h"
#include "ui/filters/FilterWindows.h"
#include "ui/filters/FiltSout.h"
#include "ui/filters/UlozAnal.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString T(const char* s) { return QString::fromUtf8(s); }
// Holds the code of the analysis made by the item's last run; 0 means it has not been run since
// the list was filled.
constexpr int KodRole = Qt::UserRole;
}  // namespace

TVsechnyFiltry::TVsechnyFiltry(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("VsechnyFiltry"));
    setCaption(QStringLiteral("Wszystkie filtry"));
    HelpContext = 51;
    resize(420, 460);
    auto* l = new QVBoxLayout(this);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setSortingEnabled(true);
    Seznam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(Seznam, 1);
    auto tlacitko = [this](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        return b;
    };
    BitBtn2 = tlacitko("BitBtn2", QStringLiteral("Wybrane"));
    BUloz = tlacitko("BUloz", T("Uloženo"));
    BitBtn4 = tlacitko("BitBtn4", QStringLiteral("Podsum."));
    BitBtn3 = tlacitko("BitBtn3", QStringLiteral("Anuluj"));
    BitBtn5 = tlacitko("BitBtn5", QStringLiteral("Pomoc"));
    auto* r = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BUloz, BitBtn4, BitBtn3, BitBtn5})
        r->addWidget(b);
    l->addLayout(r);
    // Tested just once, when the window is built, so the two factories must be registered by then
    // for the buttons to work.
    BitBtn4->setEnabled(FormFactoryRegistered(FFiltSoutFormNumber));
    BUloz->setEnabled(FormFactoryRegistered(UlozeneAnalyzyFormNumber));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BUloz, &QPushButton::clicked, this, [this] { BUlozClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Close(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { zui::requestHelp(HelpContext); });
    connect(Seznam, &QListWidget::itemDoubleClicked, this, [this] { SeznamDblClick(); });
}

TVsechnyFiltry::~TVsechnyFiltry()
{
    if (ExistingForm(VsechnyFiltryFormNumber) == this)
        OdznacFormular(VsechnyFiltryFormNumber);
}

// Refilling resets every code to 0, so earlier results can no longer be reopened from here. The
// filter loaded in the editor, if that window exists, is preselected without regard to case.
void TVsechnyFiltry::FormShow()
{
    Seznam->clear();
    const QDir dir(Ses().Folders.Filters);
    for (const QString& f : dir.entryList({QStringLiteral("*.flt")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        auto* i = new QListWidgetItem(f, Seznam);
        i->setData(KodRole, 0);
    }
    QString aktualni;
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber))
        aktualni = f->ActiveFilter().JakyFiltr;
    for (int i = 0; i < Seznam->count(); ++i)
        if (!aktualni.isEmpty() && Seznam->item(i)->text().compare(aktualni, Qt::CaseInsensitive) == 0)
            Seznam->item(i)->setSelected(true);
}

// The items go with the window, and their run codes with them.
void TVsechnyFiltry::FormClose(TCloseAction& action) { action = caFree; }

void TVsechnyFiltry::BitBtn2Click()
{
    if (!Ses().Data || Seznam->selectedItems().isEmpty())
        return;
    auto nabidka = NabidkaAnalyzy();
    if (!nabidka)
        return;
    // Taken once before the loop, so all runs of this batch carry the same start time.
    const QString zacatek = ztext::clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    TUkazPrubeh& prubeh = ProgressWindow();
    // Cleared before the loop, or an earlier interruption would stop this batch at once.
    prubeh.Preruseno = false;
    SetWaitCursor();
    QString chyba;
    for (int i = 0; i < Seznam->count() && !prubeh.Preruseno; ++i) {
        QListWidgetItem* it = Seznam->item(i);
        if (!it->isSelected())
            continue;
        const QString soubor = BezVysledku(it->text());
        try {
            const TBehFiltru r = SpustFiltr(Ses().Data->DBZon, *nabidka, soubor, zacatek, Today());
            // The list stays sorted: the new text keeps its place.
            it->setText(SVysledkem(soubor, r.Nalezeno));
            it->setData(KodRole, r.KodAnalyzy);
        } catch (const std::exception& e) {
            // The message is only kept here and shown after the cursor is restored. The first
            // failure ends the batch, while finished items keep their counts and codes.
            chyba = QString::fromUtf8(e.what());
            break;
        }
        // Lets waiting clicks through between runs, so an interruption takes effect before the
        // next filter, not in the middle of one.
        QCoreApplication::processEvents();
    }
    raise();
    SetDefaultCursor();
    if (!chyba.isEmpty())
        MessageDlg(chyba, mtError, {mbOK});
}

void TVsechnyFiltry::BUlozClick()
{
    if (QWidget* w = EnsureForm(UlozeneAnalyzyFormNumber)) {
        w->show();
        w->raise();
    }
}

// Works on the current item, not on the whole selection. The code and name are handed over before
// UdelejSQL runs.
void TVsechnyFiltry::BitBtn4Click()
{
    if (!Seznam->currentItem())
        return;
    auto* s = EnsureFormAs<TFFiltSout>(FFiltSoutFormNumber);
    if (!s || !Ses().Data)
        return;
    const QString soubor = BezVysledku(Seznam->currentItem()->text());
    s->KodF = Ses().Data->VratKodFiltru(soubor);
    s->TXTF = soubor;
    s->Show();
    s->UdelejSQL();
}

void TVsechnyFiltry::SeznamDblClick()
{
    QListWidgetItem* it = Seznam->currentItem();
    if (!it || !Ses().Data)
        return;
    auto nabidka = NabidkaAnalyzy();
    if (!nabidka)
        return;
    SetWaitCursor();
    const QString soubor = BezVysledku(it->text());
    const int kod = it->data(KodRole).toInt();
    try {
        nabidka->Nahraj(soubor);
        // Without a code, or when its analysis is no longer stored, the loaded filter is just
        // applied to the rows now in the offer.
        const std::optional<TZaznamAnalyzy> a = kod >= 1 ? NactiAnalyzu(Ses().Data->DBZon, kod) : std::nullopt;
        if (!a) {
            nabidka->PouzijNaRadky();
        } else {
            nabidka->PouzitFiltr(true);
            // With false the odds kind chosen in the offer stays as it is.
            OtevriAnalyzu(*nabidka, *a, false);
        }
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    SetDefaultCursor();
}

void RegisterVsechFiltry()
{
    RegisterFormFactory(VsechnyFiltryFormNumber, [] { return new TVsechnyFiltry; });
}
