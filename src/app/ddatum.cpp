#include "app/ddatum.h"

#include "ui/FormRegistry.h"
#include "store/SeznZapa.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "app/Uvodni.h"
#include "ui/tips/TipWindows.h"
#include "ui/standings/StandingsWindows.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

QString TitulekProgramu()
{
    const QString nazev = QString::fromLatin1(ProgramCaption);
    return Ses().AsOfDateMode ? nazev + QStringLiteral(" - výsledky k ") + ztext::formatDate(Ses().AsOfDate) : nazev;
}

TFDnesniDatum::TFDnesniDatum(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FDnesniDatum"));
    setCaption(QStringLiteral("Nie pokazuj wyniki"));
    auto* hlavni = new QVBoxLayout(this);

    DnesniDat = new QGroupBox(QStringLiteral("Nastaw „dzisiejszą” date"), this);
    DnesniDat->setObjectName(QStringLiteral("DnesniDat"));
    auto* polozky = new QVBoxLayout(DnesniDat);
    DnesniDatItems = new QButtonGroup(this);
    DnesniDat0 = new QRadioButton(QStringLiteral("Pokaż wszystkie wyniki"), DnesniDat);
    DnesniDat1 = new QRadioButton(QStringLiteral("Nie pokazuj wyniki po dacie"), DnesniDat);
    DnesniDatItems->addButton(DnesniDat0, 0);
    DnesniDatItems->addButton(DnesniDat1, 1);
    polozky->addWidget(DnesniDat0);
    polozky->addWidget(DnesniDat1);
    DnesniDat0->setChecked(true);
    hlavni->addWidget(DnesniDat);

    auto* datum = new QHBoxLayout;
    LJakyDatum = new QLabel(QStringLiteral("Ostatnie wyniki do dnia:"), this);
    LJakyDatum->setObjectName(QStringLiteral("LJakyDatum"));
    JakyDatum = new QDateEdit(this);
    JakyDatum->setObjectName(QStringLiteral("JakyDatum"));
    JakyDatum->setCalendarPopup(true);
    JakyDatum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    datum->addWidget(LJakyDatum);
    datum->addWidget(JakyDatum);
    hlavni->addLayout(datum);

    auto* tlacitka = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Wstecz"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    tlacitka->addWidget(BitBtn1);
    tlacitka->addWidget(BitBtn2);
    hlavni->addLayout(tlacitka);
    setButtonModalResult(BitBtn1, mrOk);
    setButtonModalResult(BitBtn2, mrCancel);
    setCancelButton(BitBtn2);

    connect(DnesniDatItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            DnesniDatClick();
    });
    ukazDatum();
    FormCreate();
}

int TFDnesniDatum::ItemIndex() const
{
    return DnesniDatItems->checkedId();
}

void TFDnesniDatum::setItemIndex(int index)
{
    if (QAbstractButton* b = DnesniDatItems->button(index))
        b->setChecked(true);
}

void TFDnesniDatum::ukazDatum()
{
    const bool ukaz = ItemIndex() == 1;
    JakyDatum->setVisible(ukaz);
    LJakyDatum->setVisible(ukaz);
}

void TFDnesniDatum::FormShow()
{
    ukazDatum();
}

void TFDnesniDatum::FormActivate()
{
    ukazDatum();
}

void TFDnesniDatum::DnesniDatClick()
{
    ukazDatum();
    // Computed results must be computed again under the other date.
    if (Ses().Matches)
        Ses().Matches->ZrusZapasy();
    for (int n : OknaVypoctenychVysledku) {
        if (QWidget* okno = ExistingForm(n))
            okno->close();
    }
    // The league table is made at start, not through the registry.
    if (auto* poradi = dynamic_cast<QWidget*>(PoradiTymuOkno))
        poradi->close();
}

void ZvolProgramoveDatum()
{
    auto* dialog = new TFDnesniDatum(Uvod);
    if (Ses().AsOfDateMode) {
        dialog->setItemIndex(1);
        dialog->JakyDatum->setDate(ztext::dateFromDayNumber(Ses().AsOfDate));
    } else {
        dialog->setItemIndex(0);
        dialog->JakyDatum->setDate(ztext::clockNow().date());
    }
    if (dialog->ShowModal() == mrOk) {
        if (dialog->ItemIndex() == 1) {
            const double stary = Ses().AsOfDate;
            Ses().AsOfDateMode = true;
            Ses().AsOfDate = std::floor(ztext::toDayNumber(dialog->JakyDatum->date()));
            if (Ses().AsOfDate > stary) {
                // How the user's tips of the skipped days came out.
                if (auto* souhrn = EnsureFormAs<TVyhodnoceniTipuOkno>(VyhodnoceniTipuFormNumber)) {
                    souhrn->VyberMojeTipy(stary, Ses().AsOfDate);
                    if (auto* okno = dynamic_cast<QWidget*>(souhrn))
                        okno->show();
                    souhrn->NactiSablony(Ses().Choice.TipTemplate);
                }
            }
        } else {
            Ses().AsOfDateMode = false;
        }
    }
    delete dialog;
    if (Uvod)
        Uvod->setCaption(TitulekProgramu());
}

void TUvod::BNactiClick()
{
    ZvolProgramoveDatum();
}
