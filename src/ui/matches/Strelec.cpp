/*
 * Lets the user enter or edit one goal: its scorer, assists, kind of action and time, or just a
 * number of goals where the competition records no minutes. The caller's values sit in the form's
 * fields; FormShow turns them into control states, and the OK handler writes them back and sets
 * Ulozit. The chosen basic action decides whose players are offered, so the action lists must be
 * filled before the player lists. Refilling the player lists clears the choices made in them,
 * which is why the code restores them afterwards or avoids a needless refill.
 */
#include "ui/matches/Strelec.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "platform/ui/ModalResults.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/common/Openers.h"
#include "store/Session.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace {

const QString VlastniGol = QStringLiteral("--- vlastní gól ---");
const QString Nikdo = QStringLiteral("  ");
// Compared with the action codes read from the akce table and with the low three bits of a packed
// action.
constexpr int KodVlastnihoGolu = 5;

}  // namespace

TZadaniStrelcu::TZadaniStrelcu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniStrelcu"));
    auto* l = new QHBoxLayout(this);
    Minuta = new QSpinBox(this);
    Minuta->setObjectName(QStringLiteral("Minuta"));
    Minuta->setRange(0, 999);
    Sekunda = new QSpinBox(this);
    Sekunda->setObjectName(QStringLiteral("Sekunda"));
    // The negative values are markers, not times: -1 stands for no seconds and -2 for a goal count
    // without a time.
    Sekunda->setRange(-2, 59);
    Sekunda->setToolTip(QStringLiteral("Czas,zdobycia bramki"));
    auto seznam = [this](const char* jmeno, const char* hint, int sirka) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(jmeno));
        if (hint)
            c->setToolTip(QString::fromUtf8(hint));
        c->setMinimumWidth(sirka);
        return c;
    };
    Strelec = seznam("Strelec", "Strzelec", 150);
    Asistence1 = seznam("Asistence1", "1.asysta", 150);
    Asistence2 = seznam("Asistence2", "2.asysty", 150);
    LJak = new QLabel(QStringLiteral("Jak"), this);
    ZakladniAkce = seznam("ZakladniAkce", nullptr, 90);
    DalsiAkce = seznam("DalsiAkce", nullptr, 110);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QWidget* w : std::initializer_list<QWidget*>{Minuta, Sekunda, Strelec, LJak, ZakladniAkce, DalsiAkce,
                                                       Asistence1, Asistence2, BitBtn1, BitBtn2})
        l->addWidget(w);
    setCancelButton(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TZadaniStrelcu::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TZadaniStrelcu::BitBtn2Click);
    connect(ZakladniAkce, &QComboBox::currentIndexChanged, this, [this] { ZakladniAkceChange(); });
    DodajGracza = new QAction(QStringLiteral("Dodaj nowego gracza"), this);
    DodajGracza->setObjectName(QStringLiteral("DodajGracza"));
    addAction(DodajGracza);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(DodajGracza, &QAction::triggered, this, &TZadaniStrelcu::NowyGraczClick);
    FormCreate();
}

TZadaniStrelcu::~TZadaniStrelcu()
{
    // The registry entry is removed only if it still points to this instance, so a newer form
    // under the same number keeps its entry.
    if (ExistingForm(ZadaniStrelcuFormNumber) == this)
        OdznacFormular(ZadaniStrelcuFormNumber);
}

