/*
 * Builds the modal window in which the tips of one ticket are split into groups by a chosen
 * preset. The constructor makes four preset columns with default values and then lays the values
 * stored at the last close over them. The ticket window must set Tik before the window is shown.
 * The group button collects the tips, groups them by the checked column and writes the groups
 * back, while the other button leaves the ticket as it is. Closing stores all four columns and
 * frees the window.
 */
#include "ui/tickets/kombinace.h"

#include "domain/tickets/TipGroups.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ModalResults.h"
#include "store/Session.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The names must equal the object names given in the constructor, or the values are neither saved
// nor loaded. Four columns with four properties each give 16 entries, from V1.Checked to
// MaxTipu4.Value.
QStringList ulozeneVlastnosti()
{
    QStringList p;
    for (int i = 1; i <= 4; ++i)
        p << QStringLiteral("V%1.Checked").arg(i) << QStringLiteral("MinKurs%1.Value").arg(i)
          << QStringLiteral("MaxKurs%1.Value").arg(i) << QStringLiteral("MaxTipu%1.Value").arg(i);
    return p;
}

}  // namespace

TFUdelatKombinace::TFUdelatKombinace(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FUdelatKombinace"));
    setCaption(QStringLiteral("Utwórz grupy"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Jaký sloupec nastavení vybrat"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Minimalny kurs dla grupy"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Maksymalny kurs dla grupy"), this), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Maximální počet tipů ve skupině"), this), 3, 0);
    // Arrays count from 0 but names, captions and presets from 1, so V[0] is "V1" and takes
    // VychoziPredvolba(1).
    for (int i = 0; i < 4; ++i) {
        const TPredvolbaSkupin p = VychoziPredvolba(i + 1);
        V[i] = new QRadioButton(QString::number(i + 1), this);
        V[i]->setObjectName(QStringLiteral("V%1").arg(i + 1));
        g->addWidget(V[i], 0, i + 1);
        auto kurs = [&](const QString& name, double value) {
            auto* s = new QDoubleSpinBox(this);
            s->setObjectName(name);
            // The spin box clamps to this range, so a preset value below 1.1 would show as 1.1.
            s->setRange(1.1, 999);
            s->setSingleStep(0.2);
            s->setDecimals(2);
            s->setValue(value);
            return s;
        };
        MinKurs[i] = kurs(QStringLiteral("MinKurs%1").arg(i + 1), p.MinKurs);
        MaxKurs[i] = kurs(QStringLiteral("MaxKurs%1").arg(i + 1), p.MaxKurs);
        MaxTipu[i] = new QSpinBox(this);
        MaxTipu[i]->setObjectName(QStringLiteral("MaxTipu%1").arg(i + 1));
        MaxTipu[i]->setRange(1, 99);
        MaxTipu[i]->setValue(p.MaxTipu);
        g->addWidget(MinKurs[i], 1, i + 1);
        g->addWidget(MaxKurs[i], 2, i + 1);
        g->addWidget(MaxTipu[i], 3, i + 1);
    }
    V[0]->setChecked(true);
    auto* tl = new QHBoxLayout;
    l->addLayout(tl);
    tl->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Utwórz grupy"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    tl->addWidget(BitBtn1);
    tl->addWidget(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    const IniFile ini(FormStorageFile());
    // Loading comes after the defaults and after V[0] is checked, so stored values win and the
    // defaults remain only where nothing is stored.
    LoadStoredProperties(*this, ini, objectName(), ulozeneVlastnosti());
    FormCreate();
}

TPredvolbaSkupin TFUdelatKombinace::Predvolba() const
{
    // The search stops at index 3 without testing it, so the fourth column is also the answer when
    // no button is checked.
    int i = 0;
    while (i < 3 && !V[i]->isChecked())
        ++i;
    return {MinKurs[i]->value(), MaxKurs[i]->value(), MaxTipu[i]->value()};
}

void TFUdelatKombinace::BitBtn1Click()
{
    // The grouping works on this local copy; the ticket changes only in ZapisSkupiny.
    std::vector<TTipSkupiny> tipy = SeberTipy(Ses(), Tik);
    UdelejSkupiny(tipy, Predvolba());
    ZapisSkupiny(Ses(), Tik, tipy);
    setModalResult(mrOk);
}

void TFUdelatKombinace::BitBtn2Click()
{
    setModalResult(mrCancel);
}

void TFUdelatKombinace::FormClose(TCloseAction& action)
{
    // The modal result is not looked at, so edited presets are kept after either button.
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), ulozeneVlastnosti());
    ini.save();
    action = caFree;
}
