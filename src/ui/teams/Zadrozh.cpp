/*
 * Edits the officials of one match: up to two main referees, two assistants, a delegate and a
 * mark, kept in one RIZENO row per match. FormShow fills the lists for the league, hides the
 * fields the competition does not use and then selects what is stored; OK writes the selections
 * back. Each person item carries a code as its data, and item 0 means nobody, so loading and
 * saving work with codes and indexes, not with names. The lists must be filled before
 * NactiRozhodci selects in them.
 */
#include "ui/teams/Zadrozh.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "ui/teams/RozhodciSpolecne.h"
#include "store/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// Text of item 0 in the person lists. Saving recognises nobody by the index, not by this text.
const QString Nikdo = QStringLiteral("   ");

// Items sorted as the user reads names, "   " (nobody) first.
void naplnSerazene(QComboBox* seznam, QList<QPair<QString, int>> polozky)
{
    const zdb::Database* db = Ses().Data ? &Ses().Data->DBZon : nullptr;
    std::stable_sort(polozky.begin(), polozky.end(), [db](const auto& a, const auto& b) {
        if (!db)
            return a.first < b.first;
        return db->compareText(a.first.toStdString(), b.first.toStdString(), true) < 0;
    });
    seznam->clear();
    // Added outside the sort so that it is sure to hold index 0, on which loading and saving rely.
    seznam->addItem(Nikdo, -1);
    for (const auto& [text, kod] : polozky)
        seznam->addItem(text, kod);
}

// The item holding the code; a stored person no longer offered is added, so that OK keeps him.
void vyberKod(QComboBox* seznam, int kod, const QString& jmeno)
{
    // Looks for the code, not the name, as two people may share a name. In a list of five items, a
    // stored referee who is missing from it becomes item 5 and is selected; the added item stands
    // last, outside the alphabetical order.
    int i = seznam->findData(kod);
    if (i < 0) {
        seznam->addItem(jmeno, kod);
        i = seznam->count() - 1;
    }
    seznam->setCurrentIndex(i);
}

}  // namespace

TZadaniRozhodcich::TZadaniRozhodcich(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniRozhodcich"));
    setCaption(QStringLiteral("Wpisz sędziów"));
    auto stitek = [this](const char* jmeno, const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(jmeno));
        l->setGeometry(x, y + 3, 56, 17);
        return l;
    };
    auto seznam = [this](const char* jmeno, int x, int y, int sirka) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(jmeno));
        c->setGeometry(x, y, sirka, 22);
        return c;
    };
    // Two lines: the referees and the mark, then the second main referee and the delegate.
    LHlavni = stitek("LHlavni", "Główna", 8, 8);
    Hlavni = seznam("Hlavni", 64, 8, 150);
    LPrvni = stitek("LPrvni", "1.asyst", 222, 8);
    Prvni = seznam("Prvni", 278, 8, 150);
    LDruhy = stitek("LDruhy", "2.asyst", 436, 8);
    Druhy = seznam("Druhy", 492, 8, 150);
    LZnamka = stitek("LZnamka", "Ocena", 650, 8);
    Znamka = seznam("Znamka", 700, 8, 56);
    LHlavni2 = stitek("LHlavni2", "2.główne", 8, 36);
    Hlavni2 = seznam("Hlavni2", 64, 36, 150);
    LDelegat = stitek("LDelegat", "Delegat", 222, 36);
    CBDel = seznam("CBDel", 278, 36, 150);
    // The blank item 0 means no mark. NactiRozhodci finds a stored mark by its text, so the
    // decimal comma here must match the form it builds.
    Znamka->addItems({QString(), QStringLiteral("10"), QStringLiteral("9,5"), QStringLiteral("9"),
                      QStringLiteral("8,5"), QStringLiteral("8"), QStringLiteral("7,5"), QStringLiteral("7"),
                      QStringLiteral("6,5"), QStringLiteral("6"), QStringLiteral("5,5"), QStringLiteral("5"),
                      QStringLiteral("4,5"), QStringLiteral("4"), QStringLiteral("3,5"), QStringLiteral("3"),
                      QStringLiteral("2,5"), QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("1")});
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setGeometry(770, 8, 75, 24);
    BOK->setDefault(true);
    BCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BCancel->setObjectName(QStringLiteral("BCancel"));
    BCancel->setGeometry(770, 36, 75, 24);
    setCancelButton(BCancel);
    resize(855, 67);
    connect(BOK, &QPushButton::clicked, this, &TZadaniRozhodcich::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &TZadaniRozhodcich::BCancelClick);
    FormCreate();
}

TZadaniRozhodcich::~TZadaniRozhodcich()
{
    // The entry is cleared only if it belongs to this window; another window registered under the
    // same number keeps its own.
    if (ExistingForm(ZadaniRozhodcichFormNumber) == this)
        OdznacFormular(ZadaniRozhodcichFormNumber);
}

int TZadaniRozhodcich::liga() const
{
    // A league given by the caller goes first; zero or less means the one derived from the
    // session.
    return Liga > 0 ? Liga : RozhodciAktualniLiga(Ses());
}