int TZadaniStrelcu::soutez() const
{
    // A competition set on the form goes first, then the one reported by the hook; 0 results when
    // the hook is unassigned.
    if (KodSouteze > 0)
        return KodSouteze;
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

int TZadaniStrelcu::sport() const
{
    return CompetitionSport(Ses(), soutez());
}

bool TZadaniStrelcu::vlastniVybran() const
{
    // Index 0 is the blank entry, so it is never an own goal.
    return Ses().Data && ZakladniAkce->currentIndex() > 0
           && (Ses().Data->VratKodAkce(sport(), ZakladniAkce->currentText(), false) & 7) == KodVlastnihoGolu;
}

void TZadaniStrelcu::vyberKod(QComboBox* c, int kod)
{
    const int i = c->findData(kod);
    // Code 0 or a negative code that is not in the list adds nothing and leaves the selection as
    // it was.
    if (i >= 0) {
        c->setCurrentIndex(i);
    } else if (kod > 0 && Ses().Data) {
        // A player who has left: listed under the register's name.
        c->addItem(Ses().Data->VratHrace(kod, true), kod);
        c->setCurrentIndex(c->count() - 1);
    }
}

void TZadaniStrelcu::naplnSeznam(QComboBox* c, const QList<QPair<QString, int>>& polozky, const QString& prvni)
{
    c->clear();
    // A null string means no leading entry, which differs from Nikdo, whose two blanks do produce
    // one. The own goal entry carries code -2 and the other leading entry 0.
    if (!prvni.isNull())
        c->addItem(prvni, prvni == VlastniGol ? -2 : 0);
    for (const auto& [text, kod] : polozky)
        c->addItem(text, kod);
    // Nothing is preselected, so the OK handler can recognise that no scorer was picked.
    c->setCurrentIndex(-1);
}

// Normally offers the team's own players, with the own goal as an extra first entry. When the own
// goal action is chosen, the opponent's players are offered as scorers and the assists are emptied
// and hidden.
void TZadaniStrelcu::NaplnHrace()
{
    const bool vlastni = vlastniVybran();
    QList<QPair<QString, int>> hraci;
    if (Ses().Data) {
        TCodedList seznam;
        Ses().Data->NactiHraceTymu(vlastni ? KodSoupere : KodTymu, JeDatum, JeDatum, seznam, true, false);
        // A second attempt with the first flag off, made only when the first one returned no
        // players.
        if (seznam.count() == 0)
            Ses().Data->NactiHraceTymu(vlastni ? KodSoupere : KodTymu, JeDatum, JeDatum, seznam, false, false);
        for (int i = 0; i < seznam.count(); ++i)
            hraci.append({seznam.Texts[i], seznam.Codes[i]});
        const zdb::Database* db = &Ses().Data->DBZon;
        // Uses the database's own text comparison so that names follow its collation; the stable
        // sort keeps equal names in the order they were loaded.
        std::stable_sort(hraci.begin(), hraci.end(), [db](const auto& a, const auto& b) {
            return db->compareText(a.first.toStdString(), b.first.toStdString(), true) < 0;
        });
    }
    naplnSeznam(Strelec, hraci, vlastni ? QString() : VlastniGol);
    naplnSeznam(Asistence1, vlastni ? QList<QPair<QString, int>>() : hraci, Nikdo);
    naplnSeznam(Asistence2, vlastni ? QList<QPair<QString, int>>() : hraci, Nikdo);
    Asistence1->setVisible(!vlastni && UkazatAsist);
    Asistence2->setVisible(!vlastni && UkazatAsist);
}

void TZadaniStrelcu::ZakladniAkceChange()
{
    const bool vlastni = vlastniVybran();
    // Refills only when the own goal state flips, because changing between two ordinary actions
    // must not wipe the scorer already chosen.
    if (vlastni != BylVlastni) {
        BylVlastni = vlastni;
        NaplnHrace();
    }
}

void TZadaniStrelcu::FormShow()
{
    DodajGracza->setEnabled(FormFactoryRegistered(OTymuFormNumber));
    if (!UzJe)
        PadnulAkce = 0;
    // Both stay 0 if the competition is not found, and the visibility of the controls is then
    // derived from 0.
    int det = 0, coZadat = 0;
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Det, CoZadat FROM Souteze WHERE \"Kod souteze\" = ?"));
        q.setParams({soutez()});
        q.open();
        if (!q.eof()) {
            det = q.fieldAt(0).asInt();
            coZadat = q.fieldAt(1).asInt();
        }
    }
    Sekunda->setVisible(DetTimesInSeconds(det));
    JeCas = EntryHasGoalMinutes(coZadat);
    UkazatAsist = EntryHasAssists(coZadat);
    DalsiAkce->setVisible(EntryHasGoalActions(coZadat));
    Ulozit = false;

    // Action lists: basic codes 1..7 with the own goal last, further codes from 8.
    ZakladniAkce->blockSignals(true);
    ZakladniAkce->clear();
    DalsiAkce->clear();
    ZakladniAkce->addItem(QString());
    DalsiAkce->addItem(QString());
    // Stays null if the sport has no own goal action, and then no such entry is added.
    QString vlastniText;
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Kod, Akce FROM akce WHERE KodSport = ? ORDER BY Kod"));
        q.setParams({sport()});
        q.open();
        for (; !q.eof(); q.next()) {
            const int kod = q.fieldAt(0).asInt();
            const QString text = q.fieldAt(1).asString();
            if (kod == KodVlastnihoGolu)
                vlastniText = text;
            else if (kod >= 1 && kod <= 7)
                ZakladniAkce->addItem(text);
            else if (kod >= 8)
                DalsiAkce->addItem(text);
        }
    }
    if (!vlastniText.isNull())
        ZakladniAkce->addItem(vlastniText);
    ZakladniAkce->setCurrentIndex(0);
    DalsiAkce->setCurrentIndex(0);
    if (UzJe && Ses().Data) {
        // The low three bits are the basic action and the rest is the further action less 7. For
        // 19 that gives basic 3 and further 19 / 8 + 7 = 9.
        const int zakladni = PadnulAkce & 7, dalsi = PadnulAkce / 8 + 7;
        const int iz = ZakladniAkce->findText(Ses().Data->VratAkci(sport(), zakladni, false));
        if (zakladni > 0 && iz > 0)
            ZakladniAkce->setCurrentIndex(iz);
        const int id = DalsiAkce->findText(Ses().Data->VratAkci(sport(), dalsi, false));
        if (PadnulAkce / 8 > 0 && id > 0)
            DalsiAkce->setCurrentIndex(id);
    }
    ZakladniAkce->blockSignals(false);
    // Set by hand because the signals were blocked while the action was being selected; a stale
    // value would make the next change of action skip or force a refill.
    BylVlastni = vlastniVybran();
    NaplnHrace();
    Minuta->setFocus();
    if (UzJe) {
        // NaplnHrace left the assists unselected, so they are put on the blank entry before any
        // stored assist is looked up.
        Asistence1->setCurrentIndex(0);
        Asistence2->setCurrentIndex(0);
        vyberKod(Strelec, Str);
        if (As1 != 0)
            vyberKod(Asistence1, As1);
        if (As2 != 0)
            vyberKod(Asistence2, As2);
        Minuta->setValue(Minut);
        Sekunda->setValue(Sekund);
    }
    // In these cases the minute box holds a number of goals instead of a time, with 1 as the
    // least. This has to come after the stored minute is set, since it replaces it.
    if (Pocet > 1 || (Minut == 0 && Sekund == -1) || Sekund == -2)
        Minuta->setValue(Pocet > 0 ? Pocet : 1);
    Minuta->selectAll();
}

