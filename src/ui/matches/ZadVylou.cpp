/*
 * Runs the dialog for one penalty of one player, from stored values to controls and back. The
 * team, season, sport, match day and the Je fields must be set before the window shows, because
 * FormShow reads the players and offences by them and then selects the stored values. BitBtn1Click
 * turns the controls back into the Je fields and sets Ulozit, which tells whether the result
 * counts. Cancelling leaves the Je fields as they came in.
 */
#include "ui/matches/ZadVylou.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/RoundTexts.h"
#include "store/DataVse.h"
#include "ui/matches/Fauly.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "store/Session.h"
#include "ui/common/GridLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// Builds and connects the controls. The lists of players and offences stay empty here, because
// they depend on KodSport and KodTymu, which still hold their defaults until the window is shown.
TZadaniVyloucenych::TZadaniVyloucenych(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniVyloucenych"));
    auto* g = new QGridLayout(this);
    Hrac = new QComboBox(this);
    Hrac->setObjectName(QStringLiteral("Hrac"));
    Hrac->setMinimumWidth(170);
    Prestupek = new QComboBox(this);
    Prestupek->setObjectName(QStringLiteral("Prestupek"));
    Prestupek->setMinimumWidth(170);
    auto* speed = new QPushButton(QStringLiteral(">"), this);
    speed->setObjectName(QStringLiteral("SpeedButton1"));
    speed->setFixedWidth(24);
    connect(speed, &QPushButton::clicked, this, [this] {
        // The offences register, made for this use and freed after it.
        TSeznamPrestupku seznam;
        // The register opens on the same sport. It may have changed the offences, so the list is
        // read again afterwards; NaplnPrestupky leaves nothing selected, and the offence has to be
        // picked anew.
        seznam.KodSport = KodSport;
        seznam.ShowModal();
        NaplnPrestupky();
    });
    Doba = new QComboBox(this);
    Doba->setObjectName(QStringLiteral("Doba"));
    // Editable, so a length other than the five offered can be typed; BitBtn1Click passes whatever
    // text stands here to RoundLimitFromText.
    Doba->setEditable(true);
    Doba->addItems({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("10"),
                    QStringLiteral("Do konce")});
    Cas = new QCheckBox(QStringLiteral("Czas"), this);
    Cas->setObjectName(QStringLiteral("Cas"));
    PanCas = new QWidget(this);
    PanCas->setObjectName(QStringLiteral("PanCas"));
    auto* pc = new QHBoxLayout(PanCas);
    pc->setContentsMargins(0, 0, 0, 0);
    Minuta = new QSpinBox(PanCas);
    Minuta->setObjectName(QStringLiteral("Minuta"));
    Minuta->setRange(0, 999);
    Sek = new QCheckBox(QStringLiteral("Sek."), PanCas);
    Sek->setObjectName(QStringLiteral("Sek"));
    Sekunda = new QSpinBox(PanCas);
    Sekunda->setObjectName(QStringLiteral("Sekunda"));
    Sekunda->setRange(0, 59);
    pc->addWidget(new QLabel(QStringLiteral("Minuta"), PanCas));
    pc->addWidget(Minuta);
    pc->addWidget(Sek);
    pc->addWidget(Sekunda);
    g->addWidget(new QLabel(QStringLiteral("Ukarany"), this), 0, 0);
    g->addWidget(Hrac, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Faul"), this), 1, 0);
    g->addWidget(Prestupek, 1, 1);
    g->addWidget(speed, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Czas kary"), this), 2, 0);
    g->addWidget(Doba, 2, 1, 1, 2);
    g->addWidget(Cas, 3, 0);
    g->addWidget(PanCas, 3, 1, 1, 2);
    auto* tl = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    tl->addStretch(1);
    tl->addWidget(BitBtn1);
    tl->addWidget(BitBtn2);
    g->addLayout(tl, 4, 0, 1, 3);
    setCancelButton(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TZadaniVyloucenych::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TZadaniVyloucenych::BitBtn2Click);
    connect(Cas, &QCheckBox::toggled, this, &TZadaniVyloucenych::CasClick);
    connect(Sek, &QCheckBox::toggled, this, [this](bool on) { Sekunda->setVisible(on); });
    // activated comes only from a choice by the user. FormShow can therefore select the stored
    // offence without PrestupekChange replacing the stored length.
    connect(Prestupek, &QComboBox::activated, this, [this] { PrestupekChange(); });
    FormCreate();
}

TZadaniVyloucenych::~TZadaniVyloucenych()
{
    // Only the registered window strikes its number off, so destroying another instance leaves the
    // register alone.
    if (ExistingForm(ZadaniVyloucenychFormNumber) == this)
        OdznacFormular(ZadaniVyloucenychFormNumber);
}

// Refills the offences of KodSport and leaves none selected, so a caller that wants one selected
// must do it afterwards, as FormShow does. Without a database the list stays empty and
// BitBtn1Click refuses to save.
void TZadaniVyloucenych::NaplnPrestupky()
{
    Prestupek->clear();
    if (!Ses().Data)
        return;
    TCodedList prestupky;
    Ses().Data->NactiPrestupky(prestupky, KodSport);
    FillComboBox(Prestupek, prestupky);
    Prestupek->setCurrentIndex(-1);
}

void TZadaniVyloucenych::FormShow()
{
    setCaption(QStringLiteral("Vyloučení - ") + Tym);
    // Cleared on each show, so a window closed without either button does not report the save of
    // an earlier run.
    Ulozit = false;
    NaplnPrestupky();
    Hrac->clear();
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT MinDatum, MaxDatum FROM Souteze WHERE \"Kod souteze\" = ?"));
        q.setParams({Soutez});
        q.open();
        // A season without its first and last match dates takes the match day.
        const double od = q.eof() || q.fieldAt(0).asFloat() <= 0 ? Datum : q.fieldAt(0).asFloat();
        // The two ends fall back separately: a season with a first date but no last one gives the
        // range from that first date to Datum.
        const double doKdy = q.eof() || q.fieldAt(1).asFloat() <= 0 ? Datum : q.fieldAt(1).asFloat();
        TCodedList hraci;
        Ses().Data->NactiHraceTymu(KodTymu, od, doKdy, hraci, true, false);
        // Names are paired with their codes before sorting, so both move together. The database's
        // own comparison sets the order, and the stable sort keeps equal names as they were read.
        QList<QPair<QString, int>> serazeni;
        for (int i = 0; i < hraci.count(); ++i)
            serazeni.append({hraci.Texts[i], hraci.Codes[i]});
        const zdb::Database* db = &Ses().Data->DBZon;
        std::stable_sort(serazeni.begin(), serazeni.end(), [db](const auto& a, const auto& b) {
            return db->compareText(a.first.toStdString(), b.first.toStdString(), true) < 0;
        });
        for (const auto& [t, k] : serazeni)
            Hrac->addItem(t, k);
    }
    // A second of -1 means a time stored without seconds. It unticks Sek and hides the box, while
    // second 0 keeps the box visible with 0 in it.
    int minuta = 0, sekunda = -1;
    DecodeEventTime(JeCas, minuta, sekunda);
    Minuta->setValue(std::max(0, minuta));
    Sek->setChecked(sekunda >= 0);
    Sekunda->setVisible(sekunda >= 0);
    Sekunda->setValue(std::max(0, sekunda));
    Cas->setChecked(JeZadatCas);
    // Set here as well as in CasClick, because toggled is not sent when the box already has the
    // wanted state: on a new window with JeZadatCas false the panel would otherwise stay visible.
    PanCas->setVisible(JeZadatCas);
    // findData gives -1 for a code that is not in the list. Nothing is then selected, and
    // BitBtn1Click asks for a choice.
    Hrac->setCurrentIndex(Hrac->findData(JeHrac));
    Prestupek->setCurrentIndex(Prestupek->findData(JePrestupek));
    Doba->setCurrentText(RoundLimitText(JeDelka));
}