// Offers the league's active referees for a main or an assistant post. A missing Aktivni counts as
// active.
void TZadaniRozhodcich::NaplnRozhodci(QComboBox* seznam, bool hlavni)
{
    QList<QPair<QString, int>> polozky;
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Kod, Prijmeni, Jmeno, JenHlavni, JenAsistent FROM ROZHODCI "
                                "WHERE Liga = ? AND COALESCE(Aktivni, 1) <> 0"));
        q.setParams({liga()});
        q.open();
        for (; !q.eof(); q.next()) {
            const bool jenHlavni = q.fieldAt(3).asBool(), jenAsistent = q.fieldAt(4).asBool();
            // Someone with neither flag appears in both kinds of list, and so does someone with
            // both flags. With JenHlavni alone he is offered as main referee only, with
            // JenAsistent alone as assistant only.
            if (hlavni ? (jenHlavni || !jenAsistent) : (jenAsistent || !jenHlavni))
                polozky.append({JmenoOsoby(q.fieldAt(1).asString(), q.fieldAt(2).asString()), q.fieldAt(0).asInt()});
        }
    }
    naplnSerazene(seznam, polozky);
}

void TZadaniRozhodcich::NaplnDelegaty()
{
    QList<QPair<QString, int>> polozky;
    if (Ses().Data) {
        // The league's delegates in index order up to "Ž", as the original's range took them.
        zdb::Table t(&Ses().Data->DBZon, QStringLiteral("Delegati"));
        t.open();
        t.setIndexName(QStringLiteral("ILPrijmeni"));
        t.setRange({liga(), QString()}, {liga(), QStringLiteral("Ž")});
        for (t.first(); !t.eof(); t.next()) {
            const zdb::Field& aktivni = t.field(QStringLiteral("Aktivni"));
            // An empty Aktivni counts as active, the same rule as COALESCE in the referees' query.
            if (!aktivni.isNull() && !aktivni.asBool())
                continue;
            polozky.append({JmenoOsoby(t.field(QStringLiteral("Prijmeni")).asString(),
                                       t.field(QStringLiteral("Jmeno")).asString()),
                            t.field(QStringLiteral("ID_Delegata")).asInt()});
        }
    }
    CBDel->clear();
    // Nobody carries 0 here, against -1 in the referee lists. The delegates keep the index order
    // and are not sorted again.
    CBDel->addItem(Nikdo, 0);
    for (const auto& [text, kod] : polozky)
        CBDel->addItem(text, kod);
}

// Selects the stored officials and the mark in lists that are already filled. A match without a
// RIZENO row keeps the defaults set first.
void TZadaniRozhodcich::NactiRozhodci()
{
    // Item 0 everywhere first, so nothing selected for an earlier match remains when the row is
    // missing or a code is unknown.
    for (QComboBox* c : {Hlavni, Hlavni2, Prvni, Druhy, CBDel, Znamka})
        c->setCurrentIndex(0);
    if (!Ses().Data)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Hlavni, Hlavni2, Prvni, Druhy, Znamka, Delegat FROM RIZENO WHERE Zapas = ?"));
    q.setParams({Zapas});
    q.open();
    if (q.eof())
        return;
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it.
    const TJmenaOsob rozhodci = ::NactiRozhodci(Ses().Data->DBZon);
    // The order must follow the first four fields of the SELECT, since the index i serves both.
    QComboBox* const seznamy[] = {Hlavni, Hlavni2, Prvni, Druhy};
    for (int i = 0; i < 4; ++i) {
        const int kod = q.fieldAt(i).asInt();
        const auto it = rozhodci.constFind(kod);
        // Codes of zero or below and codes with no known name leave the list on nobody.
        if (kod > 0 && it != rozhodci.constEnd())
            vyberKod(seznamy[i], kod, JmenoOsoby(it->first, it->second));
    }
    if (!q.fieldAt(4).isNull()) {
        // Brings either separator to the comma used by the list: "7.5" and "7,5" both become
        // "7,5", and "8" stays as it is. A text with no matching item leaves the mark blank.
        QString text = q.fieldAt(4).asString().replace(QLatin1Char(','), QLatin1Char('.'));
        const qsizetype tecka = text.indexOf(QLatin1Char('.'));
        if (tecka >= 0)
            text[tecka] = QLatin1Char(',');
        const int i = Znamka->findText(text);
        if (i >= 0)
            Znamka->setCurrentIndex(i);
    }
    const int delegat = q.fieldAt(5).asInt();
    if (delegat > 0) {
        const TJmenaOsob delegati = NactiDelegaty(Ses().Data->DBZon);
        const auto it = delegati.constFind(delegat);
        if (it != delegati.constEnd())
            vyberKod(CBDel, delegat, JmenoOsoby(it->first, it->second));
    }
}

