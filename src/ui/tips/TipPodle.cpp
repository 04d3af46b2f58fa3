/*
 * A tool window whose eight tabs each describe one criterion for marking matches in the tipping
 * windows. The constructor builds the tabs and restores the stored values; Kriteria turns the
 * controls into one structure, in which the current tab decides the criterion. The apply buttons
 * lead to Uplatni, the one for places by way of UplatniMisto, and it stores the values, hands the
 * criteria to each open tipping window and has it mark its matches again. Closing the window
 * stores the values too and switches the marking off.
 */
#include "ui/tips/TipPodle.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "ui/common/PredTisk.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/tips/TipWindows.h"
#include "store/ATPPoradi.h"
#include "ui/tips/Tip.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QStringList& mesice()
{
    // Built once and shared by both month boxes. The position matters: index 0 is January, and
    // Kriteria adds 1 to get the month number.
    static const QStringList m = {QStringLiteral("styczeń"), QStringLiteral("luty"), QStringLiteral("marzec"),
                                  QStringLiteral("kwiecień"), QStringLiteral("maj"), QStringLiteral("czerwiec"),
                                  QStringLiteral("lipiec"), QStringLiteral("sierpień"), QStringLiteral("wrzesień"),
                                  QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    return m;
}

// The odds edit shows "0.00" in the program's separator.
class TKurzBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QString textFromValue(double v) const override { return ztext::formatFloat(QStringLiteral("0.00"), v); }
    // Takes the program's separator as well as a point: with a comma set, "1,85" becomes "1.85"
    // and reads as 1.85. Text that isn't a number gives 0.
    double valueFromText(const QString& t) const override
    {
        QString s = t.trimmed();
        s.replace(ztext::decimalSeparator(), QLatin1Char('.'));
        return s.toDouble();
    }
    // Lets any text stand while it is being typed and leaves the reading to valueFromText; the
    // stock check would judge it by the widget's locale.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

}  // namespace

void ProKazdeTipovani(const std::function<void(TTipovani&)>& co)
{
    // Covers both tipping windows; a number without an existing form gives null and is skipped.
    for (int n : {TipovaniFormNumber, Tipovani2FormNumber})
        if (auto* t = ExistingFormAs<TTipovani>(n))
            co(*t);
}