void TZadaniStrelcu::BitBtn1Click()
{
    // Confirming without a scorer has the same effect as cancelling.
    if (Strelec->currentIndex() < 0) {
        Ulozit = false;
        setModalResult(mrCancel);
        return;
    }
    // Takes over a number that is still being typed before the value is read.
    Minuta->interpretText();
    Minut = Minuta->value();
    Sekund = Sekunda->isVisibleTo(this) ? Sekunda->value() : -1;
    if (JeCas) {
        Pocet = 1;
    } else {
        // Without minutes the box is read as a count: entering 3 gives Pocet 3, Minut 0 and Sekund
        // -2, and FormShow recognises the -2 when the goal is opened again.
        Pocet = Minuta->value();
        Minut = 0;
        Sekund = -2;
    }
    Ulozit = true;
    Str = Strelec->currentData().toInt();
    // Only the text before the first comma is kept as the name; the code in Str identifies the
    // player.
    Strel = Str == -2 ? VlastniGol : Strelec->currentText().section(QLatin1Char(','), 0, 0);
    auto asistence = [](QComboBox* c, int& kod, QString& jmeno) {
        kod = c->currentIndex() > 0 ? c->currentData().toInt() : 0;
        jmeno = kod != 0 ? c->currentText().section(QLatin1Char(','), 0, 0) : QString();
    };
    asistence(Asistence1, As1, Asist1);
    asistence(Asistence2, As2, Asist2);
    int akce = 0;
    if (Ses().Data) {
        const int zakladni = ZakladniAkce->currentIndex() > 0
                                 ? Ses().Data->VratKodAkce(sport(), ZakladniAkce->currentText(), false) : 0;
        const int dalsi = DalsiAkce->currentIndex() > 0 ? Ses().Data->VratKodAkce(sport(), DalsiAkce->currentText(), true)
                                                        : 7;
        // The reverse of the unpacking in FormShow: basic 3 and further 9 give 3 | 2 * 8 = 19. The
        // 7 used for no further action makes the upper part 0. In eight bits, five remain for the
        // further action, so codes up to 38 fit.
        akce = (zakladni & 7) | ((dalsi - 7) * 8);
    }
    PadnulAkce = uint8_t(akce);
    setModalResult(mrOk);
}

void TZadaniStrelcu::BitBtn2Click()
{
    Ulozit = false;
    setModalResult(mrCancel);
}

void TZadaniStrelcu::NowyGraczClick()
{
    // The texts are saved before the refill clears the lists. Names are looked up again
    // afterwards, and one that is no longer listed leaves its box unselected.
    const QString jmena[3] = {Strelec->currentText(), Asistence1->currentText(), Asistence2->currentText()};
    if (!ShowClubWindowModal(KodTymu, sport(), true))
        return;
    NaplnHrace();
    for (auto [c, jmeno] : {std::pair{Strelec, jmena[0]}, std::pair{Asistence1, jmena[1]}, std::pair{Asistence2, jmena[2]}})
        if (!jmeno.isEmpty())
            c->setCurrentIndex(c->findText(jmeno));
}

void RegisterZadaniStrelcu()
{
    RegisterFormFactory(ZadaniStrelcuFormNumber, [] { return new TZadaniStrelcu; });
}