// Proposes the length stored with the chosen offence: Minut 10 puts 10 into Doba. An empty or zero
// Minut leaves the length already there.
void TZadaniVyloucenych::PrestupekChange()
{
    if (!Ses().Data || Prestupek->currentIndex() < 0)
        return;
    const QVariant minut = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Minut FROM TRESTY WHERE Kod = ?"),
                                              {Prestupek->currentData().toInt()});
    if (minut.toInt() > 0)
        Doba->setCurrentText(QString::number(minut.toInt()));
}

void TZadaniVyloucenych::CasClick()
{
    PanCas->setVisible(Cas->isChecked());
}

void TZadaniVyloucenych::BitBtn1Click()
{
    if (Hrac->currentIndex() < 0 || Prestupek->currentIndex() < 0) {
        ShowMessage(QStringLiteral("Vyberte vyloučeného hráče i přestupek."));
        return;
    }
    Ulozit = true;
    JeHrac = Hrac->currentData().toInt();
    JePrestupek = Prestupek->currentData().toInt();
    // Makes the spin box take over text that is still being typed before its value is read.
    Minuta->interpretText();
    // Seconds that are not ticked go in as -1, so minute 37 without seconds stays apart from
    // 37:00. The time is stored even when Cas is unticked; JeZadatCas tells whether it applies.
    JeCas = EncodeEventTime(Minuta->value(), Sek->isChecked() ? Sekunda->value() : -1);
    JeDelka = RoundLimitFromText(Doba->currentText());
    JeZadatCas = Cas->isChecked();
    setModalResult(mrOk);
}

void TZadaniVyloucenych::BitBtn2Click()
{
    Ulozit = false;
    setModalResult(mrCancel);
}

void RegisterZadaniVyloucenych()
{
    RegisterFormFactory(ZadaniVyloucenychFormNumber, [] { return new TZadaniVyloucenych; });
}