TFTipPodle::TFTipPodle(QWidget* parent) : TForm(parent)
{
    // The object name is also the section of the stored values, so changing it would lose them.
    setObjectName(QStringLiteral("FTipPodle"));
    setCaption(QStringLiteral("Wybierz spotkanie"));
    setWindowFlag(Qt::Tool);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    Stranky = new QTabWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    l->addWidget(Stranky);

    // Creates a page, sets the member through the reference and returns the page's grid for
    // filling. The order of these calls fixes the tab indexes, and the active one is stored as a
    // number, so a tab added in the middle would shift what a stored index means.
    auto stranka = [this](QWidget*& w, const char* jmeno, const QString& titulek) {
        w = new QWidget(Stranky);
        w->setObjectName(QString::fromLatin1(jmeno));
        Stranky->addTab(w, titulek);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(4, 4, 4, 4);
        return g;
    };
    auto spin = [](QWidget* rodic, const char* jmeno, int od, int po, int hodnota) {
        auto* s = new QSpinBox(rodic);
        s->setObjectName(QString::fromLatin1(jmeno));
        s->setRange(od, po);
        s->setValue(hodnota);
        return s;
    };
    auto combo = [](QWidget* rodic, const char* jmeno, const QStringList& polozky) {
        auto* c = new QComboBox(rodic);
        c->setObjectName(QString::fromLatin1(jmeno));
        c->addItems(polozky);
        return c;
    };
    auto radio = [](QWidget* rodic, const char* jmeno, const QString& text, bool on) {
        auto* r = new QRadioButton(text, rodic);
        r->setObjectName(QString::fromLatin1(jmeno));
        r->setChecked(on);
        return r;
    };
    auto pouzij = [this](QWidget* rodic, QGridLayout* g, int radek, const char* jmeno) {
        auto* b = new QPushButton(QStringLiteral("Zastosuj"), rodic);
        b->setObjectName(QString::fromLatin1(jmeno));
        g->addWidget(b, radek, 0, 1, 3);
        return b;
    };

    QGridLayout* g = stranka(PBranek, "PBranek", QStringLiteral("Ilość b."));
    // Kriteria passes on the index, not the sign: ">" is 0 and "<=" is 4. A new order would change
    // the meaning of the criteria and of stored values.
    BJak = combo(PBranek, "BJak", {QStringLiteral(">"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">="),
                                   QStringLiteral("<=")});
    BOd = spin(PBranek, "BOd", 0, 2000, 2);
    g->addWidget(BJak, 0, 0);
    g->addWidget(BOd, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bramek"), PBranek), 0, 2);
    SpeedButton1[0] = pouzij(PBranek, g, 1, "SpeedButton1");

    g = stranka(RBranek, "RBranek", QStringLiteral("Rozdíl g."));
    BRozOd = spin(RBranek, "BRozOd", -100, 100, 1);
    BRozDo = spin(RBranek, "BRozDo", -100, 100, 1);
    g->addWidget(new QLabel(QStringLiteral("O"), RBranek), 0, 0);
    g->addWidget(BRozOd, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("aż"), RBranek), 0, 2);
    g->addWidget(BRozDo, 0, 3);
    // Radio buttons with the same parent exclude each other, so this pair needs no button group
    // and doesn't affect the pairs on other pages.
    RozDomaci = radio(RBranek, "RozDomaci", QStringLiteral("gospodarze"), false);
    RozVybrany = radio(RBranek, "RozVybrany", QStringLiteral("zaznaczony"), true);
    g->addWidget(RozDomaci, 1, 0, 1, 2);
    g->addWidget(RozVybrany, 1, 2, 1, 2);
    SpeedButton1[1] = pouzij(RBranek, g, 2, "SpeedButton2");

    g = stranka(Cast, "Cast", QStringLiteral("Część meczu"));
    HCast = spin(Cast, "HCast", 1, 6, 1);
    g->addWidget(HCast, 0, 0);
    Pol = new QLabel(QStringLiteral("5 i 6= połowy"), Cast);
    Pol->setObjectName(QStringLiteral("Pol"));
    g->addWidget(Pol, 0, 1);
    SpeedButton1[2] = pouzij(Cast, g, 1, "SpeedButton3");

    g = stranka(StrDatum, "StrDatum", QStringLiteral("Datum"));
    VOd = combo(StrDatum, "VOd", mesice());
    VDo = combo(StrDatum, "VDo", mesice());
    // No month is chosen until the window is first shown, when FormShow sets both boxes. An index
    // of -1 would come out of Kriteria as month 0.
    VOd->setCurrentIndex(-1);
    VDo->setCurrentIndex(-1);
    g->addWidget(VOd, 0, 0);
    g->addWidget(VDo, 0, 1);
    SpeedButton4 = new QPushButton(QStringLiteral("Teraz"), StrDatum);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    g->addWidget(SpeedButton4, 0, 2);
    SpeedButton5 = pouzij(StrDatum, g, 1, "SpeedButton5");

    g = stranka(StrKurs, "StrKurs", QStringLiteral("Kurs"));
    // The signs are in a different order from BJak: index 0 means "<" here and ">" there, so the
    // two indexes can't share one meaning.
    KJak = combo(StrKurs, "KJak", {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("=")});
    // This order differs from the one on the odds tab of the tipping window: index 3 is "10" here
    // and "02" there.
    KKurs = combo(StrKurs, "KKurs", {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("10"),
                                     QStringLiteral("02"), QStringLiteral("12")});
    EK = new TKurzBox(StrKurs);
    EK->setObjectName(QStringLiteral("EK"));
    // The range is set before the value, because a spin box cuts a value to the range it has at
    // that moment.
    EK->setRange(0, 1000);
    EK->setSingleStep(0.05);
    EK->setDecimals(2);
    EK->setValue(1.80);
    g->addWidget(KKurs, 0, 0);
    g->addWidget(KJak, 0, 1);
    g->addWidget(EK, 0, 2);
    SpeedButton1[3] = pouzij(StrKurs, g, 1, "SpeedButton6");

    g = stranka(StrUmisteni, "StrUmisteni", QStringLiteral("Miejsce"));
    MistoOd = spin(StrUmisteni, "MistoOd", 0, 10000, 1);
    MistoDo = spin(StrUmisteni, "MistoDo", 0, 10000, 100);
    g->addWidget(new QLabel(QStringLiteral("Miejsce"), StrUmisteni), 0, 0);
    g->addWidget(MistoOd, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), StrUmisteni), 0, 2);
    g->addWidget(MistoDo, 0, 3);
    SpeedButton7 = pouzij(StrUmisteni, g, 1, "SpeedButton7");

    g = stranka(Str1Gol, "Str1Gol", QStringLiteral("1. gol"));
    G1Dali = radio(Str1Gol, "G1Dali", QStringLiteral("Wstrz."), true);
    G1Dostali = radio(Str1Gol, "G1Dostali", QStringLiteral("Otrzymali"), false);
    g->addWidget(G1Dali, 0, 0);
    g->addWidget(G1Dostali, 0, 1);
    SpeedButton8 = pouzij(Str1Gol, g, 1, "SpeedButton8");

    g = stranka(Strelec, "Strelec", QStringLiteral("Strzelec"));
    CBStrelecDomaci = radio(Strelec, "CBStrelecDomaci", QStringLiteral("Gospod."), true);
    CBStrelecHoste = radio(Strelec, "CBStrelecHoste", QStringLiteral("Goście"), false);
    StrelecKdo = combo(Strelec, "StrelecKdo", {});
    g->addWidget(CBStrelecDomaci, 0, 0);
    g->addWidget(CBStrelecHoste, 0, 1);
    g->addWidget(StrelecKdo, 1, 0, 1, 2);
    SpeedButton1[4] = pouzij(Strelec, g, 2, "SpeedButton9");

    // Each slot must hold its button by now, which is why the connections come after all the pages
    // are built.
    for (QPushButton* b : SpeedButton1)
        connect(b, &QPushButton::clicked, this, [this] { Uplatni(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { Uplatni(); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { Uplatni(); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { UplatniMisto(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Ted(); });
    // activated fires only on the user's choice, so when one handler moves the other box, that
    // box's handler isn't called in turn.
    connect(VOd, &QComboBox::activated, this, [this] { VOdChange(); });
    connect(VDo, &QComboBox::activated, this, [this] { VDoChange(); });
    connect(Stranky, &QTabWidget::currentChanged, this, [this] { ZobrazStrelce(); });
    for (QRadioButton* r : {CBStrelecDomaci, CBStrelecHoste})
        connect(r, &QRadioButton::clicked, this, [this] { ZobrazStrelce(); });
    // Comes last because it writes to controls on nearly every page. Restoring a tab other than
    // the first also sets off the currentChanged handler connected above.
    nactiHodnoty();
}

TKriteria TFTipPodle::Kriteria() const
{
    using S = TStrankaKriterii;
    TKriteria k;
    const QWidget* s = Stranky->currentWidget();
    // Pages are compared by pointer, so this choice doesn't depend on the tab order. Whatever
    // matches none of the first seven counts as the scorer page.
    k.Stranka = s == PBranek ? S::IlostBranek
              : s == RBranek ? S::RozdilBranek
              : s == Cast ? S::CastZapasu
              : s == StrDatum ? S::Datum
              : s == StrKurs ? S::Kurs
              : s == StrUmisteni ? S::Umisteni
              : s == Str1Gol ? S::PrvniGol
                             : S::Strelec;
    // The values of all pages are copied whichever tab is current; Stranka tells which of them
    // count.
    k.BJak = BJak->currentIndex();
    k.BOd = BOd->value();
    k.BRozOd = BRozOd->value();
    k.BRozDo = BRozDo->value();
    k.RozDomaci = RozDomaci->isChecked();
    k.HCast = HCast->value();
    // Index 0 is January, so the month is the index plus 1, and 0 means that nothing is chosen.
    k.MesicOd = VOd->currentIndex() + 1;
    k.MesicDo = VDo->currentIndex() + 1;
    k.KJak = KJak->currentIndex();
    k.KKurs = KKurs->currentIndex();
    k.EK = EK->value();
    k.MistoOd = MistoOd->value();
    k.MistoDo = MistoDo->value();
    k.G1Dali = G1Dali->isChecked();
    // The item's data holds the scorer's code, not its position; 0 stands for no choice.
    k.Strelec = StrelecKdo->currentIndex() >= 0 ? StrelecKdo->currentData().toInt() : 0;
    k.TipPoradi = Ses().Settings.TipPoradi;
    return k;
}

void TFTipPodle::Uplatni()
{
    ulozHodnoty();
    ProKazdeTipovani([this](TTipovani& t) {
        // Kriteria() returns a fresh structure that knows nothing of the window's own switch. The
        // state of BVyber is put back into Aktivni, so applying changes the criteria but doesn't
        // turn the marking on or off. Each window keeps its own state.
        const bool aktivni = t.BVyber->isChecked();
        t.Kriteria = Kriteria();
        t.Kriteria.Aktivni = aktivni;
        // Marks with the criteria just stored, so it has to follow both assignments.
        t.OznacZapasy();
    });
}

void TFTipPodle::UplatniMisto()
{
    if (auto* t = ExistingFormAs<TTipovani>(TipovaniFormNumber)) {
        // Filtering by place needs the TipPoradi setting; without it the user is told so and
        // nothing is stored or applied.
        if (!Ses().Settings.TipPoradi) {
            MessageDlg(QStringLiteral("Před použitím tohoto filtru je nutné aktivovat položku Pořadí v okně Tipování."),
                       mtInformation, {mbOK});
            return;
        }
        // Without a ladder the places come from the stored tables, which is slow: ask first.
        if (Ses().Ladders->JeZebricek(CompetitionLeague(Ses(), t->MinSoutez)) == -1 &&
            MessageDlg(QStringLiteral("Soutěž nemá vytvořen žebříček.") + QLatin1Char('\r') +
                           QStringLiteral("Chcete filtrovat pořadí v tabulce? (bude to trvat dlouho)"),
                       mtConfirmation, {mbYes, mbNo}) != mrYes) {
            // On refusal the odds page comes to the front and the criteria already in the tipping
            // windows stay as they were.
            Stranky->setCurrentWidget(StrKurs);
            return;
        }
    }
    Uplatni();
}

void TFTipPodle::Ted()
{
    // Today() counts days from the date given here, and floor drops the time of day. month() runs
    // from 1 to 12, so a day in March gives 3 - 1 = 2, the index of that month in the boxes.
    const int m = QDate(1899, 12, 30).addDays(qint64(std::floor(Today()))).month() - 1;
    VOd->setCurrentIndex(m);
    VDo->setCurrentIndex(m);
}

void TFTipPodle::VOdChange()
{
    // Keeps the start from passing the end: with the end at index 2, choosing start 4 moves the
    // end to 4 as well. An end not yet chosen (-1) is left alone.
    if (VDo->currentIndex() >= 0 && VDo->currentIndex() < VOd->currentIndex())
        VDo->setCurrentIndex(VOd->currentIndex());
}

void TFTipPodle::VDoChange()
{
    // The same rule from the other side: with the start at 4, choosing end 1 pulls the start back
    // to 1.
    if (VDo->currentIndex() >= 0 && VDo->currentIndex() < VOd->currentIndex())
        VOd->setCurrentIndex(VDo->currentIndex());
}

void TFTipPodle::EKNahoru()
{
    // Rounding to hundredths after each step keeps binary fractions from adding up: 1.80 + 0.05
    // becomes 185 / 100 = 1.85.
    EK->setValue(std::round((EK->value() + 0.05) * 100) / 100);
}

void TFTipPodle::EKDolu()
{
    // Stops at zero: 0.03 - 0.05 rounds to -0.02 and is raised to 0.
    EK->setValue(std::max(0.0, std::round((EK->value() - 0.05) * 100) / 100));
}

void TFTipPodle::ZobrazStrelce()
{
    // Called on each tab change and on a click of either side's button, but the tipping windows
    // are asked to do the work only while the scorer page is in front.
    if (Stranky->currentWidget() != Strelec)
        return;
    ProKazdeTipovani([](TTipovani& t) { t.ZobrazStrelce(); });
}

void TFTipPodle::FormShow()
{
    // Stays 0 without the first tipping window, and the part limit below then falls back to 1.
    int sport = 0;
    if (auto* t = ExistingFormAs<TTipovani>(TipovaniFormNumber))
        sport = t->SoutezKodSport();
    Pol->setVisible(sport == 300);
    int casti = 1;
    // GoToSport has to succeed first, since Casti is read from the record TabSporty stands on.
    if (Ses().Data && sport != 0 && GoToSport(Ses(), sport))
        casti = Ses().Data->TabSporty.field(QStringLiteral("Casti")).asInt();
    // Four parts allow values up to 6, as the label explains 5 and 6 as halves. Other counts are
    // their own limit, at least 1: three parts give 3 and zero gives 1. Lowering the maximum also
    // cuts a higher value already in the box.
    HCast->setMaximum(casti == 4 ? 6 : std::max(1, casti));
    // Months aren't stored, so the first showing starts both boxes at January; later showings keep
    // the user's choice.
    if (VOd->currentIndex() < 0)
        VOd->setCurrentIndex(0);
    if (VDo->currentIndex() < 0)
        VDo->setCurrentIndex(0);
    ZobrazStrelce();
}

void TFTipPodle::FormClose(TCloseAction&)
{
    ulozHodnoty();
    ProKazdeTipovani([](TTipovani& t) {
        if (t.BVyber->isChecked()) {
            // Signals are blocked so that unchecking here doesn't run what is connected to the
            // box. Its effect is done by hand instead: Aktivni is cleared first, then the matches
            // are marked again. Windows with the box already off aren't touched.
            t.BVyber->blockSignals(true);
            t.BVyber->setChecked(false);
            t.BVyber->blockSignals(false);
            t.Kriteria.Aktivni = false;
            t.OznacZapasy();
        }
    });
}

void TFTipPodle::ulozHodnoty() const
{
    // The month boxes, the match part and the chosen scorer are left out, so a new window starts
    // without them. A key added here needs its counterpart in nactiHodnoty.
    IniFile ini(FormStorageFile());
    const QString s = objectName();
    ini.writeInteger(s, QStringLiteral("Stranky.ActivePage"), Stranky->currentIndex());
    ini.writeInteger(s, QStringLiteral("BJak.ItemIndex"), BJak->currentIndex());
    ini.writeInteger(s, QStringLiteral("BOd.Value"), BOd->value());
    ini.writeInteger(s, QStringLiteral("BRozOd.Value"), BRozOd->value());
    ini.writeInteger(s, QStringLiteral("BRozDo.Value"), BRozDo->value());
    ini.writeBool(s, QStringLiteral("RozDomaci.Checked"), RozDomaci->isChecked());
    ini.writeInteger(s, QStringLiteral("KJak.ItemIndex"), KJak->currentIndex());
    ini.writeInteger(s, QStringLiteral("KKurs.ItemIndex"), KKurs->currentIndex());
    ini.writeString(s, QStringLiteral("EK.Text"), QString::number(EK->value(), 'f', 2));
    ini.writeInteger(s, QStringLiteral("MistoOd.Value"), MistoOd->value());
    ini.writeInteger(s, QStringLiteral("MistoDo.Value"), MistoDo->value());
    ini.writeBool(s, QStringLiteral("G1Dostali.Checked"), G1Dostali->isChecked());
    ini.writeBool(s, QStringLiteral("CBStrelecHoste.Checked"), CBStrelecHoste->isChecked());
    ini.save();
}

void TFTipPodle::nactiHodnoty()
{
    const IniFile ini(FormStorageFile());
    const QString s = objectName();
    // A stored index is forced into the range that exists: with eight tabs, 12 becomes 7 and -1
    // becomes 0. The combo boxes below are treated alike.
    Stranky->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("Stranky.ActivePage"), 0), 0, Stranky->count() - 1));
    BJak->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("BJak.ItemIndex"), 0), 0, BJak->count() - 1));
    // A missing key leaves the value the constructor gave, and the spin box cuts a stored value to
    // its range.
    BOd->setValue(ini.readInteger(s, QStringLiteral("BOd.Value"), BOd->value()));
    BRozOd->setValue(ini.readInteger(s, QStringLiteral("BRozOd.Value"), BRozOd->value()));
    BRozDo->setValue(ini.readInteger(s, QStringLiteral("BRozDo.Value"), BRozDo->value()));
    // The button to be on is the one that gets checked, and its partner then goes off by itself.
    // Unchecking one wouldn't select the other.
    const bool domaci = ini.readBool(s, QStringLiteral("RozDomaci.Checked"), false);
    (domaci ? RozDomaci : RozVybrany)->setChecked(true);
    KJak->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("KJak.ItemIndex"), 0), 0, KJak->count() - 1));
    KKurs->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("KKurs.ItemIndex"), 0), 0, KKurs->count() - 1));
    // Text that can't be read as a number falls back to 1.80, the same value a missing key gives.
    bool ok = false;
    const double ek = ini.readString(s, QStringLiteral("EK.Text"), QStringLiteral("1.80")).toDouble(&ok);
    EK->setValue(ok ? ek : 1.80);
    MistoOd->setValue(ini.readInteger(s, QStringLiteral("MistoOd.Value"), MistoOd->value()));
    MistoDo->setValue(ini.readInteger(s, QStringLiteral("MistoDo.Value"), MistoDo->value()));
    (ini.readBool(s, QStringLiteral("G1Dostali.Checked"), false) ? G1Dostali : G1Dali)->setChecked(true);
    (ini.readBool(s, QStringLiteral("CBStrelecHoste.Checked"), false) ? CBStrelecHoste : CBStrelecDomaci)->setChecked(true);
}

void RegisterTipPodleForm()
{
    // Only the recipe is registered here; the window is built, without a parent, when the factory
    // is called.
    RegisterFormFactory(TipPodleFormNumber, [] { return new TFTipPodle(); });
}