int TZadaniRozhodcich::KodRozhodciho(QComboBox* seznam)
{
    // Covers both nobody (0) and no selection at all (-1).
    if (seznam->currentIndex() <= 0)
        return -1;
    const int kod = seznam->currentData().toInt();
    // The check only informs the user; the code is returned in either case.
    if (Ses().Data && !Ses().Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM ROZHODCI WHERE Kod = ?"), {kod}).isValid())
        ShowMessage(QStringLiteral("Tento rozhodčí nebyl nalezen. Zkontrolujte soubor ROZHODCI.DB."));
    return kod;
}

void TZadaniRozhodcich::UlozRozhodci()
{
    if (!Ses().Data)
        return;
    // The codes are collected before the transaction begins, so a message from KodRozhodciho does
    // not hold it open while the user reads.
    const int kody[4] = {KodRozhodciho(Hlavni), KodRozhodciho(Hlavni2), KodRozhodciho(Prvni),
                         KodRozhodciho(Druhy)};
    static const char* const pole[4] = {"Hlavni", "Hlavni2", "Prvni", "Druhy"};
    zdb::Table t(&Ses().Data->DBZon, QStringLiteral("RIZENO"));
    t.open();
    zdb::Transaction tx(Ses().Data->DBZon);
    // A match has one row: an existing one is edited, otherwise a new one is added and given the
    // match number.
    const bool byl = t.findKey({Zapas});
    if (byl) {
        t.edit();
    } else {
        t.append();
        t.field(QStringLiteral("Zapas")).setInt(Zapas);
    }
    // Both arrays list the posts in the same order. A post with nobody is stored as -1, which
    // NactiRozhodci reads back as nobody.
    for (int i = 0; i < 4; ++i)
        t.field(QString::fromLatin1(pole[i])).setInt(kody[i]);
    t.field(QStringLiteral("Delegat")).setInt(CBDel->currentIndex() > 0 ? CBDel->currentData().toInt() : 0);
    zdb::Field& znamka = t.field(QStringLiteral("Znamka"));
    // Index 0 (blank) and -1 (set by FormShow when the sport has no marks) both store null.
    if (Znamka->currentIndex() > 0) {
        const QString text = Znamka->currentText();
        const double v = ParseDecimal(text);
        if (v > 0) {
            znamka.setFloat(v);
        } else {
            // Reached when the text gives no positive number: it is then offered to the field as
            // text, and null is stored if the field refuses it.
            try {
                znamka.setString(text);
            } catch (const zdb::DbError&) {
                znamka.setNull();
            }
        }
    } else {
        znamka.setNull();
    }
    t.post();
    // A match with none of the four referees keeps no row. The record is posted first, which ends
    // the edit, and then removed within the same transaction.
    if (std::none_of(std::begin(kody), std::end(kody), [](int k) { return k > 0; }))
        t.remove();
    tx.commit();
}

void TZadaniRozhodcich::FormShow()
{
    NaplnDelegaty();
    // One item is the nobody entry, so a delegate exists from two items up; otherwise the label
    // and the list are hidden.
    const bool delegati = CBDel->count() >= 2;
    LDelegat->setVisible(delegati);
    CBDel->setVisible(delegati);
    int vyska = delegati ? 95 : 67;
    int det = 0;
    if (Ses().Data)
        det = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Det FROM Souteze WHERE \"Kod souteze\" = ?"), {Soutez}).toInt();
    const bool dvaHlavni = DetTwoMainReferees(det);
    // The taller window is used when the delegate or the second main referee is visible: 95 with
    // either of them, 67 with neither.
    if (dvaHlavni)
        vyska = 95;
    LHlavni2->setVisible(dvaHlavni);
    Hlavni2->setVisible(dvaHlavni);
    const bool znamky = SportRatesReferees(Ses(), CompetitionSport(Ses(), Soutez));
    LZnamka->setVisible(znamky);
    Znamka->setVisible(znamky);
    resize(width(), vyska);
    Ulozit = false;
    NaplnRozhodci(Hlavni, true);
    NaplnRozhodci(Hlavni2, true);
    NaplnRozhodci(Prvni, false);
    NaplnRozhodci(Druhy, false);
    NactiRozhodci();
    // Must follow NactiRozhodci, which puts the hidden list on item 0.
    if (!znamky)
        Znamka->setCurrentIndex(-1);
}

void TZadaniRozhodcich::FormActivate()
{
    Hlavni->setFocus();
}

void TZadaniRozhodcich::BOKClick()
{
    try {
        UlozRozhodci();
    } catch (const zdb::DbError& e) {
        // The window stays open with the selections intact, and Ulozit remains false.
        ShowMessage(e.message());
        return;
    }
    Ulozit = true;
    setModalResult(mrOk);
    Close();
}

void TZadaniRozhodcich::BCancelClick()
{
    Ulozit = false;
    setModalResult(mrCancel);
    Close();
}

void TZadaniRozhodcich::FormClose(TCloseAction& action)
{
    if (Ses().Data)
        Ses().Data->SaveDataInForm(this);
    // The window is hidden, not destroyed; FormShow fills it anew at the next showing.
    action = caHide;
}
