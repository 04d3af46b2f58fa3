// Printing the current match of the match entry, with the items the user chose to print.
#include "ui/matches/Zapas.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "domain/matches/ZapasPole.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

using namespace zapaspole;

namespace {

// A timeline line for print: its "/"-separated fields joined by blanks, an empty score dropped.
QString radekKTisku(const QString& radek)
{
    QStringList casti;
    for (const QString& pole : radek.split(QLatin1Char('/'))) {
        const QString t = pole.trimmed();
        if (!QString(t).remove(QLatin1Char('^')).trimmed().isEmpty())
            casti << t;
    }
    return casti.join(QLatin1Char(' '));
}

}  // namespace

void TFormZadaniZap::vytvorTisk()
{
    Tisk1 = HlavniMenu->addMenu(QStringLiteral("Druk"));
    Tisk1->setObjectName(QStringLiteral("Tisk1"));
    MTisk = Tisk1->menuAction();
    MTisk->setObjectName(QStringLiteral("MTisk"));
    JedenZ = Tisk1->addAction(QStringLiteral("Jednego meczu"));
    JedenZ->setObjectName(QStringLiteral("JedenZ"));
    connect(JedenZ, &QAction::triggered, this, &TFormZadaniZap::JedenZClick);
    // Printing several selected matches has no behaviour: those two items are not offered.
    Vbrpoloek1 = Tisk1->addMenu(QStringLiteral("Wybierz pozycję"));
    Vbrpoloek1->setObjectName(QStringLiteral("Vbrpoloek1"));
    auto polozka = [this](QAction*& a, const char* jmeno, const QString& text, bool TNastaveni::*nastaveni) {
        a = Vbrpoloek1->addAction(text);
        a->setObjectName(QLatin1String(jmeno));
        a->setCheckable(true);
        // The check mirrors the setting whenever the menu opens (the settings dialog may change it).
        connect(Vbrpoloek1, &QMenu::aboutToShow, a, [a, nastaveni] { a->setChecked(Ses().Settings.*nastaveni); });
        connect(a, &QAction::triggered, this, [nastaveni](bool on) { Ses().Settings.*nastaveni = on; });
        a->setChecked(Ses().Settings.*nastaveni);
    };
    polozka(MTCisZap, "MTCisZap", QStringLiteral("Numery spotkań"), &TNastaveni::ZapTCisZap);
    polozka(MTCas, "MTCas", QStringLiteral("Czas rozpoczęcia"), &TNastaveni::ZapTCas);
    polozka(MTStrelci, "MTStrelci", QStringLiteral("Strzelcy"), &TNastaveni::ZapTStrelci);
    polozka(MTSestavy, "MTSestavy", QStringLiteral("Składy"), &TNastaveni::ZapTSestavy);
    polozka(MTRozhodci, "MTRozhodci", QStringLiteral("Sędzia"), &TNastaveni::ZapTRozhodci);
    polozka(MTPolocasy, "MTPolocasy", QStringLiteral("Połowy"), &TNastaveni::ZapTPolocasy);
    polozka(MTVylouceni, "MTVylouceni", QStringLiteral("Kara"), &TNastaveni::ZapTVylouceni);
    polozka(MTDivaci, "MTDivaci", QStringLiteral("Widzowie"), &TNastaveni::ZapTDivaci);
}

void TFormZadaniZap::JedenZClick()
{
    if (!Zapasy.active() || !Zapasy.hasRow() || Zapasy.state() == zdb::Table::State::Insert)
        return;
    SetWaitCursor();
    // The details shown for the match, fresh (an edit in progress keeps what is shown).
    if (!Zapasy.editing())
        ZobrazZapas();
    TCodedList strelci;
    for (int i = 0; i < StrelciVse->count(); ++i) {
        const QListWidgetItem* item = StrelciVse->item(i);
        strelci.add(radekKTisku(item->text()), item->data(Qt::UserRole).toInt());
    }
    QStringList sestavy = Sestava->toPlainText().split(QLatin1Char('\n'));
    sestavy.removeAll(QString());
    const int vysl = PackedByte(Zapasy.field(fVysledek));
    TiskniDetailZapasu(u->Sezona.Kod, Zapasy.field(fKodZapasu).asInt(), true, false, PanSes->isVisibleTo(this),
                       sestavy, strelci, strelci, AfterExtraTime(vysl) || OnPenalties(vysl),
                       Zapasy.field(fOdehrano).asBool(), Zapasy.field(fGoluHoste).asInt(),
                       Zapasy.field(fGoluDomaci).asInt(), TeamName(Ses(), Zapasy.field(fKodHos).asInt()),
                       TeamName(Ses(), Zapasy.field(fKodDom).asInt()), Zapasy.field(fDatum).asFloat());
    SetDefaultCursor();
}
